// The damage volumes on three clients: a damage zone's immunities and ticks, two zones at once, the dead zone
// below the map, and the battle-zone countdown with its warning.
#include <gtest/gtest.h>

#include <string>

#include "PlayerMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/vx_DamageArea.h"
#include "game/player/vx_DeathZone.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

using namespace game;
using playertest::PlayerMatch;

namespace {

// Moves players into and out of damage volumes and reads what it costs them. The fixture starts
// the match, spawns pooled gas zones in one client's world and reads a player's health on that
// player's own client. A move only sets the position, so each test lets the match run before it
// expects an entry, a tick or an exit to show. The battle-zone tests build on the same fixture and
// add a trigger box whose countdown they follow through the warning text.
constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;
const engine::Vector3 kOpen{0, 1.05f, 30};

struct Volumes : testing::Test {
    void SetUp() override { ASSERT_TRUE(match.Start()) << match.Harness().Trace(); }

    void Move(int client, engine::Vector3 to) {
        match.In(client, [&] {
            // The first index is the client whose world is looked at and the second the player's
            // owner, so this moves the owner's own copy.
            match.Player(client, client)->GetTransform().SetPosition(to);
            return 0;
        });
    }
    float Health(int client) { return match.Damage(client, client)->health; }
    // A gas zone of `from`'s bomb in the client's world, at a point.
    vx_DamageArea* Zone(int client, engine::Vector3 at, const std::string& from) {
        return match.In(client, [&] {
            // The flag passed to SetInfo depends on the client alone and is true for Bob whatever
            // name is given. The cases with Alice's, Cleo's and Bob's zones therefore differ only
            // in the name.
            return MatchReferences::Instance()->m_PoolManager->SpawnDamageAreaPool(
                "GasZone", at, engine::Quaternion::identity,
                [&](vx_DamageArea& zone) { zone.SetInfo(from, client != kAlice, "GasCharge"); });
        });
    }

    PlayerMatch match;
};

TEST_F(Volumes, AZoneSparesItsBombsSideAndTheImmuneOperators) {
    struct Case {
        const char* from;
        std::int32_t operatorId;
        bool hurt;
    };
    // Cleo is Bob's team-mate, so her zone and his own spare him. The last three cases use Alice's
    // zone, where only the operator can make the difference: 1 and 8 are immune, 2 is not.
    for (const Case c : {Case{"Alice", 0, true},
                         {"Cleo", 0, false},
                         {"Bob", 0, false},
                         {"Alice", 1, false},
                         {"Alice", 8, false},
                         {"Alice", 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.from << "'s zone, operator " << c.operatorId);
        // Bob leaves the spot and gets full health back before the next zone appears, and the half
        // second below lets that settle, so no case starts inside a zone or with old damage.
        Move(kBob, kOpen + engine::Vector3{0, 0, 20});
        match.SetHealth(kBob, 100);
        match.In(kBob, [&] { return match.Manager(kBob)->CurrentAgent = c.operatorId; });
        match.RunFor(0.5);
        vx_DamageArea* zone = Zone(kBob, kOpen, c.from);
        Move(kBob, kOpen);
        match.RunFor(0.3);
        // Within 0.3 s only the immediate tick of 10 falls due, so a hurt player stands at 90.
        EXPECT_FLOAT_EQ(Health(kBob), c.hurt ? 90 : 100);
        match.In(kBob, [&] {
            // Ends this case's zone, which would otherwise go on ticking beside the next one.
            zone->Reset();
            return 0;
        });
    }
}

TEST_F(Volumes, AZoneTicksAtOnceThenEverySecondAndEndsForWhoLeaves) {
    Zone(kBob, kOpen, "Alice");
    Move(kBob, kOpen);
    match.RunFor(0.2);
    EXPECT_FLOAT_EQ(Health(kBob), 90) << "the first tick at once";
    // This makes 1.2 s inside, enough for the immediate tick and one more, so health is 80.
    match.RunFor(1.0);
    EXPECT_FLOAT_EQ(Health(kBob), 80);
    Move(kBob, kOpen + engine::Vector3{0, 0, 20});
    // Staying inside would have cost two more ticks in this time.
    match.RunFor(2.0);
    EXPECT_FLOAT_EQ(Health(kBob), 80) << "out of it";
}

TEST_F(Volumes, TwoZonesTickEachAndLeavingOneEndsOnlyIt) {
    // Overlapping where Bob stands; the second reaches further east.
    Zone(kBob, kOpen + engine::Vector3{-2, 0, 0}, "Alice");
    Zone(kBob, kOpen + engine::Vector3{2, 0, 0}, "Alice");
    Move(kBob, kOpen);
    match.RunFor(0.2);
    EXPECT_FLOAT_EQ(Health(kBob), 80) << "a first tick of each";
    // Bob is now 6.5 units from the western centre and 2.5 from the eastern one.
    Move(kBob, kOpen + engine::Vector3{4.5f, 0, 0});  // out of the western zone only
    match.RunFor(1.0);
    // One tick from 80 gives 70. If leaving had ended both zones it would still be 80, and if it
    // had ended neither it would be 60.
    EXPECT_FLOAT_EQ(Health(kBob), 70) << "the eastern zone still ticks";
}

TEST_F(Volumes, TheEndOfAZoneEndsItsDamage) {
    vx_DamageArea* zone = Zone(kBob, kOpen, "Alice");
    Move(kBob, kOpen);
    match.RunFor(0.2);
    match.In(kBob, [&] {
        // Bob stays where he is, so the damage has to stop through the reset itself and not
        // through his leaving.
        zone->Reset();
        return 0;
    });
    match.RunFor(2.0);
    EXPECT_FLOAT_EQ(Health(kBob), 90);
}

TEST_F(Volumes, FallingIntoTheDeadZoneKills) {
    Move(kBob, {0, -12, 30});
    match.RunFor(0.5);
    vx_PlayerDamageManager* bob = match.Damage(kAlice, kBob);
    // A missing object counts as dead, since a killed player's object may already be gone. The
    // check reads Alice's world, so the death had to travel there from Bob's.
    EXPECT_TRUE(!bob || bob->dead) << "every client sees the death";
}

struct BattleZone : Volumes {
    void SetUp() override {
        Volumes::SetUp();
        match.In(kBob, [&] {
            engine::GameObject& volume = engine::World::Current().CreateGameObject("OutOfBounds");
            volume.SetLayer("Ignore Raycast");
            volume.GetTransform().SetPosition(kOpen + engine::Vector3{0, 0, 10});
            auto& box = volume.AddComponent<engine::BoxCollider>();
            // The box is centred at z 40 and reaches from 37 to 43, so Bob at the open point, z
            // 30, stands outside it.
            box.SetSize({6, 6, 6});
            box.SetIsTrigger(true);
            zone = &volume.AddComponent<vx_DeathZone>();
            return 0;
        });
    }
    std::string Warning() {
        return match.In(kBob, [&] {
            vx_UIReferences* ui = vx_UIReferences::Instance();
            // A hidden panel gives a word of its own, so one comparison checks both whether the
            // warning shows and what it says.
            return ui->KillZoneUI->ActiveSelf() ? ui->KillZoneText->GetText() : std::string("hidden");
        });
    }
    vx_DeathZone* zone = nullptr;
};

TEST_F(BattleZone, CountsDownFromFiveAndKillsAtZero) {
    Move(kBob, kOpen + engine::Vector3{0, 0, 10});
    // The extra 0.1 s shifts every later reading to just after a full second (1.1, 2.1 and so on),
    // away from the moment the number changes.
    match.RunFor(0.1);
    // The text is spelled out once to pin its format and the leading zero; later checks build it
    // with WarningText.
    EXPECT_EQ(Warning(), "RETURN TO THE BATTLE ZONE!\n<color=red><size=25>05</size></color>");
    for (const char* left : {"04", "03", "02", "01"}) {
        match.RunFor(1.0);
        EXPECT_EQ(Warning(), vx_DeathZone::WarningText(std::stoi(left))) << left;
        EXPECT_FALSE(match.Damage(kBob, kBob)->dead);
    }
    match.RunFor(1.0);
    EXPECT_EQ(Warning(), "hidden");
    EXPECT_TRUE(match.Damage(kBob, kBob)->dead) << "5 s after entering";
}

TEST_F(BattleZone, LeavingInTimeResetsTheCount) {
    Move(kBob, kOpen + engine::Vector3{0, 0, 10});
    match.RunFor(4.5);
    EXPECT_EQ(Warning(), vx_DeathZone::WarningText(1));
    Move(kBob, kOpen);
    match.RunFor(0.2);
    EXPECT_EQ(Warning(), "hidden");
    Move(kBob, kOpen + engine::Vector3{0, 0, 10});
    match.RunFor(0.2);
    // Had the count gone on from 4.5 s, it would stand at 4.7 s and still show 01.
    EXPECT_EQ(Warning(), vx_DeathZone::WarningText(5)) << "from the start again";
    EXPECT_FALSE(match.Damage(kBob, kBob)->dead);
}

TEST_F(BattleZone, APlayerWithoutHealthStartsNothing) {
    match.In(kBob, [&] { return match.Damage(kBob, kBob)->health = 0; });
    Move(kBob, kOpen + engine::Vector3{0, 0, 10});
    match.RunFor(0.5);
    EXPECT_EQ(Warning(), "hidden");
    // The flag is read as well as the panel, so a countdown running without its warning would be
    // noticed.
    EXPECT_FALSE(zone->mOn);
}

}  // namespace
