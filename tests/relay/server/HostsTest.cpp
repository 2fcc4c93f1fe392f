// Several relay hosts of one process sharing one directory, on virtual time: logins spread over the hosts,
// the lobby, the room list and the friend lookup are the process's, a player whose room is on another host is
// moved there, and the limits per account hold across hosts.
#include <gtest/gtest.h>

#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

namespace {

// A connection that speaks the protocol by hand and keeps what arrives.
struct Raw {
    std::unique_ptr<ClientTransport> transport;
    std::vector<wire::ServerMessage> got;
    bool closed = false;
    void Collect() {
        TransportEvent e;
        while (transport->Poll(e)) {
            closed = closed || e.kind == TransportEvent::Kind::Disconnected;
            if (e.kind == TransportEvent::Kind::Received) {
                wire::DecodeMessages<wire::ServerMessage>(e.data, {}, [&](wire::ServerMessage&& m) {
                    got.push_back(std::move(m));
                    return true;
                });
            }
        }
    }
    template <class T>
    const T* Last() const {
        for (auto it = got.rbegin(); it != got.rend(); ++it) {
            if (auto* m = std::get_if<T>(&*it)) {
                return m;
            }
        }
        return nullptr;
    }
    void Send(const wire::ClientMessage& m) { transport->Send(wire::EncodeMessage(m), Delivery::Reliable); }
};

// Two hosts: host 0 at "relay", host 1 where a redirect to port 1 leads.
class Hosts : public ::testing::Test {
protected:
    Hosts() {
        spdlog::set_level(spdlog::level::warn);
        transports.push_back(net.Listen("relay"));
        transports.push_back(net.Listen(InProcessNetwork::HostAddress("relay", 1)));
        for (uint16_t port : {0, 1}) {
            const size_t host = directory.AddHost(port);
            servers.push_back(
                std::make_unique<RelayServer>(settings, *transports[host], verifier, net.GetClock(), &directory, host));
        }
    }

    TestClient& Player(const std::string& name, const std::string& ticket = {}) {
        verifier.SetDisplayName(ticket.empty() ? "ticket-" + name : ticket, name);
        clients.push_back(std::make_unique<TestClient>(net, LinkConditions{0.01, 0, 0}));
        clients.back()->client.Connect(ticket.empty() ? "ticket-" + name : ticket);
        Run(0.2);
        return *clients.back();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.01) {
            for (auto& s : servers) {
                s->Service();
            }
            for (auto& c : clients) {
                c->client.Service();
            }
            net.Advance(0.01);
        }
    }
    std::vector<size_t> Peers() const { return {servers[0]->PeerCount(), servers[1]->PeerCount()}; }

    static ServerSettings Settings() {
        ServerSettings s;
        s.regions = {"eu"};
        s.maxRoomsPerAccount = 1;
        return s;
    }

    const ServerSettings settings = Settings();
    InProcessNetwork net;
    TableTicketVerifier verifier;
    RelayDirectory directory{settings, net.GetClock()};
    std::vector<std::unique_ptr<ServerTransport>> transports;
    std::vector<std::unique_ptr<RelayServer>> servers;
    std::deque<std::unique_ptr<TestClient>> clients;
};

}  // namespace

TEST_F(Hosts, LoginsSpreadAndPlayersOfBothHostsMeetInOneLobbyAndRoom) {
    TestClient& alice = Player("alice");
    TestClient& bob = Player("bob");
    ASSERT_TRUE(alice.client.IsConnectedAndReady());
    ASSERT_TRUE(bob.client.IsConnectedAndReady()) << "bob signed in on the quieter host";
    EXPECT_EQ(Peers(), (std::vector<size_t>{1, 1}));
    EXPECT_EQ(bob.log.With("connected").size(), 1u) << "the move is not a second login";

    // Each makes a room on its own host; a third player in the lobby sees both.
    alice.client.CreateRoom("north", RoomOptions{});
    bob.client.CreateRoom("south", RoomOptions{});
    Run(0.2);
    TestClient& carol = Player("carol");
    carol.client.JoinLobby();
    Run(0.2);
    EXPECT_EQ(carol.client.RoomList().size(), 2u);
    EXPECT_TRUE(carol.client.RoomList().count("north") && carol.client.RoomList().count("south"));

    // Both join the room on the other host and are moved there.
    TestClient& dave = Player("dave");
    ASSERT_EQ(Peers(), (std::vector<size_t>{2, 2}));
    carol.client.JoinRoom("south");
    dave.client.JoinRoom("north");
    Run(0.3);
    ASSERT_TRUE(carol.client.InRoom());
    ASSERT_TRUE(dave.client.InRoom());
    EXPECT_EQ(carol.client.CurrentRoom()->name, "south");
    EXPECT_EQ(carol.client.CurrentRoom()->PlayerCount(), 2);
    EXPECT_EQ(dave.client.CurrentRoom()->PlayerCount(), 2);
    EXPECT_EQ(Peers(), (std::vector<size_t>{2, 2})) << "the old connections are gone";
    carol.client.RaiseEvent(3, Value("hello"));
    Run(0.1);
    EXPECT_TRUE(bob.log.Has("event 3 \"hello\" from #2"));
    EXPECT_TRUE(bob.log.Has("entered #02 'carol'"));

    // The room list tells the whole process's changes: a full room, a room gone.
    TestClient& erin = Player("erin");
    erin.client.JoinLobby();
    Run(0.1);
    alice.client.LeaveRoom();
    dave.client.LeaveRoom();
    Run(0.2);
    EXPECT_EQ(erin.client.RoomList().size(), 1u);
    EXPECT_EQ(erin.client.RoomList().at("south").playerCount, 2);

    // One friend lookup for all hosts.
    erin.client.FindFriends({"alice", "bob", "carol", "nobody"});
    Run(0.1);
    EXPECT_TRUE(
        erin.log.Has("friends alice:true:false: bob:true:true:south carol:true:true:south nobody:false:false:"));
}

TEST_F(Hosts, APlayerWhoKeepsSendingWhileMovedArrivesWithItsConnection) {
    TestClient& alice = Player("alice");
    alice.client.CreateRoom("north", RoomOptions{});
    Run(0.2);
    // bob signs in on host 1 and samples the clock every frame, also while he is moved to alice's host.
    ClientSettings eager;
    eager.pingInterval = 0.001;
    verifier.SetDisplayName("ticket-bob", "bob");
    clients.push_back(
        std::make_unique<TestClient>(net.Factory("relay", LinkConditions{0.01, 0, 0}), net.GetClock(), eager));
    TestClient& bob = *clients.back();
    bob.client.Connect("ticket-bob");
    Run(0.2);
    ASSERT_EQ(Peers(), (std::vector<size_t>{1, 1}));
    bob.client.JoinRoom("north");
    Run(0.3);
    ASSERT_TRUE(bob.client.InRoom());
    EXPECT_EQ(bob.client.CurrentRoom()->PlayerCount(), 2);
    for (const auto& server : servers) {
        EXPECT_EQ(server->Stats().unauthenticated, 0u);
    }
    bob.client.RaiseEvent(4, Value("arrived"));
    Run(0.1);
    EXPECT_TRUE(alice.log.Has("event 4 \"arrived\" from #2"));
}

TEST_F(Hosts, TheLimitsPerAccountCountEveryHost) {
    TestClient& first = Player("alice", "ticket-1");
    TestClient& bob = Player("bob");
    TestClient& carol = Player("carol");
    ASSERT_EQ(Peers(), (std::vector<size_t>{2, 1})) << "alice and carol on host 0, bob on host 1";
    first.client.CreateRoom("mine", RoomOptions{});
    Run(0.2);
    carol.client.JoinRoom("mine");
    Run(0.2);
    ASSERT_EQ(carol.client.CurrentRoom()->PlayerCount(), 2);
    // A room name is the process's, whatever host asks.
    bob.client.CreateRoom("mine", RoomOptions{});
    Run(0.1);
    EXPECT_TRUE(bob.log.Has("create failed RoomNameTaken"));

    // alice signs in again: the new session lands on host 1, and her old one on host 0 is closed.
    TestClient& second = Player("alice", "ticket-2");
    ASSERT_TRUE(second.client.IsConnectedAndReady());
    EXPECT_EQ(first.client.State(), ClientState::Disconnected);
    EXPECT_EQ(first.client.LastErrorCode(), ErrorCode::SessionReplaced);
    EXPECT_EQ(Peers(), (std::vector<size_t>{1, 2}));
    EXPECT_EQ(servers[0]->Stats().sessionsReplaced, 1u);

    // Her room on host 0 is still open with carol in it: it counts against her account on host 1.
    second.client.CreateRoom("again", RoomOptions{});
    Run(0.1);
    EXPECT_TRUE(second.log.Has("create failed TooManyRooms"));
    carol.client.LeaveRoom();
    Run(0.1);
    second.client.CreateRoom("again", RoomOptions{});
    Run(0.1);
    EXPECT_TRUE(second.client.InRoom()) << "once it closed, she may make another";
}

TEST_F(Hosts, AMoveTokenServesOnceAndAGuessedOneNever) {
    Player("alice");  // host 0 is the busier: the next login is moved
    verifier.SetDisplayName("ticket-mallory", "mallory");
    auto connect = [&](const std::string& address) {
        return Raw{net.Connect(address, LinkConditions{0.01, 0, 0}), {}, false};
    };
    auto run = [&](std::vector<Raw*> raws) {
        for (int i = 0; i < 20; ++i) {
            Run(0.01);
            for (Raw* r : raws) {
                r->Collect();
            }
        }
    };
    Raw login = connect("relay");
    run({&login});
    login.Send(wire::Authenticate{"fireteam", "1.0", "ticket-mallory", "", {}});
    run({&login});
    const wire::Redirect* redirect = login.Last<wire::Redirect>();
    ASSERT_TRUE(redirect) << "sent on to the other host";
    EXPECT_EQ(redirect->port.value, 1u);

    const std::string host1 = InProcessNetwork::HostAddress("relay", 1);
    Raw guess = connect(host1);
    Raw arrive = connect(host1);
    Raw again = connect(host1);
    run({&guess, &arrive, &again});
    guess.Send(wire::Authenticate{"fireteam", "1.0", {}, "", std::string(32, '0')});
    arrive.Send(wire::Authenticate{"fireteam", "1.0", {}, "", redirect->token});
    run({&guess, &arrive, &again});
    again.Send(wire::Authenticate{"fireteam", "1.0", {}, "", redirect->token});
    run({&guess, &arrive, &again, &login});

    ASSERT_TRUE(arrive.Last<wire::AuthResult>());
    EXPECT_EQ(arrive.Last<wire::AuthResult>()->code, ErrorCode::Ok);
    EXPECT_EQ(arrive.Last<wire::AuthResult>()->userId, "mallory") << "the name the first host verified";
    for (Raw* refused : {&guess, &again}) {
        ASSERT_TRUE(refused->Last<wire::AuthResult>());
        EXPECT_EQ(refused->Last<wire::AuthResult>()->code, ErrorCode::InvalidAuthentication);
        EXPECT_TRUE(refused->closed);
    }
    EXPECT_TRUE(login.closed) << "what was left of the first connection is closed";
    EXPECT_EQ(Peers(), (std::vector<size_t>{1, 1}));
}
