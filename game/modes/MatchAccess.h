#pragma once
// What every mode manager reaches of the match, each null-tolerant: the rules keeper, the interface hub and its
// announcer, the local player's side and actor number, the local player object, score events.
#include <cstdint>
#include <string>

#include "game/core/GameMode.h"
#include "game/core/Team.h"
#include "relay/client/Records.h"

namespace engine {
class GameObject;
}

namespace game {

class MatchReferences;
class vx_GameManager;
class vx_PlayerSync;
class vx_RoomSettings;
class vx_RoundTime;
class vx_UIReferences;
class vx_ItemManager;

namespace modes {

MatchReferences* Hub();
vx_RoomSettings* Rules();
vx_RoundTime* Clock();
vx_GameManager* Manager();
vx_UIReferences* UI();
vx_ItemManager* Items();
// The local player's side as the match manager keeps it; None before one is chosen.
Team LocalTeam();
std::int32_t LocalActor();
bool IsLocal(const relay::Player& player);
bool IsMasterClient();
// The local player's live soldier object and its network object; null without one.
engine::GameObject* LocalPlayerObject();
vx_PlayerSync* LocalPlayerSync();
// The room player of an actor number or of a nickname; null when not in the room.
const relay::Player* PlayerByActor(std::int32_t actor);
const relay::Player* PlayerByName(const std::string& nickname);
// Entry `index` of the mode's announcer list.
void Announce(GameMode mode, std::int32_t index);
// A score event of the local player ("" shows no line).
void Score(const std::string& text, std::int32_t amount);
// The pick-up prompt.
void Prompt(bool show, const std::string& text);
// The action bar: shown with its maximum, hidden, or its value.
void ShowActionBar(float maximum);
void HideActionBar();
void SetActionBar(float value);
// The item registry's last trigger is, becomes, or stops being `object`.
bool IsLastTrigger(const engine::GameObject& object);
void SetLastTrigger(engine::GameObject* object);

}  // namespace modes
}  // namespace game
