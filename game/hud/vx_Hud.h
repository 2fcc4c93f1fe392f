#pragma once
// A world marker over an objective or an object: an icon with a text and a colour, shown or hidden. The marker
// keeps what it shows; the marker manager that draws it on the match canvas each frame comes with the heads-up
// widgets. A marker shows whenever its component is enabled and hides whenever it is disabled, so the modes' markers
// are authored disabled and shown and hidden by their managers alone.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tools/Color.h"

namespace game {

enum class HUDEffect : std::int32_t { None = 0, Fade = 1, Wave = 2 };
enum class HUDStartEffect : std::int32_t { None = 0, Alert = 1 };

constexpr std::array<std::pair<HUDEffect, std::string_view>, 3> EnumNames(HUDEffect) {
    return {{{HUDEffect::None, "None"}, {HUDEffect::Fade, "Fade"}, {HUDEffect::Wave, "Wave"}}};
}
constexpr std::array<std::pair<HUDStartEffect, std::string_view>, 2> EnumNames(HUDStartEffect) {
    return {{{HUDStartEffect::None, "None"}, {HUDStartEffect::Alert, "Alert"}}};
}

struct vx_HudInfo {
    std::string m_Text;
    engine::Ref<engine::Transform> m_Target;  // the marker component's own transform when left empty
    std::string m_Icon;                       // the icon's image; none hides the icon
    engine::Color m_Color = engine::Color::white;
    engine::Vector3 Offset;         // added to the target's position for the distance only
    float HideOnCloseDistance = 0;  // 0: never
    float HideOnLargeDistance = 0;  // 0: never
    bool ShowDistance = true;
    bool ShowDynamically = false;  // the marker starts hidden
    HUDEffect m_EffectType = HUDEffect::None;
    HUDStartEffect m_StartEffect = HUDStartEffect::None;
    bool Hide = false;

    template <class V>
    void Fields(V& v) {
        v("m_Text", m_Text);
        v("m_Target", m_Target);
        v("m_Icon", m_Icon);
        v("m_Color", m_Color);
        v("Offset", Offset);
        v("HideOnCloseDistance", HideOnCloseDistance);
        v("HideOnLargeDistance", HideOnLargeDistance);
        v("ShowDistance", ShowDistance);
        v("ShowDynamically", ShowDynamically);
        v("m_EffectType", m_EffectType);
        v("m_StartEffect", m_StartEffect);
        v("Hide", Hide);
    }
};

class vx_Hud : public engine::Component {
public:
    vx_HudInfo HudInfo;

    template <class V>
    void Fields(V& v) {
        v("HudInfo", HudInfo);
    }

    void Show() { HudInfo.Hide = false; }
    void Hide() { HudInfo.Hide = true; }
    bool IsShown() const { return !HudInfo.Hide; }
    void SetText(std::string text) { HudInfo.m_Text = std::move(text); }
    void SetColor(engine::Color color) { HudInfo.m_Color = color; }

private:
    void Awake() override;
    void OnEnable() override { Show(); }
    void OnDisable() override { Hide(); }
};

}  // namespace game
