// The damage protocol across three clients: the owner's decision between a plain hit, a knock-down and a death,
// what every copy ends with, and who scores.
#include <gmock/gmock.h>

#include "PlayerMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/files/EnumNames.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "relay/client/RelayClient.h"

namespace {

using playertest::PlayerMatch;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Drives three clients of one simulated match from a single test body and compares how their
// copies of Bob end up. Hits and remote calls are made in one client's turn, RunFor lets the
// messages travel, and the outcome is read from the copies, the recorded scores and feed lines,
// and the relay's player properties. The waits matter: a dead player's object goes back to its
// pool, so a death is read within a few tenths of a second, the shared kill and death counts after
// a second or more.
constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;

class Damage : public ::testing::Test {
protected:
    explicit Damage(PlayerMatch::Options options = {}) : match(std::move(options)) {}
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to use the
    // players of a match that did not start.
    void SetUp() override { ASSERT_TRUE(match.Start()) << match.Harness().Trace(); }

    relay::RelayClient& Relay(int client) { return harness::NetHarness::Net(match.World(client)).Relay(); }
    // Looks up the client's actor number in the viewer's own relay, so properties read from the
    // result are what the viewer has been told. Both have to be in the room, since the found
    // player is dereferenced.
    const relay::Player& PlayerOf(int viewer, int client) {
        return *Relay(viewer).FindPlayer(Relay(client).LocalActor());
    }
    // Bob is knocked down by Alice: a plain lethal hit at 30 health.
    void KnockBob() {
        // The wait before the hit lets Alice's copy learn the 30, as it takes the damage off its
        // own figure. 30 - 45 falls below zero, which knocks a standing player down and puts the
        // health back to 100; the tests that follow build on that 100.
        match.SetHealth(kBob, 30);
        match.RunFor(0.3);
        match.Hit(kAlice, kBob, 45);
        match.RunFor(0.3);
        ASSERT_TRUE(match.Damage(kBob, kBob)->Knocked);
    }
    // A remote call as `sender` makes it on its copy of Bob.
    template <class... A>
    void CallOnBob(int sender, const char* method, relay::RpcTarget target, A... args) {
        // The call leaves through the sender's own copy of Bob, so it arrives as that client's.
        // The arguments are deduced by value: a bare literal would go as const char*, which is why
        // callers wrap names in std::string.
        game::vx_PlayerSync* copy = match.Player(sender, kBob);
        match.In(sender, [&] { return copy->View()->RPC(method, target, args...); });
        match.RunFor(0.3);
    }

    // How a client's copy of a player stands.
    struct Copy {
        float health;
        bool knocked;
        bool dead;
        // Floats are compared exactly, so a table row has to state the very health: 57.4 less 10
        // must come out as 47, not 47.4.
        bool operator==(const Copy&) const = default;
    };
    Copy CopyOf(int viewer, int owner) {
        game::vx_PlayerDamageManager* pdm = match.Damage(viewer, owner);
        // A copy that is gone reads as health -1, which no row expects, so it shows as a failed
        // comparison and not as a null dereference.
        return pdm ? Copy{pdm->health, pdm->Knocked, pdm->dead} : Copy{-1, false, false};
    }

    PlayerMatch match;
};

// Every row starts a new life, brings Bob into its stance and lands one hit from Alice. A lethal
// hit knocks a standing player down unless it is a headshot or an insta-kill; a player already
// knocked, or revived earlier in the same life, dies.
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
    // On a death the owner ends at 0 while Alice's copy keeps the plain difference: 30 - 45 leaves
    // -15 there, 100 - 120 leaves -20. On a knock-down both show 100. A damage of 0.6 costs
    // nothing.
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
        // The new life clears what the row before left behind; otherwise the knock-down of "lethal
        // plain" would carry over into "lethal headshot".
        ASSERT_TRUE(match.Spawn(PlayerMatch::kBob, {4, 1.05f, -50}));
        if (c.stance != Stance::Standing) {
            match.SetHealth(PlayerMatch::kBob, 10);
            match.RunFor(0.3);
            match.Hit(PlayerMatch::kAlice, PlayerMatch::kBob, 20);
            match.RunFor(0.3);
            ASSERT_TRUE(match.Damage(PlayerMatch::kBob, PlayerMatch::kBob)->Knocked);
        }
        // The revive is made on Cleo's copy, as she is Bob's team-mate, and sets the health to 50
        // by itself; the row's health column restates that. The other stances set the health
        // directly, after the knock-down has put it to 100.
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
        // Kept short so that a killed Bob is still there to be read.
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

// Alice and Cleo play for Recon, Bob for Delta.
class DamageBetweenTwoEnemies : public Damage {
protected:
    // The teams stand in the order Alice, Bob, Cleo. With two opponents, one can knock Bob down
    // and the other finish him.
    DamageBetweenTwoEnemies() : Damage({.teams = {game::Team::Recon, game::Team::Delta, game::Team::Recon}}) {}
};

TEST_F(DamageBetweenTwoEnemies, AKnockDownFinishedByAnotherScoresForBothAndAnAssistForTheKnocker) {
    KnockBob();
    // 120 takes the knocked Bob's 100 below zero, so he dies by Cleo's hit while Alice is still
    // recorded as his knocker.
    match.Hit(kCleo, kBob, 120);
    match.RunFor(1.0);
    // After a second the copy may already be back in its pool, so a missing one counts as a death
    // too.
    EXPECT_TRUE(match.Damage(kAlice, kBob) == nullptr || match.Damage(kAlice, kBob)->dead);
    EXPECT_THAT(match.Scores(kAlice).scores,
                ElementsAre("Knocked Down 25 kill 0", "Confirm Kill 25 kill 0", "Assist 22 - 0"));
    EXPECT_THAT(match.Scores(kCleo).scores, ElementsAre("Confirm Kill 25 kill 0"));
    EXPECT_THAT(match.Scores(kBob).scores, IsEmpty());
    EXPECT_THAT(match.Scores(kAlice).feed, ElementsAre("Alice|Bob|Knocked|Recon", "Alice|Bob|AK47|Recon"));
    EXPECT_THAT(match.Scores(kCleo).feed, ElementsAre("Cleo|Bob|AK47|Recon"));
    match.RunFor(1.0);
    for (int viewer : {kAlice, kBob, kCleo}) {
        SCOPED_TRACE(match.Name(viewer));
        EXPECT_EQ(game::PlayerProperties::GetKills(PlayerOf(viewer, kAlice)), 1);
        EXPECT_EQ(game::PlayerProperties::GetKills(PlayerOf(viewer, kCleo)), 1);
        EXPECT_EQ(game::PlayerProperties::GetDeaths(PlayerOf(viewer, kBob)), 1);
        // Alice and Cleo are both credited with a kill, which makes 1 + 1 = 2 for Recon.
        EXPECT_EQ(game::PlayerProperties::GetRoomScore(*Relay(viewer).CurrentRoom(), game::Team::Recon), 2);
        EXPECT_EQ(match.Player(viewer, kBob), nullptr) << "the dead player's object went back to its pool";
    }
}

TEST_F(DamageBetweenTwoEnemies, ASuicideKillsWithoutAKillerAndNamesTheCause) {
    game::vx_PlayerDamageManager* own = match.Damage(kBob, kBob);
    match.In(kBob, [&] {
        own->Suicide();
        return 0;
    });
    // The copies are dereferenced below, so they are read after a tenth of a second, before the
    // pool takes them back.
    match.RunFor(0.1);
    for (int viewer : {kAlice, kCleo}) {
        EXPECT_TRUE(match.Damage(viewer, kBob)->dead);
    }
    EXPECT_THAT(match.Scores(kBob).feed, ElementsAre("Bob||Killed In Action|Delta"));
    for (int client : {kAlice, kBob, kCleo}) {
        EXPECT_THAT(match.Scores(client).scores, IsEmpty());
    }
    match.RunFor(1.0);
    EXPECT_EQ(game::PlayerProperties::GetDeaths(PlayerOf(kAlice, kBob)), 1);
    EXPECT_EQ(game::PlayerProperties::GetRoomScore(*Relay(kAlice).CurrentRoom(), game::Team::Recon), 0);
}

// Bob starts knocked down at 100 health, which gives a call that slipped through something to
// disturb: the health, the knocker's name or the knock-down count.
TEST_F(DamageBetweenTwoEnemies, CallsFromSendersThatMayNotMakeThemChangeNothing) {
    KnockBob();
    const engine::Vector3 from{0, 1, 0};
    // Cleo hurts Bob in Alice's name, then in her own with a negative amount.
    CallOnBob(kCleo, "SyncDamage", relay::RpcTarget::AllBuffered, 50, std::string("Alice"), std::string("AK47"), from,
              false, true, false);
    // Subtracted as it stands, -60 would raise the health to 160.
    CallOnBob(kCleo, "SyncDamage", relay::RpcTarget::AllBuffered, -60, std::string("Cleo"), std::string("AK47"), from,
              false, true, false);
    // An enemy heals, a death and a health nobody but the owner may tell.
    CallOnBob(kAlice, "HealPlayer", relay::RpcTarget::All, std::string("Alice"), 100);
    CallOnBob(kAlice, "Die", relay::RpcTarget::All, std::string("Alice"), false, std::string("AK47"));
    CallOnBob(kCleo, "RpcSyncHealth", relay::RpcTarget::All, 5.0f);
    CallOnBob(kCleo, "KnockedDown", relay::RpcTarget::All, std::string("Cleo"));
    // An enemy starts a revive.
    CallOnBob(kAlice, "SyncReviveState", relay::RpcTarget::All, true, std::string("Bob"));
    for (int viewer : {kAlice, kBob, kCleo}) {
        SCOPED_TRACE(match.Name(viewer));
        game::vx_PlayerDamageManager* copy = match.Damage(viewer, kBob);
        EXPECT_FLOAT_EQ(copy->health, 100);
        EXPECT_TRUE(copy->Knocked);
        EXPECT_FALSE(copy->dead);
        EXPECT_EQ(copy->m_KnockedAttacker, "Alice");
        EXPECT_EQ(copy->knockedcount, 1);
    }
    // Bob's own copy is asked because the revive state is kept there and not on the others.
    EXPECT_FALSE(match.Damage(kBob, kBob)->IsReviveStarted);
    EXPECT_THAT(match.Scores(kCleo).scores, IsEmpty());

    // A hit above any weapon's is cut to the largest one, and what a player deals in its own name counts.
    game::vx_PlayerDamageManager* atAlice = match.Damage(kAlice, kBob);
    // Sent directly and not through CallOnBob, whose wait is longer, so that the dying Bob is
    // still there to be read.
    match.In(kCleo, [&] {
        return match.Player(kCleo, kBob)
            ->View()
            ->RPC("SyncDamage", relay::RpcTarget::AllBuffered, 100000, std::string("Cleo"), std::string("AK47"), from,
                  false, true, false);
    });
    match.RunFor(0.2);
    EXPECT_TRUE(match.Damage(kBob, kBob)->dead);
    // Alice's copy does not stop at zero, so it shows the cut from 100000 to 500: 100 - 500 =
    // -400. The owner's copy ends at 0 on a death and would hide it.
    EXPECT_FLOAT_EQ(atAlice->health, 100 - 500);
}

TEST_F(Damage, TheOwnersHeadsUpShowsHealthAndTheKnockedState) {
    // Asked for in Bob's turn, because the clients share one process and the instance has to be
    // his.
    game::vx_UIReferences& ui = *match.In(kBob, [] { return game::MatchReferences::Instance()->UIReferences.Get(); });
    engine::GameObject& barHolder = ui.HealthBar->GetTransform().Parent()->GetGameObject();
    match.Hit(kAlice, kBob, 45);
    match.RunFor(0.3);
    EXPECT_FLOAT_EQ(ui.HealthBar->FillAmount(), 0.55f);
    match.SetHealth(kBob, 10);
    match.RunFor(0.3);
    match.Hit(kAlice, kBob, 20);
    match.RunFor(0.3);
    ASSERT_TRUE(match.Damage(kBob, kBob)->Knocked);
    EXPECT_FALSE(barHolder.ActiveSelf());
    EXPECT_TRUE(ui.KnockedPanel->ActiveSelf());
    // This panel is judged by its alpha, 0 while knocked and 1 after the revive, whereas the bar's
    // parent and the knocked panel are switched on and off.
    EXPECT_FLOAT_EQ(ui.Normal_Panel->Alpha(), 0);
    game::vx_PlayerDamageManager* atCleo = match.Damage(kCleo, kBob);
    match.In(kCleo, [&] {
        atCleo->RevivePlayer(50);
        return 0;
    });
    match.RunFor(0.3);
    EXPECT_TRUE(barHolder.ActiveSelf());
    EXPECT_FALSE(ui.KnockedPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(ui.Normal_Panel->Alpha(), 1);
    EXPECT_FLOAT_EQ(ui.HealthBar->FillAmount(), 0.5f);
}

TEST_F(Damage, RepeatingDamageKeepsOneTimerPerSource) {
    game::vx_PlayerDamageManager* own = match.Damage(kBob, kBob);
    game::vx_OnDamageInfo zone;
    zone.mDamage = 5;
    zone.mFrom = "Bob";
    zone.mWeapon = "Toxic";
    auto [first, second] = match.In(kBob, [&] {
        // The two transforms tell the timers apart, so they belong to different objects.
        engine::GameObject& a = match.World(kBob).CreateGameObject("ZoneA");
        engine::GameObject& b = match.World(kBob).CreateGameObject("ZoneB");
        return std::pair(&a.GetTransform(), &b.GetTransform());
    });
    auto start = [&](engine::Component& source) {
        match.In(kBob, [&] {
            own->DoRepeatingDamage(1, zone, source);
            return 0;
        });
    };
    start(*first);
    start(*second);
    start(*second);  // entering the same zone again keeps one timer for it
    match.RunFor(2.5);
    // The ticks come at about 0, 1 and 2 seconds, so 2.5 seconds hold three: 100 - 30 = 70. A
    // second timer for ZoneB would cost 15 more and leave 55.
    EXPECT_FLOAT_EQ(own->health, 100 - 2 * 3 * 5) << "two zones, three ticks each";
    match.In(kBob, [&] {
        own->CancelRepeatingDamage(*first);
        return 0;
    });
    match.RunFor(2.0);
    // Up to 4.5 seconds ZoneB ticks twice more, at about 3 and 4, which leaves 60.
    EXPECT_FLOAT_EQ(own->health, 70 - 2 * 5) << "leaving one zone leaves the other's damage";
    match.In(kBob, [&] {
        own->CancelRepeatingDamage();
        return 0;
    });
    match.RunFor(2.0);
    EXPECT_FLOAT_EQ(own->health, 60);
    EXPECT_FLOAT_EQ(match.Damage(kAlice, kBob)->health, 60) << "every tick reached the other clients";
}

// Bob and Cleo on the same side, in hard-core and in the plain team match.
class FriendlyFire : public ::testing::TestWithParam<game::GameMode> {};

TEST_P(FriendlyFire, CostsTheShooterOnlyInHardCore) {
    // Built here and not in the fixture, since the mode comes from the test's parameter.
    PlayerMatch match({.gameMode = GetParam()});
    ASSERT_TRUE(match.Start()) << match.Harness().Trace();
    bool hardCore = GetParam() == game::GameMode::HCTDM;
    match.Hit(kCleo, kBob, 30);
    match.RunFor(0.3);
    EXPECT_FLOAT_EQ(match.Damage(kBob, kBob)->health, hardCore ? 70 : 100);
    game::vx_PlayerDamageManager* own = match.Damage(kBob, kBob);
    // The headshot rules out a knock-down: in hard-core 70 - 80 falls below zero and kills at
    // once, in the plain team match the hit changes nothing.
    match.Hit(kCleo, kBob, 80, true);
    match.RunFor(0.2);
    EXPECT_EQ(own->dead, hardCore);
    if (hardCore) {
        // Both hits cost Cleo 5, and the second, which kills, another 100.
        EXPECT_THAT(match.Scores(kCleo).scores,
                    ElementsAre("Friendly Fire -5 - 0", "Friendly Fire -5 - 0", "Friendly Fire -100 - 0"));
    } else {
        EXPECT_THAT(match.Scores(kCleo).scores, IsEmpty());
    }
    // An enemy's hit always counts.
    if (!hardCore) {
        match.Hit(kAlice, kBob, 30);
        match.RunFor(0.3);
        EXPECT_FLOAT_EQ(match.Damage(kBob, kBob)->health, 70);
        EXPECT_FLOAT_EQ(match.Damage(kCleo, kBob)->health, 100) << "a team-mate's copy takes no damage calls";
    }
}

// Googletest builds the test names from the lambda's result, so the modes' names have to differ
// from each other.
INSTANTIATE_TEST_SUITE_P(Modes, FriendlyFire, ::testing::Values(game::GameMode::HCTDM, game::GameMode::TDM),
                         [](const auto& info) { return engine::EnumToName(info.param); });

}  // namespace
