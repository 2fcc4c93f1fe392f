// The interface hub's kill-camera and spectator panels: who killed the local player, and whom it watches.
#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/ui/Image.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/HubWidgets.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/ProfileData.h"
#include "game/modes/OperatorData.h"
#include "game/player/PlayerManager.h"
#include "game/weapons/WeaponData.h"

namespace game {

using namespace hubwidgets;

namespace {

// An image left unset is skipped, so the panels below can be filled without checking each widget
// first.
void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (image) {
        image->SetFillAmount(fill);
    }
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (image) {
        image->SetSprite(sprite);
    }
}

// Bounds-checked lookup by id: a list of 3 answers ids 0 to 2, while -1 and 3 give null. The sign
// test comes first because a negative id cast to size_t would become a huge index. The pointer
// aims into the list itself, so it holds only while the list is not resized.
template <class T>
const T* Entry(const std::vector<T>& list, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? &list[static_cast<std::size_t>(id)] : nullptr;
}

// The actor's operator, health and weapon on a panel.
void ShowActor(const PlayerSpectateUI& panel, const PlayerManager& actor) {
    const OperatorData* operators = OperatorData::Instance();
    // Without operator data or with an id outside the list, the sprite and the name keep what they
    // showed before.
    if (const AgentInfo* agent = operators ? Entry(operators->Agents, actor.OperatorID()) : nullptr) {
        SetSprite(panel.OperatorSprite, agent->m_Preview);
        SetText(panel.OperatorText, agent->AgentName);
    }
    // Health counts to 100 while a fill runs from 0 to 1: health 75 fills 0.75 of the bar.
    SetFill(panel.HealthBar, actor.Health() * 0.01f);
    if (const WeaponData* weapons = WeaponData::Instance()) {
        const vx_GunInfo& weapon = weapons->GetWeapon(actor.WeaponID());
        SetSprite(panel.WeaponIcon, weapon.GunIcon);
        SetText(panel.WeaponText, weapon.Name);
    }
}

// The pattern arrives as a parameter, so fmt cannot check it at compile time and needs
// fmt::runtime; a malformed pattern would throw when called. The name replaces {0} inside the
// colour tag.
std::string Highlighted(std::string_view format, const std::string& name) {
    return fmt::format(fmt::runtime(format), name);
}

constexpr std::string_view kKilledYou = "<color=#18FFFFFF>{0}</color> KILLED YOU";
constexpr std::string_view kSpectating = "YOU ARE SPECTATING <color=#18FFFFFF>{0}</color>";

}  // namespace

// Both entry points below call this before showing anything, so the kill camera and the spectator
// panel replace each other instead of overlapping.
void vx_UIReferences::DisableSpectateUI() {
    Show(KillCamUI.Root, false);
    Show(ContestedUI, false);
    Show(SpectatorUI.Root, false);
    Show(SpectatorUI.DroneInfoRoot, false);
    Show(SpectatorUI.PlayerInfo, false);
}

// The killer is forgotten first, so closing the camera, or failing to find the actor, never leaves
// the previous one in m_KillerActor. The headline is written before the lookup and therefore names
// the killer even when no actor is found.
void vx_UIReferences::OnKillCam(bool active, const std::string& killer) {
    m_KillerActor = nullptr;
    if (Crosshair) {
        Crosshair->Change(kHiddenCrosshairStyle);
    }
    DisableSpectateUI();
    Show(KillCamUI.Root, active);
    if (!active) {
        return;
    }
    ResetPlayerUI();
    SetText(KillCamUI.PlayerNameText, Highlighted(kKilledYou, killer));
    vx_GameManager* manager = m_Manager();
    const vx_GameManager::AllOtherActors* entry = manager ? manager->GetActor(killer) : nullptr;
    if (!entry || !entry->m_Actor) {
        return;
    }
    m_KillerActor = entry->m_Actor;
    ShowActor(KillCamUI, *entry->m_Actor);
    // An AI killer yields null here, which skips emblem, kill sign and banner together.
    if (const ProfileData* cosmetics = entry->m_Actor->IsAI ? nullptr : ProfileData::Instance()) {
        if (const CustomizeInfo* emblem = Entry(cosmetics->m_Emblem, entry->m_Actor->EmblemID())) {
            SetSprite(KillCamUI.EmblemIcon, emblem->m_Sprite);
        }
        if (const CustomizeInfo* sign = Entry(cosmetics->m_KillSign, entry->m_Actor->KillSignID())) {
            SetText(KillCamUI.KillSignText, sign->mName);
        }
        if (const CustomizeInfo* banner = Entry(cosmetics->m_Banner, entry->m_Actor->BannerID())) {
            SetSprite(KillCamUI.BannerIcon, banner->m_Sprite);
        }
    }
}

// Drone info and player info exclude each other, and leaving hides both whatever droneView says.
void vx_UIReferences::OnSpectator(bool enter, bool droneView) {
    if (Crosshair) {
        Crosshair->Change(kHiddenCrosshairStyle);
    }
    DisableSpectateUI();
    Show(SpectatorUI.Root, enter);
    Show(SpectatorUI.DroneInfoRoot, enter && droneView);
    Show(SpectatorUI.PlayerInfo, enter && !droneView);
    if (enter) {
        Show(m_Menu.Root, false);
        Show(m_Menu.SpawnPointList, false);
        // Only the menu's ambient clip is stopped; any other music plays on.
        if (MusicSource && MusicSource->Clip() == AmbientMenu_Clip) {
            MusicSource->Stop();
        }
    }
}

// Switches the panel from drone to player info before looking at the actor, so a null actor still
// shows the panel, with the placeholders of ResetSpectatorUI.
void vx_UIReferences::OnUpdateSpectatorUI(const PlayerManager* actor) {
    Show(SpectatorUI.DroneInfoRoot, false);
    Show(SpectatorUI.NoDroneUI, false);
    Show(SpectatorUI.PlayerInfo, true);
    if (!actor) {
        ResetSpectatorUI();
        return;
    }
    // The object's name is the fallback: it stays for AI actors and for players whose view or
    // owner is missing.
    std::string name = actor->GetGameObject().Name();
    if (!actor->IsAI) {
        const engine::net::NetworkViewComponent* view = actor->m_View.Get();
        if (const relay::Player* owner = view ? view->Owner() : nullptr) {
            name = PlayerProperties::NickNameAndRole(*owner);
        }
    }
    SetText(SpectatorUI.PlayerNameText, Highlighted(kSpectating, name));
    ShowActor(SpectatorUI, *actor);
}

void vx_UIReferences::ResetSpectatorUI() {
    SetText(SpectatorUI.PlayerNameText, Highlighted(kSpectating, "NOONE"));
    SetText(SpectatorUI.OperatorText, "");
    SetFill(SpectatorUI.HealthBar, 1);
    Show(Drone_Panel, false);
}

// Refreshes the bar alone, without rewriting names and icons; no actor means a full bar, as in
// ResetSpectatorUI.
void vx_UIReferences::OnUpdateSpectatorHealth(const PlayerManager* actor) {
    SetFill(SpectatorUI.HealthBar, actor ? actor->Health() * 0.01f : 1.0f);
}

}  // namespace game
