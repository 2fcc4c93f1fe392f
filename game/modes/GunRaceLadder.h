#pragma once
// The gun game's ladder: the weapon of each rung, the rung the local player stands on and the kills made on it,
// and the order that names the leader. The gun manager builds the gun game's single weapon from it at every spawn;
// the gun race of the match (game/modes' vx_GunRace) adds the climb's effects, the leader line and the finish.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "relay/client/Records.h"

namespace game {

class GunRaceLadder : public engine::Component {
public:
    std::vector<std::int32_t> GunOrderList;  // weapon ids; the last rung's entry is not used
    std::int32_t CurrentLocalGun = 0;        // the local player's rung
    std::int32_t CurrentLocalGunKill = 0;    // kills made on it, 0 or 1

    // The gun race of the loaded map; null when it has none.
    static GunRaceLadder* Instance();

    // The number of rungs.
    std::int32_t Rungs() const { return static_cast<std::int32_t>(GunOrderList.size()); }
    // The weapon of the local player's rung: on the last rung `meleeId`, the melee weapon of the loadout of the
    // operator the player chose (the gun manager, which holds the loadout, passes it).
    std::int32_t GetCurrentGun(std::int32_t meleeId) const;
    // A bot's weapon for its kills: the ladder entry at kills / 2, kept within the ladder; 0 for an empty one.
    std::int32_t GetAIWeapon(std::int32_t kills) const;
    // A kill's step: every second kill climbs a rung, the climb past the top wraps to the first. True when the
    // step reached a new rung other than the first (a level-up).
    bool Climb();
    // The leader order: more kills first ("Kills", absent reads 0), equal kills by the lower actor number, so
    // that every client names the same leader.
    static bool LeadsOver(const relay::Player& a, const relay::Player& b);

    // After a kill of an enemy by the local player (its "Kills" raised): the climb and its effects; the new rung.
    virtual std::int32_t GetNextGun() = 0;
    // The room's leader; null in an empty room.
    virtual const relay::Player* GetWinnerPlayer() = 0;
    // Every player-property change in the gun game: the leader line, and the finish once a leader climbed the top.
    virtual void OnNetworkPlayerPropertiesChanged(const relay::Player& player, const relay::Table& changed) = 0;
    // The end of the match: the hub's top-players panel.
    virtual void UpdateTopPlayerList() = 0;
};

}  // namespace game
