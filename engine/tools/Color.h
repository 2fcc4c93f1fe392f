/*
 * Defines the colour value with its arithmetic, blending and named constants. Components are plain
 * floats and the operators do not clamp them, so sums may leave the usual range; Lerp limits only
 * its factor, and the hex output clamps when it converts.
 */
#pragma once
// RGBA colour with components in [0, 1]; hex texts "RRGGBB" / "RRGGBBAA" with or without '#'.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    // Only declared here, because Color is still incomplete inside its own body; the values follow
    // the struct.
    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A factor outside 0 to 1 extrapolates: from 0 to 1 with t 1.5 gives 1.5.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Nothing for a text that is not 6 or 8 hex digits (after an optional '#').
    static std::optional<Color> FromHex(std::string_view text);
    std::string ToHexRGB() const;   // "RRGGBB", upper case
    std::string ToHexRGBA() const;  // "RRGGBBAA"

    // Alpha is scaled as well, so halving an opaque colour also halves its alpha.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // The tolerance absorbs rounding yet is far below one byte step (about 0.0039), so
    // neighbouring 8-bit colours stay different.
    bool operator==(Color o) const {
        return Mathf::Abs(r - o.r) < 1e-4f && Mathf::Abs(g - o.g) < 1e-4f && Mathf::Abs(b - o.b) < 1e-4f &&
               Mathf::Abs(a - o.a) < 1e-4f;
    }
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// Not pure yellow: the components are 255, 235 and 4 out of 255, or FFEB04.
inline constexpr Color Color::yellow{1, 0.921568632f, 0.0156862754f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

}  // namespace engine
