// The relay on two hosts, each an ENet host on a thread of its own (UdpRelay), on loopback: players signed in
// on different hosts meet in one lobby, one room list and one room, and the limits per account and per
// address count both threads. Every wait is bounded.
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "relay/server/UdpRelay.h"
#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;
using namespace std::chrono_literals;

namespace {

class HostThreads : public ::testing::Test {
protected:
    // The default argument lets TEST_F build the fixture without parameters, while a derived
    // fixture passes a smaller limit. The relay is running before a test body starts, so its ports
    // can be read there at once.
    explicit HostThreads(size_t perAddress = 32) : relay(Settings(perAddress), verifier) {
        spdlog::set_level(spdlog::level::warn);
        relay.Start();
    }
    ~HostThreads() override { spdlog::set_level(spdlog::level::info); }

    // Static, because it runs in the initializer list before any member exists. Port 0 lets the
    // system pick free ports, so nothing may assume a fixed number.
    static UdpRelaySettings Settings(size_t perAddress) {
        UdpRelaySettings s;
        s.port = 0;
        s.hosts = 2;
        s.server.regions = {"eu"};
        s.enet.maxConnectionsPerAddress = s.enet.maxPendingPerAddress = perAddress;
        return s;
    }

    // Connects to the first host's port whoever the player is, so landing on the second host is
    // the relay's doing. The name is registered before the connect that presents the ticket. If
    // the sign-in times out, a failure is recorded but the client is still returned. The reference
    // stays good as more players are added, since the vector holds pointers.
    TestClient& Player(const std::string& name, const std::string& ticket = {}) {
        const std::string t = ticket.empty() ? "ticket-" + name : ticket;
        verifier.SetDisplayName(t, name);
        players.push_back(std::make_unique<TestClient>(EnetClientFactory("127.0.0.1", relay.Ports().front()), clock));
        players.back()->client.Connect(t);
        TestClient& p = *players.back();
        EXPECT_TRUE(PumpUntil([&] { return p.client.IsConnectedAndReady(); })) << name << " signs in";
        return p;
    }
    // Services all clients on the calling thread, so none of them moves on unless a test is
    // pumping. `also` runs before `done` in each round, and the result is false once the timeout
    // has passed.
    bool PumpUntil(
        const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s,
        const std::function<void()>& also = [] {}) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            for (auto& p : players) {
                p->client.Service();
            }
            also();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // Compares the counts in host order and waits, because peers come and go on other threads: {1,
    // 2} means one on host 0 and two on host 1.
    bool HostsHold(std::vector<size_t> peers) {
        return PumpUntil([&] { return relay.PeersByHost() == peers; }, 3s);
    }

    // The order of these members matters: the relay is built from the verifier and each client
    // from the clock. Destruction runs in reverse, so the clients go first, then the relay, then
    // what they were given.
    TableTicketVerifier verifier;
    SteadyClock clock;
    UdpRelay relay;
    std::vector<std::unique_ptr<TestClient>> players;
};

class HostThreadsOfFewConnectionsPerAddress : public HostThreads {
protected:
    HostThreadsOfFewConnectionsPerAddress() : HostThreads(kPerAddress) {}
    static constexpr size_t kPerAddress = 6;
};

}  // namespace

TEST_F(HostThreads, PlayersOnEitherThreadMeetInOneLobbyAndRoom) {
    ASSERT_EQ(relay.Ports().size(), 2u);
    TestClient& alice = Player("alice");
    TestClient& bob = Player("bob");
    ASSERT_TRUE(HostsHold({1, 1})) << "bob was sent to the second thread's host";

    alice.client.CreateRoom("north", RoomOptions{});
    bob.client.CreateRoom("south", RoomOptions{});
    ASSERT_TRUE(PumpUntil([&] { return alice.client.InRoom() && bob.client.InRoom(); }));
    TestClient& carol = Player("carol");
    carol.client.JoinLobby();
    ASSERT_TRUE(PumpUntil([&] { return carol.client.RoomList().size() == 2; })) << "both hosts' rooms listed";

    // carol (host 0) joins bob's room on host 1: she is moved there and meets him.
    carol.client.JoinRoom("south");
    ASSERT_TRUE(PumpUntil([&] { return carol.client.InRoom() && bob.client.CurrentRoom()->PlayerCount() == 2; }));
    // Carol's sign-in made it two and one; her move leaves alice alone on host 0 and puts carol
    // beside bob.
    EXPECT_TRUE(HostsHold({1, 2}));
    carol.client.RaiseEvent(5, Value("over here"));
    EXPECT_TRUE(PumpUntil([&] { return bob.log.Has("event 5 \"over here\" from #2"); }));
    carol.client.FindFriends({"alice", "bob"});
    EXPECT_TRUE(PumpUntil([&] { return carol.log.Has("friends alice:true:true:north bob:true:true:south"); }));
}

// Both tickets carry the name alice, so the two sessions count as one account.
TEST_F(HostThreads, ASecondLoginOnTheOtherThreadClosesTheFirst) {
    TestClient& first = Player("alice", "ticket-1");
    ASSERT_TRUE(HostsHold({1, 0}));
    TestClient& second = Player("alice", "ticket-2");
    ASSERT_TRUE(PumpUntil([&] { return first.client.State() == ClientState::Disconnected; }));
    EXPECT_EQ(first.client.LastErrorCode(), ErrorCode::SessionReplaced);
    EXPECT_TRUE(second.client.IsConnectedAndReady());
    EXPECT_TRUE(HostsHold({0, 1})) << "the second session went to the quieter host";
    EXPECT_EQ(relay.Stats().sessionsReplaced, 1u);
}

TEST_F(HostThreadsOfFewConnectionsPerAddress, OneAddressHoldsItsShareOfBothThreadsTogether) {
    // A host on another loopback address connects to both threads' ports, far past its share.
    ENetAddress local{};
    enet_address_set_host_ip(&local, "127.0.0.2");
    // Room for 24 outgoing connections, which is what the loops below open: 12 to each of the two
    // ports.
    ENetHost* flooder = enet_host_create(&local, 4 * kPerAddress, 2, 0, 0);
    ASSERT_TRUE(flooder);
    for (uint16_t port : relay.Ports()) {
        ENetAddress server{};
        enet_address_set_host_ip(&server, "127.0.0.1");
        server.port = port;
        // Twice the share per port, so a limit kept by each thread alone would let 12 in where 6
        // are allowed.
        for (size_t i = 0; i < 2 * kPerAddress; ++i) {
            enet_host_connect(flooder, &server, 2, 0);
        }
    }
    size_t connected = 0;
    // Adds up connects and never subtracts a disconnect, so a connection that was accepted and
    // then closed still counts against the share.
    auto service = [&] {
        ENetEvent e;
        while (enet_host_service(flooder, &e, 0) > 0) {
            connected += e.type == ENET_EVENT_TYPE_CONNECT;
        }
    };
    // The condition is never true, so this pumps for the full two seconds and gives surplus
    // attempts their chance to get in.
    PumpUntil([] { return false; }, 2s, service);
    EXPECT_GT(connected, 0u);
    EXPECT_LE(connected, kPerAddress) << "counted over both threads, not per thread";
    // Players from another address are not kept out.
    TestClient& alice = Player("alice");
    EXPECT_TRUE(alice.client.IsConnectedAndReady());
    // Destroyed only now, so that alice signs in while the flooder's host still exists.
    enet_host_destroy(flooder);
}
