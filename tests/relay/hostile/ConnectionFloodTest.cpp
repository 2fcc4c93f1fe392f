// Floods of connections at a relay on real ENet, from one loopback address (127.0.0.2), while honest players
// connect from 127.0.0.1. Each wait is bounded; everything goes to loopback only.
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "relay/client/RelayClient.h"
#include "relay/server/RelayServer.h"
#include "relay/transport/EnetTransport.h"
#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;
using namespace std::chrono_literals;

namespace {

constexpr const char* kFloodAddress = "127.0.0.2";

// A relay over UDP with the honest players' tickets, serviced from the test's own loop.
struct UdpRelay {
    explicit UdpRelay(ServerSettings settings = {}, EnetSettings enet = {})
        : transport(0, enet), server(settings, transport, verifier, clock) {
        spdlog::set_level(spdlog::level::warn);
    }
    ~UdpRelay() { spdlog::set_level(spdlog::level::info); }

    TestClient& Player(const std::string& name) {
        verifier.SetDisplayName("ticket-" + name, name);
        players.push_back(std::make_unique<TestClient>(EnetClientFactory("127.0.0.1", transport.Port()), clock));
        players.back()->client.Connect("ticket-" + name);
        return *players.back();
    }
    // Services the server and the players (and `also`) until `done` holds or the time is up.
    template <class Done, class Also>
    bool PumpUntil(Done done, Also also, std::chrono::milliseconds timeout = 10s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            server.Service();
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
    template <class Done>
    bool PumpUntil(Done done) {
        return PumpUntil(done, [] {});
    }

    SteadyClock clock;
    TableTicketVerifier verifier;
    EnetServerTransport transport;
    RelayServer server;
    std::vector<std::unique_ptr<TestClient>> players;
};

struct HostDeleter {
    void operator()(ENetHost* host) const { enet_host_destroy(host); }
};
using Host = std::unique_ptr<ENetHost, HostDeleter>;

// A host of `peers` connections on the flooding address.
Host HostOnFloodAddress(size_t peers) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, kFloodAddress);
    Host host(enet_host_create(&address, peers, 2, 0, 0));
    if (!host) {
        ADD_FAILURE() << "cannot bind " << kFloodAddress;
    }
    return host;
}

class ConnectionFlood : public ::testing::Test {
protected:
    ConnectionFlood() {
        enet_address_set_host_ip(&server, "127.0.0.1");
        server.port = relay.transport.Port();
    }
    // Two honest players from the other address meet in a room and one hears the other.
    void HonestPlayersPlay(const std::function<void()>& duringTheFlood) {
        TestClient& alice = relay.Player("alice");
        TestClient& bob = relay.Player("bob");
        ASSERT_TRUE(relay.PumpUntil(
            [&] { return alice.client.IsConnectedAndReady() && bob.client.IsConnectedAndReady(); }, duringTheFlood))
            << "honest players connect while the flood holds its slots";
        alice.client.CreateRoom("match", {});
        ASSERT_TRUE(relay.PumpUntil([&] { return alice.client.InRoom(); }, duringTheFlood));
        bob.client.JoinRoom("match");
        ASSERT_TRUE(relay.PumpUntil([&] { return bob.client.InRoom(); }, duringTheFlood));
        alice.client.RaiseEvent(1, Value("go"));
        EXPECT_TRUE(relay.PumpUntil([&] { return !bob.log.With("event 1").empty(); }, duringTheFlood));
    }

    const EnetSettings limits;
    UdpRelay relay;
    ENetAddress server{};
};

}  // namespace

TEST_F(ConnectionFlood, HalfOpenConnectionsFromOneAddressLeaveRoomForOthers) {
    // More connection requests than the server has slots, whose handshakes are never finished: the flooding
    // hosts send them and never read the answers.
    const size_t halfOpen = ServerSettings{}.maxPeers + 200;
    const size_t perHost = 2100;
    std::vector<Host> flooders;
    for (size_t sent = 0; sent < halfOpen;) {
        if (sent % perHost == 0) {
            flooders.push_back(HostOnFloodAddress(perHost));
            ASSERT_TRUE(flooders.back());
        }
        for (int i = 0; i < 50 && sent < halfOpen; ++i, ++sent) {
            enet_host_connect(flooders.back().get(), &server, 2, 0);
        }
        enet_host_flush(flooders.back().get());
        relay.server.Service();
    }
    HonestPlayersPlay([] {});
    EXPECT_LE(relay.transport.SlotsInUse(), limits.maxPendingPerAddress + 2);
    EXPECT_GT(relay.transport.RefusedConnectRequests(), halfOpen / 2);
}

TEST_F(ConnectionFlood, FinishedConnectionsFromOneAddressStopAtItsLimit) {
    const size_t attempts = 2 * limits.maxConnectionsPerAddress;
    Host connector = HostOnFloodAddress(attempts);
    ASSERT_TRUE(connector);
    for (size_t i = 0; i < attempts; ++i) {
        enet_host_connect(connector.get(), &server, 2, 0);
    }
    size_t connected = 0;
    auto serviceConnector = [&] {
        ENetEvent e;
        while (enet_host_service(connector.get(), &e, 0) > 0) {
            connected += e.type == ENET_EVENT_TYPE_CONNECT;
        }
    };
    HonestPlayersPlay(serviceConnector);
    // The refused ones keep asking, as a flooder would.
    relay.PumpUntil([] { return false; }, serviceConnector, 2s);
    EXPECT_GT(connected, 0u);
    EXPECT_LE(connected, limits.maxConnectionsPerAddress);
    EXPECT_LE(relay.transport.SlotsInUse(), limits.maxConnectionsPerAddress + 2);
    EXPECT_GT(relay.transport.RefusedConnectRequests(), 0u);
}

TEST(FullServer, SaysSoInsteadOfLettingTheConnectionTimeOut) {
    ServerSettings settings;
    settings.maxPeers = 2;
    EnetSettings enet;
    enet.maxPeers = settings.maxPeers;
    UdpRelay relay(settings, enet);
    TestClient& first = relay.Player("first");
    TestClient& second = relay.Player("second");
    ASSERT_TRUE(relay.PumpUntil([&] { return first.client.IsConnected() && second.client.IsConnected(); }));
    TestClient& third = relay.Player("third");
    ASSERT_TRUE(relay.PumpUntil([&] { return third.client.State() == ClientState::Disconnected; }, [] {}, 5s));
    EXPECT_EQ(third.client.LastDisconnectCause(), DisconnectCause::ServerFull);
    EXPECT_EQ(third.client.LastErrorMessage(), "The server is full.");
}
