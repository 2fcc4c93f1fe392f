/*
 * Covers what a relay client offers beyond joining rooms: shared time, voice state, nicknames,
 * friend lookup and the pausing of incoming messages. Most tests use Testbed and step it after
 * each request; the one for a slow verifier wires up its own server and client. Results are read
 * both from the callback log and from the client's state, since the two have to agree.
 */
#include <gtest/gtest.h>

#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

TEST(Clock, ServerTimeCountsFromTheRoomsCreationAndRoundTripsAreMeasured) {
    Testbed bed(ServerSettings{}, LinkConditions{0.04, 0, 0});
    // With some 100 s on the server's clock, its own time and a room's time can't be mistaken for
    // each other.
    bed.Run(100);  // the server has been up a while
    RelayClient& host = bed.Connected("host");
    host.CreateRoom("room", {});
    bed.Run(0.5);
    RelayClient& late = bed.Connected("late");
    bed.Run(5);
    EXPECT_NEAR(late.ServerTime(), bed.net.Now(), 0.02) << "outside a room: the server's own time";
    late.JoinRoom("room");
    bed.Run(0.5);
    EXPECT_NEAR(host.ServerTime(), late.ServerTime(), 0.02);
    // The room is about 6.2 s old by now: 0.5 + 0.2 + 5 + 0.5 s of steps since it was requested.
    // The server's own time would be above 106.
    EXPECT_GT(late.ServerTime(), 6.0);
    EXPECT_LT(late.ServerTime(), 8.0);
    // Two trips of 40 ms make 80 ms; the margin leaves room for the 10 ms steps.
    EXPECT_NEAR(late.RoundTripMs(), 80, 15);
}

TEST(Voice, StateIsRelayedToTheRoom) {
    Testbed bed;
    RelayClient& a = bed.Connected("a");
    RelayClient& b = bed.Connected("b");
    bed.Meet("room", a, {&b});
    b.SetVoiceState(true, true);
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(a).With("voice"), (std::vector<std::string>{"voice #2 true true"}));
    EXPECT_TRUE(a.FindPlayer(2)->voiceSpeaking);
    // Transmitting stays on while speaking goes off, so the two flags are seen to travel
    // separately.
    b.SetVoiceState(true, false);
    bed.Run(0.1);
    EXPECT_FALSE(a.FindPlayer(2)->voiceSpeaking);
}

TEST(Nickname, OnlyTheAccountsCurrentDisplayNameIsTaken) {
    Testbed bed;
    RelayClient& a = bed.Connected("alice");
    RelayClient& b = bed.Connected("bob");
    bed.Meet("room", a, {&b});
    // The verifier still has "bob" for this ticket, so the server refuses and the client keeps its
    // old name.
    b.SetNickname("the boss");
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(b).With("rename"), (std::vector<std::string>{"rename refused NicknameRefused"}));
    EXPECT_EQ(b.Nickname(), "bob");
    // The account was renamed at the back end: the change carries over, the user id with it.
    bed.verifier.SetDisplayName("ticket-bob", "robert");
    b.SetNickname("robert");
    bed.Run(0.1);
    EXPECT_EQ(b.Nickname(), "robert");
    EXPECT_EQ(b.UserId(), "robert");
    EXPECT_EQ(bed.Log(a).With("renamed"), (std::vector<std::string>{"renamed #2 robert"}));
    EXPECT_EQ(a.FindPlayer(2)->userId, "robert");
    // Friends are looked up by current user id, so "bob" now matches nobody while "robert" is
    // online and in the room.
    a.FindFriends({"bob", "robert"});
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(a).With("friends").back(), "friends bob:false:false: robert:true:true:room");
}

TEST(Nickname, AnAsynchronousVerifierIsWaitedFor) {
    // A verifier that answers only when told, as a remote session check would.
    struct LaterVerifier : TicketVerifier {
        std::vector<std::function<void(VerifyResult)>> pending;
        void Verify(const std::string&, std::function<void(VerifyResult)> done) override {
            // Keeping the callback unanswered holds the client in Authenticating for as long as
            // the test wants.
            pending.push_back(std::move(done));
        }
    } verifier;
    InProcessNetwork net;
    auto transport = net.Listen("relay");
    RelayServer server({}, *transport, verifier, net.GetClock());
    RelayClient client(net.Factory("relay"), net.GetClock());
    client.Connect("ticket");
    for (int i = 0; i < 10; ++i) {
        // The same order as Testbed::Step, written out because Testbed brings its own table
        // verifier.
        server.Service(), client.Service(), net.Advance(0.01);
    }
    EXPECT_EQ(client.State(), ClientState::Authenticating);
    // One request after ten rounds shows that the server does not ask again while it waits. The
    // assertion also guards the index used next.
    ASSERT_EQ(verifier.pending.size(), 1u);
    verifier.pending[0](VerifyResult{true, "zed", ErrorCode::Ok, {}});
    for (int i = 0; i < 10; ++i) {
        server.Service(), client.Service(), net.Advance(0.01);
    }
    EXPECT_EQ(client.State(), ClientState::Connected);
    EXPECT_EQ(client.Nickname(), "zed");
}

TEST(IncomingQueue, LoadLevelPausesAndAsksTheSceneLoader) {
    // Declared before the testbed, so the loader outlives the client that holds a pointer to it.
    struct Loader : SceneLoader {
        std::vector<std::string> loaded;
        void LoadScene(std::string_view name) override { loaded.emplace_back(name); }
    } loader;
    Testbed bed;
    RelayClient& a = bed.Connected("a");
    RelayClient& b = bed.Connected("b");
    bed.Meet("room", a, {&b});
    b.SetSceneLoader(&loader);
    b.LoadLevel("Map01");
    // No step lies between the call and this check: the loader is asked, and the queue paused,
    // within LoadLevel itself.
    EXPECT_EQ(loader.loaded, (std::vector<std::string>{"Map01"}));
    EXPECT_TRUE(b.IsIncomingPaused());
    a.RaiseEvent(1, int32_t{1});
    a.SetRoomProperties({{"k", int32_t{1}}});
    bed.Run(0.2);
    EXPECT_TRUE(bed.Log(b).With("event").empty());
    EXPECT_EQ(b.CurrentRoom()->props.count("k"), 0u) << "held changes are not applied either";
    b.ResumeIncoming();
    // The held event and property change are delivered in the steps after resuming, without being
    // sent again.
    bed.Run(0.05);
    EXPECT_EQ(bed.Log(b).With("event").size(), 1u);
    EXPECT_EQ(b.CurrentRoom()->props.count("k"), 1u);
}

// A listener bug must not silence the client: the exception leaves the dispatch, and the next one goes on.
TEST(IncomingQueue, AThrowingListenerDoesNotStopLaterDispatches) {
    Testbed bed;
    RelayClient& host = bed.Connected("host");
    struct Thrower : RelayListener {
        bool armed = true;
        void OnRoomPropertiesUpdate(const Table&) override {
            if (armed) {
                // Disarmed before the throw, so the next change passes through this listener
                // normally.
                armed = false;
                throw std::runtime_error("listener fault");
            }
        }
    } thrower;
    host.AddListener(thrower);
    host.CreateRoom("r", RoomOptions{});
    bed.Run(0.2);
    host.SetRoomProperties({{"a", int32_t{1}}});
    // The exception travels from the listener through the client's Service and out of Run. The
    // rest of that Step is skipped, including its clock advance.
    EXPECT_THROW(bed.Run(0.2), std::runtime_error);
    const auto& lines = bed.Log(host).lines;
    const auto propertyUpdates = [&] {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("room props"); });
    };
    // Counting from here makes the test independent of whether the log saw the first change before
    // the exception.
    const auto before = propertyUpdates();
    host.SetRoomProperties({{"b", int32_t{2}}});
    bed.Run(0.2);
    EXPECT_EQ(propertyUpdates(), before + 1) << "the next change is still delivered";
    // The listener is destroyed before the testbed, so the client has to let go of it first.
    host.RemoveListener(thrower);
}
