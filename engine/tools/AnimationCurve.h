#pragma once
// A curve of keys with tangents, evaluated by cubic Hermite segments and held flat outside its keys.
// Authored as a field: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    void AddKey(Keyframe key);  // keeps the keys in time order
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    int Length() const { return static_cast<int>(m_keys.size()); }

    template <class V>
    void Fields(V& v) {
        v("keys", m_keys);
        if constexpr (requires { v.Context(); }) {
            SortKeys();
        }
    }

private:
    void SortKeys();
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
