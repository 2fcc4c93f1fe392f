/*
 * Drives logins, refusals, disconnects and misbehaving peers against a server on an in-process
 * network whose clock the tests advance themselves, so a timeout costs no real waiting. A test
 * queues requests on a client or a hand-driven raw peer, runs the bed, then reads the client's
 * state, its callback log and the server's counters. Nothing is delivered until the bed runs or
 * the client is serviced, so each check belongs to the run before it. Tests that need tighter
 * limits put them in the settings before the bed is built.
 */
#include <gtest/gtest.h>

#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

TEST(Connection, TheVerifiedDisplayNameIsUserIdAndNickname) {
    Testbed bed;
    TestClient& c = bed.AddClient("alice");
    // Set before the login on purpose: the name the verifier gives for the ticket must replace it.
    c.client.SetNickname("somebody else");
    ASSERT_TRUE(c.client.Connect("ticket-alice"));
    EXPECT_EQ(c.client.State(), ClientState::Connecting);
    bed.Run(0.2);
    EXPECT_EQ(c.client.State(), ClientState::Connected);
    EXPECT_EQ(c.client.UserId(), "alice");
    EXPECT_EQ(c.client.Nickname(), "alice");
    EXPECT_EQ(c.client.Region(), "eu") << "no region asked: the server's first";
    EXPECT_EQ(c.client.Regions(), (std::vector<std::string>{"eu", "us"}));
    EXPECT_EQ(c.log.lines, (std::vector<std::string>{"connected"}));
}

TEST(Connection, RefusedLoginsNameTheirCause) {
    struct Case {
        const char* what;
        std::string appId, ticket, region;
        ErrorCode code;
    };
    // Each row has one wrong field and the rest valid, so the error code can only come from that
    // field.
    const Case cases[] = {
        {"unknown ticket", "fireteam", "forged", "", ErrorCode::InvalidAuthentication},
        {"other application", "other-game", "ticket-bob", "", ErrorCode::InvalidAppId},
        {"unknown region", "fireteam", "ticket-bob", "mars", ErrorCode::InvalidRegion},
    };
    for (const Case& c : cases) {
        Testbed bed;
        bed.verifier.SetDisplayName("ticket-bob", "bob");
        ClientSettings settings;
        settings.appId = c.appId;
        // Built by hand because the application id varies. The bed doesn't know this client, so
        // the loop below has to service it after each step.
        RelayClient client(bed.net.Factory("relay", {0.01, 0, 0}), bed.net.GetClock(), settings);
        CallbackLog log;
        client.AddListener(log);
        client.Connect(c.ticket, c.region);
        for (int i = 0; i < 30; ++i) {
            bed.Step();
            client.Service();
        }
        EXPECT_EQ(client.State(), ClientState::Disconnected) << c.what;
        EXPECT_EQ(client.LastDisconnectCause(), DisconnectCause::AuthenticationFailed) << c.what;
        EXPECT_EQ(client.LastErrorCode(), c.code) << c.what;
        // The callback text is the same for all three cases; only LastErrorCode tells them apart.
        EXPECT_EQ(log.lines, (std::vector<std::string>{"disconnected InvalidAuthentication"})) << c.what;
        EXPECT_EQ(bed.server->PeerCount(), 0u) << c.what;
    }
}

TEST(Connection, ChosenRegionIsKept) {
    Testbed bed;
    RelayClient& c = bed.Connected("alice", "us");
    EXPECT_EQ(c.Region(), "us");
}

TEST(Connection, NoServerMeansConnectFailed) {
    InProcessNetwork net;
    RelayClient client(net.Factory("nowhere"), net.GetClock());
    CallbackLog log;
    client.AddListener(log);
    client.Connect("ticket");
    net.Advance(0.1);
    client.Service();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"disconnected ExceptionOnConnect"}));
}

TEST(Connection, DisconnectByTheClientIsReportedAtTheNextService) {
    Testbed bed;
    RelayClient& c = bed.Connected("alice");
    c.Disconnect();
    // The one line is "connected", from the login.
    EXPECT_EQ(bed.Log(c).lines.size(), 1u) << "nothing is delivered outside Service";
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(c).lines.back(), "disconnected DisconnectByClientLogic");
    EXPECT_EQ(bed.server->PeerCount(), 0u);
}

TEST(HostilePeers, UnauthenticatedPeersCanOnlyAuthenticate) {
    Testbed bed;
    RelayClient& alice = bed.Connected("alice");
    // The room has to exist, or the raw peer's join would fail for want of a room and prove
    // nothing about authentication.
    bed.Meet("open room", alice, {});
    RawPeer raw(bed);
    raw.Run(0.1);
    raw.Send(wire::JoinLobby{});
    raw.Send(wire::JoinRoom{"open room", "", {}});
    raw.Send(wire::RaiseEvent{1, Value("spam"), EventReceivers::All, {}, EventCaching::AddToRoomCache});
    raw.Run(0.2);
    EXPECT_TRUE(raw.received.empty());
    EXPECT_EQ(bed.server->Stats().unauthenticated, 3u);
    EXPECT_TRUE(bed.Log(alice).With("event").empty());
    EXPECT_EQ(bed.server->RoomCount(), 1u);
}

TEST(HostilePeers, SilentPeersAreDroppedAfterTheAuthTimeout) {
    ServerSettings settings;
    settings.authTimeoutSeconds = 1;
    Testbed bed(settings);
    RawPeer raw(bed);
    // Half a second is within the limit of 1; the next run brings the total to 1.5 and passes it.
    raw.Run(0.5);
    EXPECT_EQ(bed.server->PeerCount(), 1u);
    raw.Run(1.0);
    EXPECT_EQ(bed.server->PeerCount(), 0u);
    EXPECT_TRUE(raw.closed);
    ASSERT_NE(raw.Last<wire::Disconnecting>(), nullptr);
    EXPECT_EQ(raw.Last<wire::Disconnecting>()->code, ErrorCode::AuthenticationTimeout);
}

TEST(HostilePeers, MalformedAndOversizedMessagesAreCountedThenThePeerIsDropped) {
    ServerSettings settings;
    settings.maxMalformedMessages = 3;
    settings.maxMessageBytes = 256;
    Testbed bed(settings);
    RawPeer raw(bed);
    raw.Run(0.1);
    raw.SendBytes({0xFF, 1, 2});
    raw.SendBytes({});
    // 300 bytes exceed the limit of 256, so this one counts as oversized and not as malformed as
    // well.
    raw.SendBytes(std::vector<uint8_t>(300, 0));
    raw.Run(0.1);
    EXPECT_EQ(bed.server->Stats().malformed, 2u);
    EXPECT_EQ(bed.server->Stats().oversized, 1u);
    EXPECT_EQ(bed.server->PeerCount(), 1u);
    // Three bad messages left the peer connected; this further one gets it dropped.
    raw.SendBytes({0xFE});
    raw.Run(0.1);
    EXPECT_EQ(bed.server->PeerCount(), 0u);
    EXPECT_EQ(bed.server->Stats().peersDropped, 1u);
}

TEST(HostilePeers, AFloodIsThrottledThenDropped) {
    ServerSettings settings;
    settings.messagesPerSecond = 10;
    settings.messageBurst = 5;
    settings.maxDroppedMessages = 20;
    Testbed bed(settings);
    RelayClient& alice = bed.Connected("alice");
    bed.Meet("room", alice, {});
    // Joining the room also sends messages, so the counter is compared with its value from here
    // rather than with zero.
    const uint64_t before = bed.server->Stats().rateLimited;
    for (int i = 0; i < 15; ++i) {
        alice.RaiseEvent(1, int32_t{i});
    }
    bed.Run(0.1);
    // All 15 were sent with no run between them: the burst lets 5 through and the other 10 are
    // dropped, still below the limit of 20.
    EXPECT_EQ(bed.server->Stats().rateLimited - before, 10u);
    EXPECT_EQ(bed.Log(alice).With("event").size(), 5u);
    EXPECT_TRUE(alice.InRoom());
    // In 0.1 seconds only about one message is earned back, so most of these 30 add to the 10
    // already dropped and take the total past 20.
    for (int i = 0; i < 30; ++i) {
        alice.RaiseEvent(1, int32_t{i});
    }
    bed.Run(0.2);
    EXPECT_EQ(alice.State(), ClientState::Disconnected);
    EXPECT_EQ(alice.LastDisconnectCause(), DisconnectCause::DroppedByServer);
    EXPECT_EQ(alice.LastErrorCode(), ErrorCode::RateLimited);
}

TEST(HostilePeers, TooManyPeersAreTurnedAway) {
    ServerSettings settings;
    settings.maxPeers = 1;
    Testbed bed(settings);
    bed.Connected("alice");
    TestClient& bob = bed.AddClient("bob");
    bob.client.Connect("ticket-bob");
    bed.Run(0.2);
    EXPECT_EQ(bob.client.LastDisconnectCause(), DisconnectCause::ServerFull);
    EXPECT_EQ(bob.client.LastErrorMessage(), "The server is full.");
}

TEST(Connection, AReconnectFromTheDisconnectCallbackWorks) {
    // Declared before the bed, so it is destroyed after the client that holds it as a listener. It
    // reconnects only when the client itself asked to disconnect; any other cause is just logged,
    // which keeps a failed login from retrying for ever.
    struct Reconnector : CallbackLog {
        RelayClient* client = nullptr;
        void OnDisconnected(DisconnectCause cause) override {
            CallbackLog::OnDisconnected(cause);
            if (cause == DisconnectCause::ClientRequest) {
                client->Connect("ticket-alice", "us");
            }
        }
    } reconnector;
    Testbed bed;
    RelayClient& c = bed.Connected("alice");
    reconnector.client = &c;
    c.AddListener(reconnector);
    c.Disconnect();
    EXPECT_FALSE(c.Connect("ticket-alice")) << "the end of the last connection is not reported yet";
    bed.Run(0.3);
    EXPECT_EQ(reconnector.lines, (std::vector<std::string>{"disconnected DisconnectByClientLogic", "connected"}));
    // The refused call named no region, so "us" shows that the connection came from the callback.
    EXPECT_EQ(c.Region(), "us");
}
