/*
 * Evaluates curves over a key list kept sorted by time, which the binary search in Evaluate relies
 * on. The constructor and AddKey both sort, and the factories build their one or two keys through
 * that constructor.
 */
#include "engine/tools/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    SortKeys();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so a single key with the first value is used.
    if (t0 == t1) {
        return AnimationCurve({{t0, v0, 0, 0}});
    }
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({{t0, v0, 0, 0}});
    }
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::SortKeys() {
    // Stable, so keys with equal times keep the order in which they were given.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(Keyframe key) {
    m_keys.push_back(key);
    SortKeys();
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.f;
    }
    if (time <= m_keys.front().time) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // Finds the first key later than the time; the range checks above leave a key on both sides.
    // With duplicate times, the last duplicate starts the segment.
    auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0.f) {
        return b.value;
    }
    // An infinite tangent holds the value until the next key (a stepped curve).
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time, so they are scaled by dt to match s. EaseInOut(0, 0, 1, 10)
    // at 0.25 has h01 = 0.15625 and gives 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
