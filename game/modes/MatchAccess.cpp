/*
 * Short lookups that walk from the match hub or the relay client to one part of the match. Where a
 * link on the way is absent they give null, None, 0 or false, and the interface calls do nothing,
 * so mode code can use them at any point of a match. Nothing is cached: each call starts again
 * from the hub or client, and a returned pointer is best used at once rather than kept.
 */
#include "game/modes/MatchAccess.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/vx_ItemManager.h"
#include "game/player/vx_PlayerSync.h"

namespace game::modes {

MatchReferences* Hub() {
    return MatchReferences::Instance();
}

vx_RoomSettings* Rules() {
    MatchReferences* hub = Hub();
    return hub ? hub->RoomSettings.Get() : nullptr;
}

vx_RoundTime* Clock() {
    MatchReferences* hub = Hub();
    return hub ? hub->TimeManager.Get() : nullptr;
}

vx_GameManager* Manager() {
    MatchReferences* hub = Hub();
    return hub ? hub->m_Manager.Get() : nullptr;
}

vx_UIReferences* UI() {
    MatchReferences* hub = Hub();
    return hub ? hub->UIReferences.Get() : nullptr;
}

vx_ItemManager* Items() {
    MatchReferences* hub = Hub();
    return hub ? hub->ItemManager.Get() : nullptr;
}

Team LocalTeam() {
    vx_GameManager* manager = Manager();
    return manager ? manager->LocalPlayerTeam : Team::None;
}

// Gives 0 without a client, and IsLocal then compares against that 0.
std::int32_t LocalActor() {
    relay::RelayClient* client = vx_NetworkHelper::Client();
    return client ? client->LocalActor() : 0;
}

bool IsLocal(const relay::Player& player) {
    return player.actorNumber == LocalActor();
}

bool IsMasterClient() {
    relay::RelayClient* client = vx_NetworkHelper::Client();
    return client && client->IsMasterClient();
}

engine::GameObject* LocalPlayerObject() {
    vx_GameManager* manager = Manager();
    return manager ? manager->OurPlayer.Get() : nullptr;
}

// The component is looked up on each call; the result is null both without a player object and
// when that object lacks the component.
vx_PlayerSync* LocalPlayerSync() {
    engine::GameObject* object = LocalPlayerObject();
    return object ? object->GetComponent<vx_PlayerSync>() : nullptr;
}

const relay::Player* PlayerByActor(std::int32_t actor) {
    relay::RelayClient* client = vx_NetworkHelper::Client();
    return client ? client->FindPlayer(relay::PlayerRef{actor}) : nullptr;
}

const relay::Player* PlayerByName(const std::string& nickname) {
    return vx_GameManager::GetPlayer(nickname);
}

void Announce(GameMode mode, std::int32_t index) {
    vx_UIReferences* ui = UI();
    if (ui && ui->m_AnnouncerManager) {
        ui->m_AnnouncerManager->AddGameModeAnnouncer(mode, index);
    }
}

void Score(const std::string& text, std::int32_t amount) {
    vx_EventHandler::OnKillEvent(text, amount, false, 0);
}

void Prompt(bool show, const std::string& text) {
    if (vx_UIReferences* ui = UI()) {
        ui->SetPickUp(show, text);
    }
}

// Maximum and value are set before the bar is activated, so it does not appear with the fill of an
// earlier hold.
void ShowActionBar(float maximum) {
    vx_UIReferences* ui = UI();
    if (ui && ui->ActiveBar) {
        ui->ActiveBar->SetMaxValue(maximum);
        ui->ActiveBar->SetValue(0);
        ui->ActiveBar->GetGameObject().SetActive(true);
    }
}

// Only hides the bar; its value and maximum stay until ShowActionBar sets both again.
void HideActionBar() {
    vx_UIReferences* ui = UI();
    if (ui && ui->ActiveBar) {
        ui->ActiveBar->GetGameObject().SetActive(false);
    }
}

void SetActionBar(float value) {
    vx_UIReferences* ui = UI();
    if (ui && ui->ActiveBar) {
        ui->ActiveBar->SetValue(value);
    }
}

// Compares by address, so an empty last trigger or an absent registry gives false.
bool IsLastTrigger(const engine::GameObject& object) {
    vx_ItemManager* items = Items();
    return items && items->LastTrigger.Get() == &object;
}

// Null clears the entry, as the bomb zone does when the player walks out.
void SetLastTrigger(engine::GameObject* object) {
    if (vx_ItemManager* items = Items()) {
        items->LastTrigger = object;
    }
}

}  // namespace game::modes
