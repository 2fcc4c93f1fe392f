/*
 * Checks the event hub through which game code raises events and listens to them. Lists of
 * listeners belong to a world, and the hub uses the world whose scope is open, so a scope is
 * needed before subscribing or raising. A small component turns each call it hears into a line of
 * text in a vector owned by the test. Comparing the whole vector then checks the arguments, the
 * order and the number of calls together.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "GameTestWorld.h"
#include "engine/core/Component.h"
#include "game/core/vx_EventHandler.h"

using namespace game;

namespace {

// Writes each call it hears as one line.
struct Ear : engine::Component {
    // Borrowed from the test and null until set. Note writes through it without checking, so it
    // has to be set before the first event arrives.
    std::vector<std::string>* heard = nullptr;
    std::string name;

    void Note(const std::string& line) { heard->push_back(name + " " + line); }
    void KillFeed(const std::string& kl, const std::string& kd, const std::string& hw, const std::string& team) {
        Note(fmt::format("feed {}|{}|{}|{}", kl, kd, hw, team));
    }
    void PickUp(std::int32_t amount) { Note(fmt::format("pickup {}", amount)); }
    void KitAmmo(std::int32_t clips) { Note(fmt::format("ammo {}", clips)); }
    // fmt writes a bool as a word, so a head shot comes out as "kill HeadShot 25 true 2".
    void Kill(const std::string& type, std::int32_t amount, bool isKill, std::int32_t killType) {
        Note(fmt::format("kill {} {} {} {}", type, amount, isKill, killType));
    }
    void RoundEnd() { Note("round end"); }
    void SmallImpact() { Note("small impact"); }
    void Damage(const vx_OnDamageInfo&) { Note("damage"); }
    void Death() { Note("death"); }
    void Spawn() { Note("spawn"); }
    void Shake() { Note("shake"); }
    void Scan() { Note("scan"); }
    void JoinTeam() { Note("join team"); }
    void ChangeWeapon(std::int32_t id) { Note(fmt::format("weapon {}", id)); }
    void Gadget(std::int32_t id, bool active) { Note(fmt::format("gadget {} {}", id, active)); }
    // Writes whether the actor is null, not the pointer itself, so the first "true" means that no
    // actor was passed. The team is written as its number, 2 for Recon.
    void Actors(PlayerManager* actor, bool spawning, Team owner) {
        Note(fmt::format("actors {} {} {}", actor == nullptr, spawning, static_cast<int>(owner)));
    }

    // Subscribes every handler above to its event, so a raise that reaches a wrong or second event
    // shows up as a wrong or extra line.
    void ListenToAll() {
        vx_EventHandler::OnKillFeed() += Slot(&Ear::KillFeed);
        vx_EventHandler::OnPickUp() += Slot(&Ear::PickUp);
        vx_EventHandler::OnKitAmmo() += Slot(&Ear::KitAmmo);
        vx_EventHandler::OnKill() += Slot(&Ear::Kill);
        vx_EventHandler::OnRoundEnd() += Slot(&Ear::RoundEnd);
        vx_EventHandler::OnSmallImpact() += Slot(&Ear::SmallImpact);
        vx_EventHandler::OnDamage() += Slot(&Ear::Damage);
        vx_EventHandler::OnLocalPlayerDeath() += Slot(&Ear::Death);
        vx_EventHandler::OnLocalPlayerSpawn() += Slot(&Ear::Spawn);
        vx_EventHandler::OnLocalPlayerShake() += Slot(&Ear::Shake);
        vx_EventHandler::OnCCTVScan() += Slot(&Ear::Scan);
        vx_EventHandler::OnJoinTeam() += Slot(&Ear::JoinTeam);
        vx_EventHandler::OnChangeWeapon() += Slot(&Ear::ChangeWeapon);
        vx_EventHandler::OnGadgetActive() += Slot(&Ear::Gadget);
        vx_EventHandler::RemoteActorsChange() += Slot(&Ear::Actors);
    }
};

struct Hub : testing::Test {
    // The name is used twice, for the object and as the prefix of each line. The ear is fully set
    // up here, before a test subscribes it.
    Ear& MakeEar(const std::string& name) {
        Ear& ear = world.CreateGameObject(name).AddComponent<Ear>();
        ear.heard = &heard;
        ear.name = name;
        return ear;
    }
    engine::World world{gametest::QuietWorld("/nonexistent")};
    // Declared after the world it makes current, so it is closed before that world is destroyed.
    engine::World::Scope scope{world};
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(Hub, EachRaiseReachesItsOwnEventWithItsArgumentsInOrder) {
    MakeEar("a").ListenToAll();
    struct Case {
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*raise)();
        const char* heard;
    };
    // Each expected line starts with the ear's name. The shorter form of OnKillEvent leaves out
    // the last two arguments, and the listener then gets false and 0.
    const Case cases[] = {
        {[] { vx_EventHandler::KillEvent("killer", "victim", "AR15", "Delta"); }, "a feed killer|victim|AR15|Delta"},
        {[] { vx_EventHandler::PickUpEvent(3); }, "a pickup 3"},
        {[] { vx_EventHandler::OnAmmo(2); }, "a ammo 2"},
        {[] { vx_EventHandler::OnKillEvent("HeadShot", 25, true, 2); }, "a kill HeadShot 25 true 2"},
        {[] { vx_EventHandler::OnKillEvent("Spotted", 5); }, "a kill Spotted 5 false 0"},
        {[] { vx_EventHandler::OnRoundEndEvent(); }, "a round end"},
        {[] { vx_EventHandler::OnSmallImpactEvent(); }, "a small impact"},
        {[] { vx_EventHandler::PlayerLocalDeathEvent(); }, "a death"},
        {[] { vx_EventHandler::PlayerLocalSpawnEvent(); }, "a spawn"},
        {[] { vx_EventHandler::PlayerLocalShakeEvent(); }, "a shake"},
        {[] { vx_EventHandler::CCTVScanEvent(); }, "a scan"},
        {[] { vx_EventHandler::OnJoinTeamEvent(); }, "a join team"},
        {[] { vx_EventHandler::ChangeWeaponEvent(7); }, "a weapon 7"},
        {[] { vx_EventHandler::GadgetActiveEvent(6, true); }, "a gadget 6 true"},
        {[] { vx_EventHandler::OnRemoteActorChange(nullptr, false, Team::Recon); }, "a actors true false 2"},
    };
    for (const Case& c : cases) {
        // Without this, lines from earlier cases would stay in the vector and the comparison with
        // a single line would fail.
        heard.clear();
        c.raise();
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
    }
}

TEST_F(Hub, SubscriptionOrderDuplicatesAndRemovalOfTheLast) {
    Ear& a = MakeEar("a");
    Ear& b = MakeEar("b");
    // Raising an event that has no listeners is allowed and does nothing.
    vx_EventHandler::OnKillEvent("nobody listens", 1);
    vx_EventHandler::OnRoundEndEvent();
    EXPECT_TRUE(heard.empty());

    vx_EventHandler::OnJoinTeam() += a.Slot(&Ear::JoinTeam);
    vx_EventHandler::OnJoinTeam() += b.Slot(&Ear::JoinTeam);
    // Adding the same slot again is not ignored: a is kept twice and called twice, in its two
    // places around b.
    vx_EventHandler::OnJoinTeam() += a.Slot(&Ear::JoinTeam);
    vx_EventHandler::OnJoinTeamEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"a join team", "b join team", "a join team"}));

    heard.clear();
    // The slot is built anew here, so it is matched by its component and method. Removal takes the
    // last match: a, b, a becomes a, b, where taking the first would have left b, a.
    vx_EventHandler::OnJoinTeam() -= a.Slot(&Ear::JoinTeam);
    vx_EventHandler::OnJoinTeamEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"a join team", "b join team"})) << "one removal leaves one of a";

    heard.clear();
    vx_EventHandler::OnJoinTeam() -= b.Slot(&Ear::JoinTeam);
    vx_EventHandler::OnJoinTeam() -= b.Slot(&Ear::JoinTeam);  // none left: nothing happens
    vx_EventHandler::OnJoinTeamEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"a join team"}));
}

TEST_F(Hub, AListenerLeavingDuringARaiseIsStillCalledInIt) {
    Ear& a = MakeEar("a");
    Ear& b = MakeEar("b");
    // Runs in the middle of a raise and takes b off the list that is being called.
    auto leave = [&] { vx_EventHandler::OnCCTVScan() -= b.Slot(&Ear::Scan); };
    // Added first, so that b is removed before its turn comes. The first raise still calls b,
    // because it goes through the listeners present when it began; the second no longer finds it.
    vx_EventHandler::OnCCTVScan() += vx_EventHandler::CCTVScan::ListenerType(&leave, leave);
    vx_EventHandler::OnCCTVScan() += b.Slot(&Ear::Scan);
    vx_EventHandler::OnCCTVScan() += a.Slot(&Ear::Scan);
    vx_EventHandler::CCTVScanEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"b scan", "a scan"}));
    heard.clear();
    vx_EventHandler::CCTVScanEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"a scan"}));
}

TEST(HubWorlds, EachWorldHasItsOwnLists) {
    std::vector<std::string> heard;
    engine::World first{gametest::QuietWorld("/nonexistent", "first")};
    engine::World second{gametest::QuietWorld("/nonexistent", "second")};
    {
        engine::World::Scope scope(first);
        Ear& ear = first.CreateGameObject("ear").AddComponent<Ear>();
        ear.heard = &heard;
        ear.name = "first";
        vx_EventHandler::OnLocalPlayerDeath() += ear.Slot(&Ear::Death);
    }
    {
        // The only ear listens in the first world, so a raise with the second world current must
        // reach nobody.
        engine::World::Scope scope(second);
        vx_EventHandler::PlayerLocalDeathEvent();
    }
    EXPECT_TRUE(heard.empty());
    {
        // The earlier scope on this world has closed and the subscription is still there: it lives
        // as long as the world's lists, not the scope.
        engine::World::Scope scope(first);
        vx_EventHandler::PlayerLocalDeathEvent();
    }
    EXPECT_EQ(heard, std::vector<std::string>{"first death"});
}
