/*
 * Switches a player object between its owner's setup and the setup seen by others, toggling two
 * child objects and a list of scripts together with tag and layer. Network instantiation picks the
 * side, and a reset turns both off.
 */
#include "game/player/vx_PlayerSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/player/vx_PlayerSync.h"

namespace game {

void vx_PlayerSettings::OnNetworkInstantiate(const engine::net::MessageInfo&) {
    if (isMine()) {
        LocalPlayer();
    } else if (isRoomReady()) {
        // When the room is not ready, a copy gets neither setup and keeps the state it had.
        RemotePlayer();
    }
    engine::net::NetworkViewComponent* view = View();
    m_Team = GetTeamEnum(view ? view->Owner() : nullptr);
}

void vx_PlayerSettings::EnableScripts(bool enabled) {
    // Entries may be empty references, so each is tested before use.
    for (const engine::Ref<engine::Component>& script : RemoteDisabledScripts) {
        if (script) {
            script->SetEnabled(enabled);
        }
    }
}

void vx_PlayerSettings::LocalPlayer() {
    EnableScripts(true);
    GetGameObject().SetName(LocalName());
    if (RemoteObjects) {
        RemoteObjects->SetActive(false);
    }
    if (LocalObjects) {
        LocalObjects->SetActive(true);
    }
    GetGameObject().SetTag(LocalTag);
    GetGameObject().SetLayer(std::string_view("LocalPlayer"));
}

void vx_PlayerSettings::RemotePlayer() {
    EnableScripts(false);
    if (LocalObjects) {
        LocalObjects->SetActive(false);
    }
    if (RemoteObjects) {
        RemoteObjects->SetActive(true);
    }
    GetGameObject().SetLayer(std::string_view("Ignore Raycast"));
    GetGameObject().SetTag(RemoteTag);
}

void vx_PlayerSettings::Reset() {
    // Scripts and both child objects end up off, while the tag and layer stay as they were until
    // the next setup.
    EnableScripts(false);
    DisableObjects();
}

void vx_PlayerSettings::DisableObjects() {
    if (LocalObjects) {
        LocalObjects->SetActive(false);
    }
    if (RemoteObjects) {
        RemoteObjects->SetActive(false);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_PlayerSettings, "vx_PlayerSettings", -10);
