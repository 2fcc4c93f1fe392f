/*
 * Runs a countdown while a living player is outside the battle zone and kills the local player
 * when it ends. Entering starts a one-second repeating call, and each tick updates the warning.
 * Leaving the trigger or running out both end in Stop, which rearms the zone.
 */
#include "game/player/vx_DeathZone.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/vx_PlayerDamageManager.h"

namespace game {

std::string vx_DeathZone::WarningText(std::int32_t seconds) {
    // The number is padded to two digits, so 5 shows as 05.
    return fmt::format("RETURN TO THE BATTLE ZONE!\n<color=red><size=25>{:02}</size></color>", seconds);
}

void vx_DeathZone::Awake() {
    CountDown = TimeToDeath;
    UI = vx_UIReferences::Instance();
}

void vx_DeathZone::ShowWarning(bool shown) {
    vx_UIReferences* ui = UI.Get();
    if (!ui || !ui->KillZoneUI) {
        return;
    }
    ui->KillZoneUI->SetActive(shown);
    if (shown && ui->KillZoneText) {
        ui->KillZoneText->SetText(WarningText(CountDown));
    }
}

void vx_DeathZone::OnTriggerEnter(engine::Collider& other) {
    // mOn keeps a second entry from starting another timer, which would make the count run twice
    // as fast.
    if (!other.CompareTag("Player") || mOn) {
        return;
    }
    const auto* damage = other.GetGameObject().GetComponent<vx_PlayerDamageManager>();
    if (!damage || damage->health <= 0) {
        return;
    }
    // The first tick comes after a second: with TimeToDeath 5 the warning shows 5 at once, then 4
    // to 1, and the fifth tick kills.
    InvokeRepeating("regressive", 1, 1);
    mOn = true;
    ShowWarning(true);
}

void vx_DeathZone::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) {
        Stop();
    }
}

void vx_DeathZone::regressive() {
    --CountDown;
    if (CountDown >= 1) {
        ShowWarning(true);
        return;
    }
    // A timer call has no collider, so the player is found through the local view.
    if (engine::GameObject* player = FindPlayerRoot(vx_GameManager::m_view())) {
        if (auto* damage = player->GetComponent<vx_PlayerDamageManager>()) {
            damage->Suicide();
        }
    }
    Stop();
}

void vx_DeathZone::Stop() {
    CancelInvoke("regressive");
    // The full time is restored, so even a brief return to the battle zone resets the count.
    CountDown = TimeToDeath;
    mOn = false;
    ShowWarning(false);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_DeathZone, "vx_DeathZone", 0);
