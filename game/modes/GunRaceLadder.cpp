/*
 * Picks weapons by rung for the local player and for bots, counts the local kills towards the next
 * rung and orders players for the lead.
 */
#include "game/modes/GunRaceLadder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/PlayerProperties.h"

namespace game {

GunRaceLadder* GunRaceLadder::Instance() {
    return engine::FindObjectOfType<GunRaceLadder>();
}

std::int32_t GunRaceLadder::GetCurrentGun(std::int32_t meleeId) const {
    // With 5 rungs, rung 4 gives the melee weapon; an empty ladder does so too.
    if (CurrentLocalGun >= Rungs() - 1) {
        return meleeId;
    }
    return CurrentLocalGun >= 0 ? GunOrderList[static_cast<std::size_t>(CurrentLocalGun)] : 0;
}

std::int32_t GunRaceLadder::GetAIWeapon(std::int32_t kills) const {
    // An empty ladder would give std::clamp an upper bound of -1, below its lower one, which is
    // undefined.
    if (GunOrderList.empty()) {
        return 0;
    }
    const std::int32_t rung = std::clamp(kills / 2, 0, Rungs() - 1);
    return GunOrderList[static_cast<std::size_t>(rung)];
}

bool GunRaceLadder::Climb() {
    if (++CurrentLocalGunKill < 2) {
        return false;
    }
    CurrentLocalGunKill = 0;
    // With 5 rungs, the climb from rung 4 lands on 0 and returns false.
    CurrentLocalGun = Rungs() > 0 ? (CurrentLocalGun + 1) % Rungs() : 0;
    return CurrentLocalGun != 0;
}

bool GunRaceLadder::LeadsOver(const relay::Player& a, const relay::Player& b) {
    const std::int32_t killsA = PlayerProperties::GetKills(a);
    const std::int32_t killsB = PlayerProperties::GetKills(b);
    return killsA != killsB ? killsA > killsB : a.actorNumber < b.actorNumber;
}

}  // namespace game
