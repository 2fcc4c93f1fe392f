// The damage protocol across three clients: the owner's decision between a plain hit, a knock-down and a death,
// what every copy ends with, and who scores.
#include <gmock/gmock.h>

#include "PlayerMatch.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

namespace {

using playertest::PlayerMatch;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class Damage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(match.Start()) << match.Harness().Trace(); }

    // How a client's copy of a player stands.
    struct Copy {
        float health;
        bool knocked;
        bool dead;
        bool operator==(const Copy&) const = default;
    };
    Copy CopyOf(int viewer, int owner) {
        game::vx_PlayerDamageManager* pdm = match.Damage(viewer, owner);
        return pdm ? Copy{pdm->health, pdm->Knocked, pdm->dead} : Copy{-1, false, false};
    }

    PlayerMatch match;
};

TEST_F(Damage, TheOwnerDecidesBetweenAHitAKnockDownAndADeath) {
    enum class Stance { Standing, Knocked, Revived };
    struct Case {
        const char* name;
        Stance stance;
        float health;  // Bob's health before the hit
        float damage;
        bool headshot;
        bool instaKill;
        Copy owner;            // Bob's own copy after the hit
        float attackerHealth;  // Alice's copy applies the hit itself and is told no health at death
    };
    const Case cases[] = {
        {"plain hit", Stance::Standing, 100, 45, false, false, {55, false, false}, 55},
        {"below one", Stance::Standing, 100, 0.6f, false, false, {100, false, false}, 100},
        {"truncated", Stance::Standing, 57.4f, 10, false, false, {47, false, false}, 47},
        {"lethal plain", Stance::Standing, 30, 45, false, false, {100, true, false}, 100},
        {"lethal headshot", Stance::Standing, 30, 45, true, false, {0, false, true}, -15},
        {"lethal insta-kill", Stance::Standing, 30, 45, false, true, {0, false, true}, -15},
        {"knocked, plain", Stance::Knocked, 100, 50, false, false, {50, true, false}, 50},
        {"knocked, lethal", Stance::Knocked, 100, 120, false, false, {0, true, true}, -20},
        {"revived, lethal", Stance::Revived, 50, 60, false, false, {0, false, true}, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(match.Spawn(PlayerMatch::kBob, {4, 1.05f, -50}));
        if (c.stance != Stance::Standing) {
            match.SetHealth(PlayerMatch::kBob, 10);
            match.RunFor(0.3);
            match.Hit(PlayerMatch::kAlice, PlayerMatch::kBob, 20);
            match.RunFor(0.3);
            ASSERT_TRUE(match.Damage(PlayerMatch::kBob, PlayerMatch::kBob)->Knocked);
        }
        if (c.stance == Stance::Revived) {
            game::vx_PlayerDamageManager* bobAtCleo = match.Damage(PlayerMatch::kCleo, PlayerMatch::kBob);
            match.In(PlayerMatch::kCleo, [&] {
                bobAtCleo->RevivePlayer(50);
                return 0;
            });
            match.RunFor(0.3);
        } else {
            match.SetHealth(PlayerMatch::kBob, c.health);
        }
        match.RunFor(0.3);
        match.Hit(PlayerMatch::kAlice, PlayerMatch::kBob, c.damage, c.headshot, c.instaKill);
        match.RunFor(0.2);
        Copy owner = CopyOf(PlayerMatch::kBob, PlayerMatch::kBob);
        EXPECT_EQ(owner, c.owner);
        EXPECT_EQ(CopyOf(PlayerMatch::kAlice, PlayerMatch::kBob),
                  (Copy{c.attackerHealth, c.owner.knocked, c.owner.dead}));
        // Cleo plays on Bob's side: her copy takes no damage calls, only the owner's decisions and health.
        Copy atTeamMate = CopyOf(PlayerMatch::kCleo, PlayerMatch::kBob);
        EXPECT_EQ(std::pair(atTeamMate.knocked, atTeamMate.dead), std::pair(owner.knocked, owner.dead));
    }
}

}  // namespace
