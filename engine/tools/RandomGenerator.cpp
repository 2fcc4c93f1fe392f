/*
 * Produces a repeatable number stream from 64 bits of state, and builds ranges, points and
 * rotations on top of it. Everything draws through NextUInt, so adding or removing a draw shifts
 * all later results. The point methods retry until a sample fits and so use a varying number of
 * draws.
 */
#include "engine/tools/RandomGenerator.h"

#include <cmath>

namespace engine {

void RandomGenerator::InitState(std::uint64_t seed) {
    m_state = 0;
    // The increment must be odd for the generator to reach its full period.
    m_increment = (seed << 1u) | 1u;
    NextUInt();
    m_state += seed ^ 0x853c49e6748fea9bULL;
    NextUInt();
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_increment;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0, as shifting by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomGenerator::Value() {
    // 24 bits fit a float exactly, and dividing by the largest such value makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened because max - min can overflow int. For a span of 6 the limit is 4294967292, so the
    // top four draws are retried.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (v.SqrMagnitude() <= 1.f) {
            return v;
        }
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        // Very short vectors are redrawn, as normalizing them would be imprecise or impossible.
        if (v.SqrMagnitude() > 1e-6f) {
            return v.Normalized();
        }
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (v.SqrMagnitude() <= 1.f) {
            return v;
        }
    }
}

Quaternion RandomGenerator::RotationUniform() {
    float u1 = Value(), u2 = Value() * 2.f * Mathf::PI, u3 = Value() * 2.f * Mathf::PI;
    // The squares of a and b add up to 1, so the quaternion already has unit length apart from
    // rounding.
    float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).Normalized();
}

}  // namespace engine
