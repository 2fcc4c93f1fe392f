/*
 * Plays whole matches in which client worlds talk through the embedded services, and judges them
 * by the text of the harness trace. RunMatch builds a fresh harness from a seed, meets three
 * worlds in a room, lets them call and stream, has one leave and returns the trace; a setup
 * failure comes back as text as well. The first test compares such traces for equal and different
 * seeds, then looks for landmark lines in them. The second takes signing in and connecting as
 * separate steps, since each can be refused on its own.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "NetHarness.h"
#include "backend/client/Gateway.h"
#include "engine/core/Registration.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkViewComponent.h"

namespace {

// On every world: writes down each remote call it takes and streams a counter from its owner.
class Echo : public engine::net::NetworkBehaviour {
public:
    // On the owning world this is the running count; on the other copies it is the last value read
    // from the stream.
    int counter = 0;

    template <class M>
    static void Methods(M& m) {
        // The name is what RPC is called with in RunMatch, so the two strings have to stay equal.
        m("Shout", &Echo::Shout);
    }
    void Shout(std::string what, const engine::net::MessageInfo& info) {
        GetWorld().Log().Info(fmt::format("heard {} from #{} at {:.3f}", what, info.senderActor, info.serverTime));
    }
    void Update() override {
        // Copies leave the counter alone, so the value they log is one that came over the link and
        // not one they counted themselves.
        if (IsMine()) {
            ++counter;
        }
    }
    void OnNetworkSerializeView(engine::net::NetworkStream& stream, const engine::net::MessageInfo& info) override {
        // One call serves both directions, writing on the owner and reading on a copy. It runs
        // before the log line so that the line shows the value just read, and IsReading keeps the
        // owner from logging its own writes.
        if (stream.Serialize(counter) && stream.IsReading()) {
            GetWorld().Log().Info(fmt::format("counter {} at {:.3f}", counter, info.serverTime));
        }
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Echo, "test.Echo", 0);

namespace {

// Three worlds on a lossy, jittery link: they meet, call, stream and one of them leaves.
std::string RunMatch(std::uint64_t seed) {
    // The link has 30 ms latency, 20 ms jitter and a loss of 0.2, so the run depends on the seed.
    // The assets path keeps the game's catalogue and reserved names out of the result.
    harness::NetHarness h({.seed = seed, .link = {0.03, 0.02, 0.2}, .assetsRoot = "/nonexistent"});
    std::vector<engine::World*> worlds;
    for (const char* name : {"Alice", "Bob", "Cleo"}) {
        engine::World& w = h.AddClient(name);
        engine::GameObject& go = w.CreateGameObject("Net");
        go.AddComponent<engine::net::NetworkViewComponent>();
        go.AddComponent<Echo>();
        if (!h.SignInAndConnect(w, name)) {
            return "not connected: " + h.Trace();
        }
        worlds.push_back(&w);
    }
    for (engine::World* w : worlds) {
        auto* view = w->Find("Net")->GetComponent<engine::net::NetworkViewComponent>();
        // The same view id, 5, in all three worlds ties their separately created objects together
        // as copies of one view.
        h.Net(*w).Relay().RegisterSceneView(*view, 5);
    }
    // The order fixes the actor numbers: Alice creates the room and is #1, Bob is #2 and Cleo #3.
    // The trace lines expected below name these numbers.
    if (!h.CreateRoom(*worlds[0], "Room") || !h.JoinRoom(*worlds[1], "Room") || !h.JoinRoom(*worlds[2], "Room")) {
        return "no room: " + h.Trace();
    }
    for (int round = 0; round < 3; ++round) {
        for (engine::World* w : worlds) {
            w->Find("Net")->GetComponent<engine::net::NetworkViewComponent>()->RPC(
                "Shout", relay::RpcTarget::AllViaServer, fmt::format("{}-{}", w->Options().name, round));
        }
        h.RunFor(0.5);
    }
    // Alice is the master client when she leaves, so this one step yields both her departure and
    // the switch to Bob. The second that follows gives both time to cross the lossy link.
    h.Net(*worlds[0]).Relay().LeaveRoom();
    h.RunFor(1.0);
    // Noted last, so that two runs also have to agree on the virtual time at which they ended.
    h.Note(fmt::format("end at {:.3f}", h.Services().Now()));
    return h.Trace();
}

TEST(NetHarness, OneSeedGivesOneRunToTheByteOfTheTrace) {
    const std::string first = RunMatch(21);
    EXPECT_EQ(first, RunMatch(21));
    // The trace holds the whole story, so the comparison says something.
    for (const char* expected :
         {"Alice info: Relay: connected as 'Alice' in region eu", "Cleo info: Relay: in room 'Room' as #03 'Cleo'",
          "Bob info: heard Cleo-2 from #3", "Cleo info: counter ", "Bob info: Relay: #01 'Alice' left the room",
          "Cleo info: Relay: #02 'Bob' is the master client", "test: end at"}) {
        EXPECT_NE(first.find(expected), std::string::npos) << expected << "\n" << first.substr(0, 3000);
    }
    EXPECT_NE(first, RunMatch(22)) << "another seed loses other packets";
}

TEST(NetHarness, SignInKeepsOneDeviceAccountPerWorldAndRefusesANameInUse) {
    harness::NetHarness h({.seed = 9, .assetsRoot = "/nonexistent"});
    engine::World& a = h.AddClient("a");
    engine::World& b = h.AddClient("b");
    ASSERT_TRUE(h.SignIn(a, "Alice"));
    const std::string account = h.Net(a).Backend().AccountId();
    ASSERT_TRUE(h.SignIn(a, "Alice")) << "the same device again";
    EXPECT_EQ(h.Net(a).Backend().AccountId(), account);
    // The call fails over the name alone: b's session stays open, which is what the Connect below
    // relies on.
    EXPECT_FALSE(h.SignIn(b, "alice")) << "display names are unique regardless of case";
    EXPECT_NE(h.Trace().find("b not signed in as alice"), std::string::npos) << h.Trace();
    EXPECT_FALSE(h.Connect(b)) << "b has a session but no name, so the relay refuses it";
    EXPECT_NE(h.Trace().find("b not connected: The account has no display name yet."), std::string::npos) << h.Trace();
}

}  // namespace
