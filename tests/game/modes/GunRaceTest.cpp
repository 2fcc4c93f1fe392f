// The gun game's ladder: the weapon of each rung, the climb of every second kill, the bots' rung and the leader
// order.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/modes/GunRaceLadder.h"
#include "relay/client/Records.h"

namespace {

// The ladder alone, without the match's effects.
class Ladder final : public game::GunRaceLadder {
public:
    // Drops Climb's answer about a level-up and hands back the rung; tests that need the answer
    // call Climb directly.
    std::int32_t GetNextGun() override {
        Climb();
        return CurrentLocalGun;
    }
    // This override and the two after it are inert, which leaves the base class's own arithmetic
    // as the thing under test.
    const relay::Player* GetWinnerPlayer() override { return nullptr; }
    void OnNetworkPlayerPropertiesChanged(const relay::Player&, const relay::Table&) override {}
    void UpdateTopPlayerList() override {}
};

TEST(GunRace, EachRungGivesItsLadderWeaponAndTheLastRungTheLoadoutsMeleeWeapon) {
    Ladder race;
    race.GunOrderList = {8, 6, 1, 0};
    // Not an entry of the ladder above, so a 5 in the results can have come from this argument
    // alone.
    constexpr std::int32_t kMelee = 5;
    struct Case {
        std::int32_t rung;
        std::int32_t weapon;
    };
    // Rung 3 is the last of four, and its own entry 0 gives way to the melee weapon. Rung 7, past
    // the end, gets the same, while -1 yields 0 and not the first rung's 8.
    for (const Case c : {Case{0, 8}, {1, 6}, {2, 1}, {3, kMelee}, {7, kMelee}, {-1, 0}}) {
        race.CurrentLocalGun = c.rung;
        EXPECT_EQ(race.GetCurrentGun(kMelee), c.weapon) << "rung " << c.rung;
    }
    race.GunOrderList.clear();
    race.CurrentLocalGun = 0;
    EXPECT_EQ(race.GetCurrentGun(kMelee), kMelee) << "an empty ladder is its own last rung";
}

TEST(GunRace, EverySecondKillClimbsARungAndTheClimbPastTheTopWrapsWithoutALevelUp) {
    Ladder race;
    race.GunOrderList = {7, 0, 2};
    std::vector<std::pair<bool, std::int32_t>> steps;
    // Six kills are one full turn of three rungs at two kills each. Kills 2 and 4 reach rungs 1
    // and 2 with a level-up; kill 6 returns to rung 0 and reports none.
    for (int kill = 0; kill < 6; ++kill) {
        const bool levelUp = race.Climb();
        steps.emplace_back(levelUp, race.CurrentLocalGun);
    }
    const std::vector<std::pair<bool, std::int32_t>> expected = {{false, 0}, {true, 1},  {false, 1},
                                                                 {true, 2},  {false, 2}, {false, 0}};
    EXPECT_EQ(steps, expected);
    // No half-counted kill is left after the wrap, so the next rung again takes two.
    EXPECT_EQ(race.CurrentLocalGunKill, 0);
}

TEST(GunRace, ABotsWeaponIsTheRungOfItsKillsKeptOnTheLadder) {
    Ladder race;
    race.GunOrderList = {7, 0, 2};
    struct Case {
        std::int32_t kills;
        std::int32_t weapon;
    };
    // The rung is kills / 2, held between 0 and the last index: 5 gives 2, 40 gives 20 and is cut
    // to 2, and -3 ends at 0. A bot on the last rung gets the entry itself, 2, and no melee
    // weapon.
    for (const Case c : {Case{0, 7}, {1, 7}, {2, 0}, {5, 2}, {40, 2}, {-3, 7}}) {
        EXPECT_EQ(race.GetAIWeapon(c.kills), c.weapon) << c.kills << " kills";
    }
    race.GunOrderList.clear();
    EXPECT_EQ(race.GetAIWeapon(4), 0);
}

TEST(GunRace, TheLeaderHasMostKillsAndEqualKillsGoToTheLowerActorNumber) {
    // Without a value the "Kills" property is left out altogether, which is a different case from
    // a stored 0.
    auto player = [](std::int32_t actor, std::optional<std::int32_t> kills) {
        relay::Player p;
        p.actorNumber = actor;
        if (kills) {
            p.props["Kills"] = relay::Value(*kills);
        }
        return p;
    };
    const relay::Player a = player(3, 4), b = player(1, 4), c = player(2, 6), none = player(4, std::nullopt);
    EXPECT_TRUE(game::GunRaceLadder::LeadsOver(c, a));
    EXPECT_TRUE(game::GunRaceLadder::LeadsOver(b, a)) << "a tie goes to the lower actor number";
    EXPECT_FALSE(game::GunRaceLadder::LeadsOver(a, b));
    EXPECT_TRUE(game::GunRaceLadder::LeadsOver(a, none)) << "no \"Kills\" counts as none";
    // The order is strict: a player does not lead itself, as sorting by this comparison would
    // require.
    EXPECT_FALSE(game::GunRaceLadder::LeadsOver(a, a));
}

}  // namespace
