// The interface hub's timed warnings: the alert line and the friendly-fire warning, and the screen animations.
#include <array>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/core/Routine.h"
#include "game/hud/HubWidgets.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

using namespace hubwidgets;

void vx_UIReferences::ShowAlertText(const std::string& text) {
    // Without the stop, the wait of an earlier alert would hide the new text before its full time.
    StopCoroutine("ShowAlert");
    StartCoroutine("ShowAlert", text);
}

// The text is taken by value, so the routine owns it and may move it into the label.
engine::Routine vx_UIReferences::ShowAlert(std::string text) {
    SetText(AlertText, std::move(text));
    if (AlertText) {
        AlertText->GetGameObject().SetActive(true);
    }
    co_await engine::WaitForSeconds(kAlertTime);
    // Checked again because the label may be destroyed during the wait.
    if (AlertText) {
        AlertText->GetGameObject().SetActive(false);
    }
}

void vx_UIReferences::ShowFriendlyUI() {
    StopCoroutine("OnShowFriendlyFire");
    StartCoroutine("OnShowFriendlyFire");
}

engine::Routine vx_UIReferences::OnShowFriendlyFire() {
    Show(FriendlyFireUI, true);
    co_await engine::WaitForSeconds(kFriendlyFireTime);
    Show(FriendlyFireUI, false);
}

void vx_UIReferences::PlayScreenEffect(std::int32_t type) {
    static constexpr std::array<std::string_view, 3> kClips = {"DamageHit", "OnUpgrade", "OnHeal"};
    // The range is tested before the cast, as -1 would turn into a huge index. Type 2 plays
    // "OnHeal"; 3 and -1 play nothing.
    if (HealAnim && type >= 0 && type < static_cast<std::int32_t>(kClips.size())) {
        HealAnim->Play(kClips[static_cast<std::size_t>(type)]);
    }
}

}  // namespace game
