#pragma once
// Colour and alpha keys over [0, 1], blended or held.
// Authored as a field: {"mode": "Blend", "colorKeys": [{"color": "FF0000", "time": 0}], "alphaKeys": [...]}.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tools/Color.h"

namespace engine {

enum class GradientMode { Blend, Fixed };
constexpr std::array<std::pair<GradientMode, std::string_view>, 2> EnumNames(GradientMode) {
    return {{{GradientMode::Blend, "Blend"}, {GradientMode::Fixed, "Fixed"}}};
}

struct GradientColorKey {
    Color color = Color::white;
    float time = 0;
    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("time", time);
    }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("time", time);
    }
};

class Gradient {
public:
    GradientMode mode = GradientMode::Blend;
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    // White for a gradient without keys; times outside the keys take the nearest key.
    Color Evaluate(float time) const;
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    template <class V>
    void Fields(V& v) {
        v("mode", mode);
        v("colorKeys", colorKeys);
        v("alphaKeys", alphaKeys);
    }
};

}  // namespace engine
