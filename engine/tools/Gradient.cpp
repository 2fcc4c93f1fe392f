/*
 * Evaluates a gradient whose colour and alpha keys are separate tracks with their own times.
 * Evaluate samples red, green, blue and alpha one by one through Sample, which sorts a copy of the
 * keys each time, so keys may be stored in any order.
 */
#include "engine/tools/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
// The key list must not be empty, as front() is read at once; Evaluate checks this before calling.
template <class Key, class Get>
auto Sample(std::vector<Key> keys, float t, GradientMode mode, Get get) -> decltype(get(keys.front())) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (t <= keys.front().time) {
        return get(keys.front());
    }
    if (t >= keys.back().time) {
        return get(keys.back());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) {
            continue;
        }
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // Fixed mode: a key's colour reaches back to the key before it.
        if (mode == GradientMode::Fixed) {
            // With keys at 0 and 1, a time of 0.2 already gives the key at 1.
            return get(b);
        }
        float span = b.time - a.time;
        // At time 0.25 between keys at 0 and 1, s is 0.25, a quarter of the way.
        float s = span > 0 ? (t - a.time) / span : 1.f;
        return get(a) + (get(b) - get(a)) * s;
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    // White is the fallback for a missing track: no alpha keys means opaque. The alpha inside a
    // colour key is not read.
    Color rgb = Color::white;
    if (!colorKeys.empty()) {
        rgb.r = Sample(colorKeys, time, mode, [](const GradientColorKey& k) { return k.color.r; });
        rgb.g = Sample(colorKeys, time, mode, [](const GradientColorKey& k) { return k.color.g; });
        rgb.b = Sample(colorKeys, time, mode, [](const GradientColorKey& k) { return k.color.b; });
    }
    if (!alphaKeys.empty()) {
        rgb.a = Sample(alphaKeys, time, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    }
    return rgb;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

}  // namespace engine
