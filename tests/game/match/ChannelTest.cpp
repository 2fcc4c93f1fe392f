// The custom event channel: its five send forms reach exactly their receivers, the room keeps the buffered ones
// for joiners, and kick and ban act only when the server's stamp names the master client or verified staff.
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NetHarness.h"
#include "backend/client/Gateway.h"
#include "backend/core/Backend.h"
#include "backend/core/Service.h"
#include "engine/core/World.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_NetworkGame.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Every custom event a client receives, as (code, "n").
class EventLog final : public relay::RelayListener {
public:
    void OnEvent(std::uint8_t code, const relay::Value& content, const relay::MessageInfo&) override {
        const relay::Table* table = content.As<relay::Table>();
        auto n = table ? table->find("n") : relay::Table::const_iterator{};
        const std::int32_t* number = table && n != table->end() ? n->second.As<std::int32_t>() : nullptr;
        received.emplace_back(code, number ? *number : -1);
    }
    std::vector<std::pair<int, int>> received;
};

class Channel : public ::testing::Test {
protected:
    // One world per name: signed in, connected, with the channel object; the first creates the room.
    void SetUp() override {
        for (const char* name : {"Alice", "Bob", "Cleo"}) {
            ASSERT_NO_FATAL_FAILURE(AddPlayer(name));
        }
        ASSERT_TRUE(h.CreateRoom(*worlds[0], "Room 1")) << h.Trace();
        for (std::size_t i = 1; i < worlds.size(); ++i) {
            ASSERT_TRUE(h.JoinRoom(*worlds[i], "Room 1")) << h.Trace();
        }
        h.Step(2);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < worlds.size(); ++i) {
            Relay(i).RemoveListener(*logs[i]);
        }
    }
    // `staff`: the name is a reserved staff name, which only the operator can give an account.
    void AddPlayer(const std::string& name, bool staff = false) {
        engine::World& world = h.AddClient(name);
        {
            engine::World::Scope scope(world);
            engine::GameObject& object = world.CreateGameObject("NetworkManager");
            object.AddComponent<game::vx_NetworkGame>();
            object.AddComponent<game::vx_NetworkCallbacks>();
        }
        if (staff) {
            ASSERT_TRUE(h.SignIn(world, name + "Account")) << h.Trace();
            const std::string& account = harness::NetHarness::Net(world).Backend().AccountId();
            ASSERT_TRUE(h.Services().GetBackend().GetService().Accounts().GrantDisplayName(account, name).Ok());
            ASSERT_TRUE(h.SignIn(world, name)) << h.Trace();
            ASSERT_TRUE(h.Connect(world)) << h.Trace();
        } else {
            ASSERT_TRUE(h.SignInAndConnect(world, name)) << h.Trace();
        }
        worlds.push_back(&world);
        logs.push_back(std::make_unique<EventLog>());
        Relay(worlds.size() - 1).AddListener(*logs.back());
    }
    relay::RelayClient& Relay(std::size_t i) { return harness::NetHarness::Net(*worlds[i]).Relay(); }
    game::vx_NetworkGame& ChannelOf(std::size_t i) {
        engine::World::Scope scope(*worlds[i]);
        return *game::vx_NetworkGame::Instance();
    }
    const relay::Player& PlayerOf(std::size_t i) { return *Relay(0).FindPlayer(Relay(i).LocalActor()); }
    // The "n" of every event of `code` world i received, in order.
    std::vector<int> Numbers(std::size_t i, int code) {
        std::vector<int> out;
        for (auto [c, n] : logs[i]->received) {
            if (c == code) {
                out.push_back(n);
            }
        }
        return out;
    }
    static relay::Table Numbered(int n, int mt = 7) {
        return {{"mt", relay::Value(std::int32_t{mt})}, {"n", relay::Value(std::int32_t{n})}};
    }

    harness::NetHarness h{{.seed = 11}};
    std::vector<engine::World*> worlds;
    std::vector<std::unique_ptr<EventLog>> logs;
};

TEST_F(Channel, EachSendFormReachesExactlyItsReceiversAndJoinersGetTheKeptOnesOnly) {
    constexpr int kCode = 120;  // a code no channel handles: the relay's delivery alone is seen
    game::vx_NetworkGame& bob = ChannelOf(1);
    {
        engine::World::Scope scope(*worlds[1]);
        bob.SendDataOverNetwork(kCode, Numbered(1));
        bob.SendDataOverNetworkOthers(kCode, Numbered(2));
        bob.SendDataOverNetworkToPlayer(kCode, Numbered(3), PlayerOf(2));
        bob.SendDataOverNetworkBuffered(kCode, Numbered(4, 1));
        bob.SendDataOverNetworkBuffered(kCode, Numbered(5, 2));
        bob.SendDataOverNetworkBuffered(kCode, Numbered(6, 1));
    }
    h.RunFor(0.5);
    {
        // The filter removes every kept event of the code that holds its keys: both "mt" 1 entries.
        engine::World::Scope scope(*worlds[1]);
        bob.RemoveDataOverNetworkBuffered(kCode, {{"mt", relay::Value(std::int32_t{1})}});
    }
    h.RunFor(0.5);

    EXPECT_THAT(Numbers(0, kCode), ElementsAre(1, 2, 4, 5, 6)) << "Alice";
    EXPECT_THAT(Numbers(1, kCode), ElementsAre(1, 4, 5, 6)) << "Bob hears his own 'all' sends, not the others";
    EXPECT_THAT(Numbers(2, kCode), ElementsAre(1, 2, 3, 4, 5, 6)) << "Cleo, the one target";

    // Bob leaves: what the room keeps outlives its sender.
    Relay(1).LeaveRoom();
    h.RunFor(0.5);
    ASSERT_NO_FATAL_FAILURE(AddPlayer("Dana"));
    ASSERT_TRUE(h.JoinRoom(*worlds[3], "Room 1")) << h.Trace();
    h.RunFor(0.5);
    EXPECT_THAT(Numbers(3, kCode), ElementsAre(5)) << "a joiner gets the kept events that were not removed";
}

TEST_F(Channel, KickAndBanActOnlyFromTheStampedMasterOrVerifiedStaff) {
    struct Case {
        const char* sender;  // who sends the kick to Cleo
        bool master;
        bool kicked;
    };
    // Alice created the room and is its master; Bob is nobody; a staff member of the settings' staff table
    // (a MOD) is trusted without being master.
    ASSERT_NO_FATAL_FAILURE(AddPlayer("FireteamMod", true));
    ASSERT_TRUE(h.JoinRoom(*worlds[3], "Room 1")) << h.Trace();
    h.Step(2);
    for (Case c : {Case{"Bob", false, false}, Case{"FireteamMod", false, true}, Case{"Alice", true, true}}) {
        SCOPED_TRACE(c.sender);
        const std::size_t sender = c.sender == std::string("Bob") ? 1 : c.sender == std::string("Alice") ? 0 : 3;
        ASSERT_EQ(Relay(sender).IsMasterClient(), c.master);
        if (!Relay(2).InRoom()) {
            ASSERT_TRUE(h.JoinRoom(*worlds[2], "Room 1")) << h.Trace();
            ChannelOf(2).SetIsKicked(false);
        }
        {
            engine::World::Scope scope(*worlds[sender]);
            ChannelOf(sender).KickPlayer(PlayerOf(2));
        }
        h.RunFor(1.0);
        EXPECT_EQ(!Relay(2).InRoom(), c.kicked);
        EXPECT_EQ(ChannelOf(2).IsKicked(), c.kicked);
        EXPECT_FALSE(worlds[2]->QuitRequested()) << "a kick never quits";
    }

    // A forged ban, from a sender that is neither master nor staff, does nothing; the master's leaves and quits.
    ASSERT_TRUE(h.JoinRoom(*worlds[2], "Room 1")) << h.Trace();
    {
        engine::World::Scope scope(*worlds[1]);
        ChannelOf(1).BanPlayer(PlayerOf(2));
    }
    h.RunFor(1.0);
    EXPECT_TRUE(Relay(2).InRoom());
    EXPECT_FALSE(worlds[2]->QuitRequested());
    {
        engine::World::Scope scope(*worlds[0]);
        ChannelOf(0).BanPlayer(PlayerOf(2));
    }
    h.RunFor(1.0);
    EXPECT_FALSE(Relay(2).InRoom());
    EXPECT_TRUE(worlds[2]->QuitRequested());
}

TEST_F(Channel, FriendRequestsAndThePartyLeader) {
    game::vx_NetworkGame& alice = ChannelOf(0);
    engine::World::Scope scope(*worlds[0]);
    alice.AddCacheFriend("Bob");
    alice.AddCacheFriend("Bob");
    alice.AddCacheFriend("bob");
    EXPECT_THAT(alice.AllMatchFriendRequest, ElementsAre("Bob", "bob")) << "exact comparison, no repeats";
    EXPECT_TRUE(alice.IsPartyLeader()) << "no party";
    alice.AllPartyMembers = {"Bob", "Alice"};
    EXPECT_FALSE(alice.IsPartyLeader());
    alice.AllPartyMembers = {"Alice", "Bob"};
    EXPECT_TRUE(alice.IsPartyLeader());
}

TEST_F(Channel, ALaterSceneCopyOfTheChannelGivesWayToTheFirst) {
    engine::World& world = *worlds[0];
    engine::World::Scope scope(world);
    game::vx_NetworkGame* first = game::vx_NetworkGame::Instance();
    engine::GameObject& copy = world.CreateGameObject("NetworkManager");
    copy.AddComponent<game::vx_NetworkGame>();
    copy.AddComponent<game::vx_NetworkCallbacks>();
    h.Step(2);
    EXPECT_EQ(game::vx_NetworkGame::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<game::vx_NetworkGame>().size(), 1u);

    // Its callbacks never doubled the world's events meanwhile.
    int entered = 0;
    game::vx_NetworkCallbacks::PlayerEnteredRoom() +=
        engine::Listener<const relay::Player&>(&entered, [&](const relay::Player&) { ++entered; });
    ASSERT_NO_FATAL_FAILURE(AddPlayer("Dana"));
    ASSERT_TRUE(h.JoinRoom(*worlds[3], "Room 1")) << h.Trace();
    h.Step(2);
    EXPECT_EQ(entered, 1);
}

}  // namespace
