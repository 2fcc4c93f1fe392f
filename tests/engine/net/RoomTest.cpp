// Rooms as game components hear of them: callbacks, properties, events, the master client, scene views.
#include <gmock/gmock.h>

#include "NetFixture.h"

namespace nettest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// There is no shared SetUp, because the tests need different players and some have to act between
// connecting and meeting in the room.
class NetRooms : public NetFixture {};

TEST_F(NetRooms, ConnectCreateAndJoinAsTheAccountsDisplayNames) {
    ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob"}));
    EXPECT_EQ(R(0).Nickname(), "Alice");
    EXPECT_EQ(R(1).UserId(), "Bob");
    ASSERT_NO_FATAL_FAILURE(MeetInRoom("Room 1"));
    // Alice hears of Bob because he comes after her. Bob gets no "entered" line for Alice, who was
    // already there when he joined.
    EXPECT_THAT(At<CallbackRecorder>(0).lines, ElementsAre("joined", "entered Bob"));
    EXPECT_THAT(At<CallbackRecorder>(1).lines, ElementsAre("joined"));
    ASSERT_NE(R(1).CurrentRoom(), nullptr);
    EXPECT_EQ(R(1).CurrentRoom()->PlayerCount(), 2);
    EXPECT_TRUE(W(0).Log().Contains("Relay: connected as 'Alice' in region eu"));
    EXPECT_TRUE(W(1).Log().Contains("Relay: in room 'Room 1' as #02 'Bob'"));
}

TEST_F(NetRooms, APropertyWriteIsVisibleOnlyAfterTheServersEchoToTheWriterToo) {
    ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob"}));
    ASSERT_NO_FATAL_FAILURE(MeetInRoom());
    ASSERT_TRUE(R(1).SetRoomProperties({{"StartTime", 12.5}}));
    // True means the request went out; the local tables stay as they were until the server's
    // answer has been handled.
    ASSERT_TRUE(R(1).SetPlayerProperties(R(1).LocalActor(), {{"Team", "Delta"}}));
    EXPECT_FALSE(R(1).CurrentRoom()->props.contains("StartTime")) << "not before the echo";
    EXPECT_FALSE(R(1).LocalPlayer()->props.contains("Team"));
    H().Step(2);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(R(i).CurrentRoom()->props.at("StartTime"), relay::Value(12.5)) << i;
        EXPECT_THAT(At<CallbackRecorder>(i).lines, Contains("room props {StartTime: 12.5}")) << i;
        EXPECT_THAT(At<CallbackRecorder>(i).lines, Contains("player props Bob {Team: \"Delta\"}")) << i;
    }
}

TEST_F(NetRooms, CustomEventsArriveWithTheServersStamp) {
    ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob"}));
    ASSERT_NO_FATAL_FAILURE(MeetInRoom());
    // With the default options the event reaches the sender too, but by way of the server. An RPC
    // to All differs: there the sender's own components run at once.
    ASSERT_TRUE(R(0).RaiseEvent(101, relay::Table{{"mt", 0}}));
    relay::EventOptions others;
    others.receivers = relay::EventReceivers::Others;
    ASSERT_TRUE(R(1).RaiseEvent(102, relay::Table{{"mt", 3}}, others));
    EXPECT_THAT(At<CallbackRecorder>(0).lines, Not(Contains(HasSubstr("event"))))
        << "a copy to all comes back from the server, not at once";
    H().Step(2);
    EXPECT_THAT(At<CallbackRecorder>(0).lines, Contains("event 101 {mt: 0} from Alice (master)"));
    EXPECT_THAT(At<CallbackRecorder>(0).lines, Contains("event 102 {mt: 3} from Bob"));
    EXPECT_THAT(At<CallbackRecorder>(1).lines, Contains("event 101 {mt: 0} from Alice (master)"));
    // The Others option holds for the sender even after the round trip, so this is checked after
    // the steps.
    EXPECT_THAT(At<CallbackRecorder>(1).lines, Not(Contains("event 102 {mt: 3} from Bob")));
}

TEST_F(NetRooms, TheMastersLeavingSwitchesTheMasterAndTheSceneViewsOwner) {
    ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob", "Cleo"}));
    ASSERT_NO_FATAL_FAILURE(MeetInRoom());
    // A scene view belongs to whoever is master, not to a fixed player, and Alice is master
    // because she created the room.
    EXPECT_TRUE(ArenaView(0).IsMine());
    EXPECT_FALSE(ArenaView(1).IsMine());
    EXPECT_EQ(ArenaView(2).Owner()->nickname, "Alice");
    EXPECT_EQ(ArenaView(0).ViewId(), 7);
    EXPECT_TRUE(ArenaView(0).IsSceneView());

    ASSERT_TRUE(R(0).LeaveRoom());
    H().Step(3);
    EXPECT_THAT(At<CallbackRecorder>(0).lines, Contains("left"));
    for (std::size_t i : {1u, 2u}) {
        const std::vector<std::string>& lines = At<CallbackRecorder>(i).lines;
        // Guards the index below: with fewer than two lines size() - 2 would wrap to a huge
        // number.
        ASSERT_GE(lines.size(), 2u);
        // The order matters to game code: it first learns who has left and then who leads, so in
        // the second callback the old master is already gone.
        EXPECT_EQ(lines[lines.size() - 2], "player left Alice") << i;
        EXPECT_EQ(lines.back(), "master Bob") << i;
        EXPECT_EQ(ArenaView(i).Owner()->nickname, "Bob") << i;
    }
    // Ownership moved without a call from any test code: Bob's client answers for the scene view
    // as soon as it knows him as master.
    EXPECT_TRUE(ArenaView(1).IsMine());
    EXPECT_FALSE(ArenaView(2).IsMine());
    EXPECT_FALSE(ArenaView(0).IsMine()) << "outside a room nothing is one's own";
    EXPECT_TRUE(W(2).Log().Contains("Relay: #02 'Bob' is the master client"));
}

TEST_F(NetRooms, AThrowingCallbackIsLoggedAndTheOthersStillCome) {
    ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob"}));
    // Added before the meeting, since the callback that throws is the one for Bob's entering.
    Arena(0).AddComponent<ThrowingCallbacks>();
    ASSERT_NO_FATAL_FAILURE(MeetInRoom());
    ASSERT_TRUE(R(1).SetRoomProperties({{"k", 1}}));
    H().Step(2);
    EXPECT_TRUE(W(0).Log().Contains("OnPlayerEnteredRoom"));
    EXPECT_TRUE(W(0).Log().Contains("entered badly"));
    // The recorder sits on the same object as the throwing component. Its "entered Bob" shows that
    // the throw did not cut that round short, and the later property line that delivery goes on
    // afterwards.
    EXPECT_THAT(At<CallbackRecorder>(0).lines, ElementsAre("joined", "entered Bob", "room props {k: 1}"));
}

TEST_F(NetRooms, ACallbacksComponentHearsOnlyWhileEnabled) {
    ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob"}));
    ASSERT_NO_FATAL_FAILURE(MeetInRoom());
    CallbackRecorder& recorder = At<CallbackRecorder>(0);
    recorder.SetEnabled(false);
    R(1).SetRoomProperties({{"k", 1}});
    // The steps must come before the recorder is enabled again, or the change to k = 1 would still
    // be on its way and be heard after all.
    H().Step(2);
    recorder.SetEnabled(true);
    R(1).SetRoomProperties({{"k", 2}});
    H().Step(2);
    EXPECT_THAT(recorder.lines, ElementsAre("joined", "entered Bob", "room props {k: 2}"))
        << "nothing while disabled, once again when enabled";
}

TEST_F(NetRooms, TheClientsOwnMapLoadGoesToTheScenesAndHoldsTheIncomingQueue) {
    ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob"}));
    ASSERT_NO_FATAL_FAILURE(MeetInRoom());
    // A Ref and not a pointer, because the reload destroys this object and the test has to see
    // that it is gone.
    const engine::Ref<engine::GameObject> before(&Arena(1));
    R(1).LoadLevel("NetArena");
    // Loading pauses the incoming queue by itself, so messages cannot reach a scene that is about
    // to be replaced. It stays paused until ResumeIncoming is called.
    EXPECT_TRUE(R(1).IsIncomingPaused());
    R(0).SetRoomProperties({{"k", 1}});
    H().Step(3);
    EXPECT_FALSE(before) << "the scene was loaded again";
    // The recorder is looked up anew and belongs to the reloaded scene, so even the "joined" line
    // of the old one is missing.
    EXPECT_THAT(At<CallbackRecorder>(1).lines, IsEmpty()) << "held while paused";
    R(1).ResumeIncoming();
    H().Step(1);
    // The held change arrives once, after the resume, at the new scene's component.
    EXPECT_THAT(At<CallbackRecorder>(1).lines, ElementsAre("room props {k: 1}"));
}

}  // namespace
}  // namespace nettest
