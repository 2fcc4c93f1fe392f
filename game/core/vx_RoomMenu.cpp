/*
 * Runs the black screen fades, the exit from a room, and the night vision, gadget and UAV states
 * of a match. Team joins, gadget changes and the room exit arrive as events subscribed to in
 * OnEnable, while a UAV call goes out as an RPC through the match view and comes back in
 * OnActiveUAV. Objects reached through m_MatchRef are tested for null, so a missing one skips its
 * step.
 */
#include "game/core/vx_RoomMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/MessageInfo.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CameraEffect.h"
#include "game/core/MatchReferences.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/vx_ClassCustomize.h"
#include "game/weapons/FirstPersonModelData.h"

namespace game {

void vx_RoomMenu::Awake() {
    // Alpha falls by 1 per second, so a start of 1.5 takes about 1.5 seconds and keeps the value
    // at 1 or more for the first half second.
    PlayFadeOut(1.5f);
}

void vx_RoomMenu::OnEnable() {
    vx_NetworkCallbacks::LeftRoom() += Slot(&vx_RoomMenu::OnLeftRoom);
    vx_EventHandler::OnJoinTeam() += Slot(&vx_RoomMenu::OnJoinTeam);
    vx_EventHandler::OnGadgetActive() += Slot(&vx_RoomMenu::OnGadgetActive);
}

void vx_RoomMenu::OnDisable() {
    vx_NetworkCallbacks::LeftRoom() -= Slot(&vx_RoomMenu::OnLeftRoom);
    vx_EventHandler::OnJoinTeam() -= Slot(&vx_RoomMenu::OnJoinTeam);
    vx_EventHandler::OnGadgetActive() -= Slot(&vx_RoomMenu::OnGadgetActive);
}

void vx_RoomMenu::OnGadgetActive(std::int32_t id, bool active) {
    m_CurrentGadget = id;
    m_GadgetActive = active;
}

void vx_RoomMenu::OnJoinTeam() {
    // Comes before the screen lookup, so the objective of a round already under way is activated
    // even when the operator screen is missing.
    if (m_MatchRef && m_MatchRef->RoomSettings && m_MatchRef->RoomSettings->IsObjectiveMatch() &&
        m_MatchRef->TimeManager && m_MatchRef->TimeManager->IsRoundStarted()) {
        m_MatchRef->RoomSettings->ActiveObjective();
    }
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    vx_ClassCustomize* screen = ui ? ui->m_ClassManager.Get() : nullptr;
    if (!screen || !m_MatchRef->m_Manager) {
        return;
    }
    // The round modes offer each side its own operators; the other modes every operator.
    const Team team = IsRoundMode(GetGameMode()) ? m_MatchRef->m_Manager->LocalPlayerTeam : Team::All;
    screen->InstanceOperatorButtons(static_cast<std::int32_t>(team));
    screen->UpdateOperatorButtons();
}

void vx_RoomMenu::SetBlack(float alpha) const {
    if (m_MatchRef && m_MatchRef->UIReferences && m_MatchRef->UIReferences->BlackScreen) {
        m_MatchRef->UIReferences->BlackScreen->SetAlpha(alpha);
    }
}

void vx_RoomMenu::PlayFadeOut(float startAlpha) {
    // Both fades write the same alpha, so whichever is running is stopped before a new one starts.
    StopCoroutine("FadeOut");
    StopCoroutine("FadeIn");
    StartCoroutine("FadeOut", startAlpha);
}

void vx_RoomMenu::PlayFadeIn(bool load) {
    // Once a loading fade has begun, further requests are ignored; a restart would put alpha back
    // to 0 and could replace the load with a plain fade.
    if (IsLoading) {
        return;
    }
    IsLoading = load;
    StopCoroutine("FadeOut");
    StopCoroutine("FadeIn");
    StartCoroutine("FadeIn", load);
}

engine::Routine vx_RoomMenu::FadeOut(float startAlpha) {
    float alpha = startAlpha;
    SetBlack(alpha);
    while (alpha > 0) {
        co_await engine::NextFrame{};
        alpha -= engine::Time::DeltaTime();
        SetBlack(alpha);
    }
}

engine::Routine vx_RoomMenu::FadeIn(bool load) {
    float alpha = 0;
    SetBlack(alpha);
    // Alpha gains the frame time, about 60 steps of 1/60 at 60 frames per second, so the level
    // loads after roughly one second, when the screen is fully black.
    while (alpha < 1) {
        co_await engine::WaitForEndOfFrame{};
        alpha += engine::Time::DeltaTime();
        SetBlack(alpha);
    }
    if (load) {
        vx_UtilityHelper::LoadLevel(PropertiesKeys::OnDisconnectReturn);
    }
}

void vx_RoomMenu::PlayAmbientSound(bool on) {
    if (AmbientSound) {
        AmbientSound->SetActive(on);
    }
}

void vx_RoomMenu::OnUseNightVision() {
    IsNVGOn = !IsNVGOn;
    if (CameraEffect* effects = m_MatchRef ? m_MatchRef->m_PostEffect() : nullptr) {
        effects->OnNVGActive(IsNVGOn);
    }
    if (IsNVGOn && m_ActiveSource) {
        m_ActiveSource->PlayOneShot(NVGActiveSound);
    }
}

void vx_RoomMenu::OnUAVActive(Team team) {
    if (m_MatchRef && m_MatchRef->m_View) {
        m_MatchRef->m_View->RPC("OnActiveUAV", relay::RpcTarget::All, static_cast<std::int32_t>(team));
    }
}

void vx_RoomMenu::OnActiveUAV(std::int32_t team, const engine::net::MessageInfo& info) {
    // The RPC is addressed to all clients but counts only when the master client sent it, and
    // values other than the two sides, such as All, are turned away.
    if (!info.senderWasMaster ||
        (team != static_cast<std::int32_t>(Team::Delta) && team != static_cast<std::int32_t>(Team::Recon))) {
        return;
    }
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    vx_AnnouncerManager* announcer = ui ? ui->m_AnnouncerManager.Get() : nullptr;
    // A missing match manager counts as the other side: the UAV flag stays as it was and
    // announcement 9 is used instead of 8. The helicopter sound is switched on for both sides.
    const bool ours = m_MatchRef && m_MatchRef->m_Manager &&
                      static_cast<std::int32_t>(m_MatchRef->m_Manager->LocalPlayerTeam) == team;
    if (ours) {
        m_UAVActive = true;
    }
    if (announcer) {
        announcer->AddCommonAnnouncer(ours ? 8 : 9);
    }
    if (HeliSound) {
        HeliSound->SetActive(true);
    }
    Invoke("DisableUAV", kUAVSeconds);
}

void vx_RoomMenu::DisableUAV() {
    m_UAVActive = false;
    if (HeliSound) {
        HeliSound->SetActive(false);
    }
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (ui && ui->m_AnnouncerManager) {
        ui->m_AnnouncerManager->AddCommonAnnouncer(10);
    }
}

void vx_RoomMenu::OnLeftRoom() {
    PlayFadeIn(true);
    LeavingRoom = true;
    if (m_MatchRef && m_MatchRef->TimeManager) {
        // Disabled at once, because the scene stays loaded for the second or so that the fade
        // takes.
        m_MatchRef->TimeManager->SetEnabled(false);
    }
    FirstPersonModelData::Unload();
}

}  // namespace game

// Order 0 comes after the callbacks component at -150, whose LeftRoom event this one subscribes
// to.
ENGINE_REGISTER_COMPONENT(game::vx_RoomMenu, "vx_RoomMenu", 0);
