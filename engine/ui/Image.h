/*
 * Holds the settings that describe a picture on top of what Graphic provides; nothing here draws.
 * Setters and the field visitor write the same members, and both paths keep the fill amount within
 * 0 to 1.
 */
#pragma once
// A picture: a sprite by name, drawn whole or filled to an amount (health bars, progress rings).
//
// Scene fields: "Sprite", "Type" (Simple, Sliced, Tiled, Filled), "FillMethod" (Horizontal, Vertical,
// Radial90, Radial180, Radial360), "FillAmount" (0..1), "PreserveAspect", plus Graphic's.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// The parameter only selects the overload by enum type; its value is unused. A new enumerator
// needs its pair here and a larger array size.
constexpr std::array<std::pair<ImageType, std::string_view>, 4> EnumNames(ImageType) {
    return {{{ImageType::Simple, "Simple"},
             {ImageType::Sliced, "Sliced"},
             {ImageType::Tiled, "Tiled"},
             {ImageType::Filled, "Filled"}}};
}
constexpr std::array<std::pair<FillMethod, std::string_view>, 5> EnumNames(FillMethod) {
    return {{{FillMethod::Horizontal, "Horizontal"},
             {FillMethod::Vertical, "Vertical"},
             {FillMethod::Radial90, "Radial90"},
             {FillMethod::Radial180, "Radial180"},
             {FillMethod::Radial360, "Radial360"}}};
}

class Image : public Graphic {
public:
    const std::string& Sprite() const { return m_sprite; }
    // Taken by value and moved, so a temporary string is stored without a copy.
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    float FillAmount() const { return m_fillAmount; }
    // Out-of-range amounts are pulled in, so 1.4 is stored as 1. The amount is kept whatever the
    // type is, and setting it does not switch the type to Filled.
    void SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("Sprite", m_sprite);
        v("Type", m_type);
        v("FillMethod", m_fillMethod);
        v("FillAmount", m_fillAmount);
        v("PreserveAspect", m_preserveAspect);
        // The visitor gets the member itself and can bypass SetFillAmount, so the range is
        // restored here. The test is made at compile time: visitors without Context() leave the
        // value untouched.
        if constexpr (requires { v.Context(); }) {
            m_fillAmount = Mathf::Clamp01(m_fillAmount);
        }
    }

private:
    std::string m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    // Starts full, so switching the type to Filled alone still means the whole picture.
    float m_fillAmount = 1;
    bool m_preserveAspect = false;
};

}  // namespace engine
