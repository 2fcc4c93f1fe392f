#pragma once
// The seeded generator of one world (PCG32): the same seed gives the same numbers on every machine.
#include <cstdint>

#include "engine/math/Quaternion.h"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { InitState(seed); }
    void InitState(std::uint64_t seed);

    std::uint32_t NextUInt();
    // [0, 1], both ends included, as game code expects of a random value.
    float Value();
    // [min, max] for floats; [min, max) for integers (min when max <= min).
    float Range(float min, float max);
    int Range(int min, int max);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();
    Quaternion RotationUniform();

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 0;
};

}  // namespace engine
