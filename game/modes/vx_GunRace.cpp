/*
 * Shows the local player's climb and follows the room's leader. GetNextGun moves up a rung, then
 * plays the effect, changes the weapon, announces it and redraws the leader line. A change of any
 * player's kills sorts the room again and either finishes the round or redraws that line.
 * GetWinnerPlayer leaves its order in PlayerList, which the top player rows read later. The
 * authored UI reference is used when set, otherwise the hub's.
 */
#include "game/modes/vx_GunRace.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/modes/MatchAccess.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

namespace {
constexpr float kEffectDistance = 1.5f;
constexpr std::size_t kTopPlayers = 3;

bool InGunGame() {
    const vx_RoomSettings* rules = modes::Rules();
    return rules && rules->m_GameMode == GameMode::GR;
}
}  // namespace

void vx_GunRace::Start() {
    UpdateUI();
}

// The melee weapon comes from the chosen operator's loadout if CurrentAgent is a valid index, else
// from the store's default, or is 5 without a store. The sign is tested before the cast to an
// unsigned index.
std::int32_t vx_GunRace::CurrentWeapon() const {
    const vx_GameManager* manager = modes::Manager();
    const vx_ClassManager* store = vx_ClassManager::Instance();
    std::int32_t melee = store ? store->DefaultMeleeID : 5;
    if (store && manager && manager->CurrentAgent >= 0 &&
        static_cast<std::size_t>(manager->CurrentAgent) < store->AgentData.size()) {
        melee = store->AgentData[static_cast<std::size_t>(manager->CurrentAgent)].MeleeID;
    }
    return GetCurrentGun(melee);
}

// Returns the current rung whether or not the climb succeeded. Each step after the climb is
// optional: a missing player, pool, gun manager or interface skips only its own part.
std::int32_t vx_GunRace::GetNextGun() {
    if (!Climb()) {
        return CurrentLocalGun;
    }
    engine::GameObject* player = modes::LocalPlayerObject();
    // The pool is found by the template's name, so an unset template means no effect.
    if (player && !ParticleEffects.name.empty()) {
        if (CustomPoolManager* pools = CustomPoolManager::Instance()) {
            const engine::Transform& body = player->GetTransform();
            pools->SpawnNetworkPool(ParticleEffects.name, body.Position() + body.Forward() * kEffectDistance,
                                    engine::Quaternion::identity);
        }
    }
    // Must follow Climb(), so that the weapon is that of the new rung.
    const std::int32_t weapon = CurrentWeapon();
    if (vx_PlayerSync* sync = modes::LocalPlayerSync(); sync && sync->Controller) {
        if (vx_GunManager* guns = sync->Controller->GunManager()) {
            guns->ChangeTo(weapon);
        }
    }
    vx_UIReferences* ui = UI ? UI.Get() : modes::UI();
    if (ui && ui->m_AnnouncerManager) {
        const WeaponData* weapons = WeaponData::Instance();
        ui->m_AnnouncerManager->AddIconAnnouncer(weapons ? weapons->GetWeapon(weapon).GunIcon : std::string(),
                                                 std::string(vx_GameTexts::LevelUpText), LevelUpClip);
    }
    UpdateUI();
    return CurrentLocalGun;
}

// Sorts the whole room with LeadsOver, which must be a strict ordering for std::sort; the leader
// comes first, or null for an empty list. Actor numbers are stored instead of pointers, so a
// player who has left is simply not found later.
const relay::Player* vx_GunRace::GetWinnerPlayer() {
    std::vector<const relay::Player*> players = vx_NetworkHelper::AllPlayerList();
    std::sort(players.begin(), players.end(),
              [](const relay::Player* a, const relay::Player* b) { return LeadsOver(*a, *b); });
    PlayerList.clear();
    for (const relay::Player* player : players) {
        PlayerList.push_back(player->actorNumber);
    }
    return players.empty() ? nullptr : players.front();
}

void vx_GunRace::OnNetworkPlayerPropertiesChanged(const relay::Player&, const relay::Table& changed) {
    // Runs for every property change of every player, so other modes and changes without kills are
    // dropped before the sort.
    if (!InGunGame() || changed.count(PropertiesKeys::KillsKey) == 0) {
        return;
    }
    const relay::Player* leader = GetWinnerPlayer();
    // Two kills make a rung, rounded down. On a ladder of 10, 19 kills give 9 and play goes on; 20
    // give 10 and the round ends. Without the test for rungs above 0, an empty ladder would end at
    // once, as 0 >= 0.
    if (leader && Rungs() > 0 && PlayerProperties::GetKills(*leader) / 2 >= Rungs()) {
        if (vx_RoundTime* clock = modes::Clock()) {
            clock->FinishRound();
        }
        return;
    }
    UpdateUI();
}

void vx_GunRace::UpdateUI() {
    vx_UIReferences* ui = UI ? UI.Get() : modes::UI();
    if (!ui || !ui->GunGameText) {
        return;
    }
    const relay::Player* leader = GetWinnerPlayer();
    if (!leader) {
        return;
    }
    // With 7 kills on a ladder of 10 the line shows rung 7 / 2 + 1 = 4 of 11; the extra rung is
    // the melee weapon. fmt::runtime leaves the format unchecked until it runs, so an edited text
    // must keep placeholders that fit these three arguments.
    ui->GunGameText->SetText(fmt::format(fmt::runtime(vx_GameTexts::GRPlayerWinning),
                                         PlayerProperties::NickNameAndRole(*leader),
                                         PlayerProperties::GetKills(*leader) / 2 + 1, Rungs() + 1));
}

void vx_GunRace::UpdateTopPlayerList() {
    vx_UIReferences* ui = UI ? UI.Get() : modes::UI();
    if (!ui || !ui->TopPlayersPanel) {
        return;
    }
    // Sorts only when there is no list yet; otherwise the order is that of the last sort, while
    // the kills shown are read now.
    if (PlayerList.empty()) {
        GetWinnerPlayer();
    }
    // The top three as text rows, until the scoreboard rows exist.
    std::vector<engine::Text*> rows;
    // Children without a Text are skipped and do not use up a rank.
    for (engine::Transform* child : ui->TopPlayersPanel->Children()) {
        if (engine::Text* text = child->GetGameObject().GetComponent<engine::Text>()) {
            rows.push_back(text);
        }
    }
    for (std::size_t rank = 0; rank < rows.size() && rank < kTopPlayers; ++rank) {
        // A rank beyond the list, or a player no longer in the room, gives null, and the row is
        // blanked instead of keeping an old name.
        const relay::Player* player = rank < PlayerList.size() ? modes::PlayerByActor(PlayerList[rank]) : nullptr;
        rows[rank]->SetText(player
                                ? fmt::format("{}. {} {} KILLS", rank + 1, PlayerProperties::NickNameAndRole(*player),
                                              PlayerProperties::GetKills(*player))
                                : std::string());
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_GunRace, "vx_GunRace", 0);
