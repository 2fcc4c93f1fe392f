// The gun game's ladder: the weapon of each rung, and the melee weapon the player carries on the last one.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/modes/vx_GunRace.h"

namespace {

TEST(GunRace, EachRungGivesItsLadderWeaponAndTheLastRungTheLoadoutsMeleeWeapon) {
    engine::World world(engine::WorldOptions{});
    game::vx_GunRace& race = world.CreateGameObject("GunRace").AddComponent<game::vx_GunRace>();
    race.GunOrderList = {8, 6, 1, 0};
    constexpr std::int32_t kMelee = 5;
    struct Case {
        std::int32_t rung;
        std::int32_t weapon;
    };
    for (const Case c : {Case{0, 8}, {1, 6}, {2, 1}, {3, kMelee}, {7, kMelee}, {-1, 0}}) {
        race.CurrentLocalGun = c.rung;
        EXPECT_EQ(race.GetCurrentGun(kMelee), c.weapon) << "rung " << c.rung;
    }
    race.GunOrderList.clear();
    race.CurrentLocalGun = 0;
    EXPECT_EQ(race.GetCurrentGun(kMelee), kMelee) << "an empty ladder is its own last rung";
}

}  // namespace
