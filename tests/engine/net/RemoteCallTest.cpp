// Remote calls through network views between worlds on the embedded services.
#include <gmock/gmock.h>

#include "NetFixture.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The three worlds are Alice (0), Bob (1) and Cleo (2). Alice creates the room and is therefore
// the master, which the "(master)" marks below rely on.
class NetRemoteCalls : public NetFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob", "Cleo"}));
        ASSERT_NO_FATAL_FAILURE(MeetInRoom());
    }
};

TEST_F(NetRemoteCalls, ACallToAllReachesEveryComponentWithTheMethodTheSendersOwnBeforeTheSendReturns) {
    ASSERT_TRUE(ArenaView(1).RPC("Hit", relay::RpcTarget::All, 25, "Bob"));
    // The sender's own components took it inside the call; nobody else has it yet.
    EXPECT_THAT(At<CallProbe>(1).calls, ElementsAre("Hit 25 Bob"));
    EXPECT_THAT(At<OtherProbe>(1).calls, ElementsAre("Other 25 Bob"));
    EXPECT_THAT(At<CallProbe>(0).calls, IsEmpty());
    H().Step(2);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_THAT(At<CallProbe>(i).calls, ElementsAre("Hit 25 Bob")) << i;
        EXPECT_THAT(At<OtherProbe>(i).calls, ElementsAre("Other 25 Bob")) << i;
    }
    // Checked again after the steps, since an echo from the server would show up only now as a
    // second line.
    EXPECT_THAT(At<CallProbe>(1).calls, ElementsAre("Hit 25 Bob")) << "no second copy comes back to the sender";
}

TEST_F(NetRemoteCalls, TargetsOtherThanAllAndTheKeptFormForALateJoiner) {
    ArenaView(0).RPC("Hit", relay::RpcTarget::Others, 1, "o");
    // The target has to be a player as Alice's client knows it, so Cleo's actor number is looked
    // up in Alice's room.
    ArenaView(0).RpcTo(*R(0).FindPlayer(R(2).LocalActor()), "Hit", 2, "p");
    ArenaView(0).RPC("Hit", relay::RpcTarget::AllBuffered, 3, "b");
    // Of the three calls only the buffered one includes the sender, and it ran at once, before any
    // step.
    EXPECT_THAT(At<CallProbe>(0).calls, ElementsAre("Hit 3 b"));
    H().Step(2);
    EXPECT_THAT(At<CallProbe>(1).calls, ElementsAre("Hit 1 o", "Hit 3 b"));
    EXPECT_THAT(At<CallProbe>(2).calls, ElementsAre("Hit 1 o", "Hit 2 p", "Hit 3 b"));

    engine::World& late = H().AddClient("Dana");
    // The scene is loaded before joining, so that the Arena view and its probe exist when the kept
    // call arrives.
    ASSERT_TRUE(late.Static<engine::SceneSystem>().LoadScene("NetArena"));
    ASSERT_TRUE(H().SignInAndConnect(late, "Dana"));
    ASSERT_TRUE(H().JoinRoom(late, "Room 1"));
    H().Step(2);
    // Only the buffered call is replayed to a late joiner; those to Others and to a single player
    // are not kept.
    EXPECT_THAT(late.Find("Arena")->GetComponent<CallProbe>()->calls, ElementsAre("Hit 3 b"));
}

TEST_F(NetRemoteCalls, AMethodTakingTheMessageInfoGetsTheServersStampAndPlayersArriveAsRoomPlayers) {
    ArenaView(0).RPC("Stamped", relay::RpcTarget::All, 1);
    ArenaView(1).RPC("Stamped", relay::RpcTarget::Others, 2);
    const relay::Player* cleoSeenByAlice = R(0).FindPlayer(R(2).LocalActor());
    ASSERT_NE(cleoSeenByAlice, nullptr);
    ArenaView(0).RPC("Greet", relay::RpcTarget::All, *cleoSeenByAlice);
    // No player has actor number 99, so the receivers get a null player and not a dropped call.
    ArenaView(0).RPC("Greet", relay::RpcTarget::All, relay::PlayerRef{99});
    H().Step(2);
    const std::string alice = fmt::format("#{} Alice (master)", R(0).LocalActor());
    const std::string bob = fmt::format("#{} Bob", R(1).LocalActor());
    // Alice's own three calls ran while she was sending, so Bob's comes last here although he sent
    // it second. Cleo gets them all over the network and sees the order of sending.
    EXPECT_THAT(At<CallProbe>(0).calls,
                ElementsAre("Stamped 1 from " + alice, "Greet Cleo", "Greet nobody", "Stamped 2 from " + bob));
    EXPECT_THAT(At<CallProbe>(2).calls,
                ElementsAre("Stamped 1 from " + alice, "Stamped 2 from " + bob, "Greet Cleo", "Greet nobody"));
}

TEST_F(NetRemoteCalls, EngineValuesTravelAndCallsNobodyTakesAreDroppedQuietly) {
    struct Case {
        const char* what;
        relay::ValueArray args;
        std::string method;
    };
    // The cases fail on name, argument count or argument type. 1 << 40 is far above the largest
    // 32-bit int, about 2.1 billion, and is dropped rather than cut short. In the last case the 2
    // stands where the message info belongs, which a caller cannot supply.
    const Case dropped[] = {
        {"unknown method", engine::net::ValuesOf(1), "NoSuchMethod"},
        {"too few arguments", engine::net::ValuesOf(1), "Hit"},
        {"too many arguments", engine::net::ValuesOf(1, "x", 2), "Hit"},
        {"a text where a number goes", engine::net::ValuesOf("x", "y"), "Hit"},
        {"a number out of the parameter's range", engine::net::ValuesOf(std::int64_t{1} << 40), "Stamped"},
        {"a stamp in the caller's place", engine::net::ValuesOf(1, 2), "Stamped"},
    };
    for (const Case& c : dropped) {
        // True means only that the call was sent, not that some component took it.
        EXPECT_TRUE(ArenaView(0).SendCall(c.method, relay::RpcTarget::All, 0, c.args)) << c.what;
    }
    const engine::Vector3 at(1, 2, 3);
    // The scale goes out as a double and is taken by a float parameter; 1.5 is exact in both.
    ArenaView(0).RPC("Place", relay::RpcTarget::All, at, engine::Quaternion::identity, 1.5);
    H().Step(2);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_THAT(At<CallProbe>(i).calls, ElementsAre("Place 1.0,2.0,3.0 w=1.00 s=1.5")) << i;
        EXPECT_THAT(At<OtherProbe>(i).calls, IsEmpty()) << i;
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(NetRemoteCalls, NothingIsSentOutsideARoomOrOnAViewTheClientDoesNotKnow) {
    engine::GameObject& loose = W(0).CreateGameObject("Loose");
    auto& unregistered = loose.AddComponent<engine::net::NetworkViewComponent>();
    EXPECT_FALSE(unregistered.RPC("Hit", relay::RpcTarget::All, 1, "x"));
    ASSERT_TRUE(R(1).LeaveRoom());
    H().Step(3);
    // Outside a room a call to All does not even run on the sender's own components, as the empty
    // list below shows.
    EXPECT_FALSE(ArenaView(1).RPC("Hit", relay::RpcTarget::All, 1, "x"));
    EXPECT_THAT(At<CallProbe>(1).calls, IsEmpty());
}

}  // namespace
}  // namespace nettest
