// Observed streams of network views, and pose smoothing over them.
#include <gmock/gmock.h>

#include "NetFixture.h"
#include "engine/net/TransformSmoothing.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Index 0 is Alice and index 1 is Bob throughout: the order of names given to Start decides which
// copy At, ArenaView and W pick.
class NetStreams : public NetFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside a helper ends only that helper. The wrapper ends SetUp as well,
        // so MeetInRoom does not run after a failed Start.
        ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob"}));
        ASSERT_NO_FATAL_FAILURE(MeetInRoom());
    }
};

TEST_F(NetStreams, TheOwnerWritesItsObservedBehavioursInOrderAndTheOtherCopiesReadThem) {
    // The scene view belongs to the master: Alice writes, Bob reads.
    ASSERT_TRUE(ArenaView(0).IsMine());
    ASSERT_FALSE(ArenaView(1).IsMine());
    At<HealthStream>(0).health = 73;
    At<HealthStream>(0).lean = -0.5f;
    At<LabelStream>(0).label = "alpha";
    At<LabelStream>(0).position = engine::Vector3(4, 5, 6);
    At<LabelStream>(0).extra = 9;
    // At the scene's 20 messages a second a stream is due about every 0.05 s, so a quarter of a
    // second leaves room for about five.
    H().RunFor(0.25);
    EXPECT_EQ(At<HealthStream>(1).health, 73);
    EXPECT_FLOAT_EQ(At<HealthStream>(1).lean, -0.5f);
    EXPECT_EQ(At<LabelStream>(1).label, "alpha");
    EXPECT_EQ(At<LabelStream>(1).position, engine::Vector3(4, 5, 6));
    EXPECT_EQ(At<LabelStream>(1).extra, 9);
    EXPECT_FALSE(At<LabelStream>(1).readPastEnd) << "a read past the end gives nothing";
    ASSERT_FALSE(At<LabelStream>(1).reads.empty());
    EXPECT_EQ(At<LabelStream>(1).reads.back(), "Alice") << "the stamp names the owner";
    EXPECT_THAT(At<LabelStream>(0).reads, IsEmpty()) << "the owner never reads its own stream";
    // The reader of Bob's copy changes nothing at Alice's.
    At<HealthStream>(1).health = 1;
    // Alice's health has not changed since the last run, yet 73 must arrive again: the stream
    // repeats values that stay the same, which is what repairs Bob's local edit.
    H().RunFor(0.25);
    EXPECT_EQ(At<HealthStream>(0).health, 73);
    EXPECT_EQ(At<HealthStream>(1).health, 73) << "overwritten by the owner's next message";
}

TEST_F(NetStreams, AReaderMayStopEarlyAndKeepsItsOldValues) {
    // Only Bob's copy stops early. Alice still writes the whole message, and the health beside it
    // must come through whatever the label's reader leaves unread.
    At<LabelStream>(1).readAll = false;
    // The marker differs from the (1, 1, 1) Alice sends, so an unread position can be told from a
    // received one.
    At<LabelStream>(1).position = engine::Vector3(-1, -1, -1);
    At<LabelStream>(0).label = "beta";
    At<LabelStream>(0).position = engine::Vector3(1, 1, 1);
    At<LabelStream>(0).extra = 5;
    At<HealthStream>(0).health = 40;
    H().RunFor(0.25);
    EXPECT_EQ(At<HealthStream>(1).health, 40);
    EXPECT_EQ(At<LabelStream>(1).label, "beta");
    EXPECT_EQ(At<LabelStream>(1).position, engine::Vector3(-1, -1, -1));
    EXPECT_EQ(At<LabelStream>(1).extra, 0);
}

TEST_F(NetStreams, AnObservedListNamesTheStreamsBehaviours) {
    // The list is set on both sides because a reader takes values in the order the writer put
    // them. A list on one side alone would leave the two disagreeing about what a message holds.
    for (std::size_t i = 0; i < 2; ++i) {
        ArenaView(i).AddObserved(At<HealthStream>(i));
    }
    At<LabelStream>(1).reads.clear();  // a stream may have arrived while the room met
    At<HealthStream>(0).health = 12;
    At<LabelStream>(0).label = "not observed";
    H().RunFor(0.25);
    EXPECT_EQ(At<HealthStream>(1).health, 12);
    EXPECT_EQ(At<LabelStream>(1).label, "");
    EXPECT_THAT(At<LabelStream>(1).reads, IsEmpty());
}

TEST_F(NetStreams, WithoutAnObservedListTheStreamHasTheBehavioursTheObjectHasNow) {
    // A behaviour that goes leaves the stream; one that comes joins it (on both sides alike).
    for (std::size_t i = 0; i < 2; ++i) {
        W(i).Destroy(&At<LabelStream>(i));
    }
    // Two send intervals go by with the label behaviour destroyed on both sides before the new
    // health is set, so 21 can only come from the shorter stream.
    H().RunFor(0.1);
    At<HealthStream>(0).health = 21;
    H().RunFor(0.25);
    EXPECT_EQ(At<HealthStream>(1).health, 21);
    for (std::size_t i = 0; i < 2; ++i) {
        // No time runs between the two additions, so no message is written while one side has the
        // behaviour and the other lacks it.
        Arena(i).AddComponent<LabelStream>();
    }
    At<LabelStream>(0).label = "back";
    At<HealthStream>(0).health = 22;
    H().RunFor(0.25);
    EXPECT_EQ(At<HealthStream>(1).health, 22);
    EXPECT_EQ(At<LabelStream>(1).label, "back");
}

TEST_F(NetStreams, ASendRateOfZeroSendsNoStreamAndTheSendRateFieldPaces) {
    // "SendRate": 20 in the scene file: in one second about 20 messages.
    H().RunFor(1.0);
    // The length of reads serves as the message count. It is not cleared first, so a stream that
    // came while the room met counts too, and the bounds leave some slack around 20.
    const std::size_t perSecond = At<LabelStream>(1).reads.size();
    EXPECT_GE(perSecond, 18u);
    EXPECT_LE(perSecond, 21u);
    ArenaView(0).SetSendRate(0);
    // Messages already on their way when the rate became zero may still arrive. This short run
    // lets them in before the count is taken, so that it must then stand still for a full second.
    H().RunFor(0.1);
    const std::size_t before = At<LabelStream>(1).reads.size();
    H().RunFor(1.0);
    EXPECT_EQ(At<LabelStream>(1).reads.size(), before);
}

// A pose through a real stream: the owner writes it, the remote copy reads it and moves toward it.
TEST(TransformSmoothing, ARemoteCopyMovesTowardTheStreamedPose) {
    engine::net::TransformSmoother owner, remote;
    relay::StreamWriter writer;
    engine::net::NetworkStream out(writer);
    owner.Write(out, engine::Vector3(10, 0, 0), engine::Quaternion::Euler(0, 90, 0));
    // A marker behind the pose. Should Read take one value too few or too many, the next
    // ReceiveNext would not find 7.
    out.SendNext(7);
    const relay::ByteArray bytes = writer.Take();

    relay::StreamReader reader(bytes);
    engine::net::NetworkStream in(reader);
    EXPECT_FALSE(remote.HasTarget());
    ASSERT_TRUE(remote.Read(in, engine::net::MessageInfo{}));
    int after = 0;
    EXPECT_TRUE(in.ReceiveNext(after) && after == 7) << "the pose takes exactly what it wrote";
    engine::Vector3 shown;
    engine::Quaternion facing = engine::Quaternion::identity;
    // Each result is fed back as the next start, as when drawing a remote object. The 120 frames
    // of 1/60 s make two seconds, in which the pose must close to within 0.01 of x = 10 and half a
    // degree of 90.
    for (int frame = 0; frame < 120; ++frame) {
        shown = remote.SmoothedPosition(shown, 1.f / 60);
        facing = remote.SmoothedRotation(facing, 1.f / 60);
    }
    EXPECT_NEAR(shown.x, 10, 0.01);
    EXPECT_NEAR(facing.EulerAngles().y, 90, 0.5);

    // A stream without a pose leaves the target as it was.
    relay::StreamWriter other;
    other.Write(relay::Value("not a pose"));
    const relay::ByteArray junk = other.Take();
    relay::StreamReader junkReader(junk);
    engine::net::NetworkStream junkStream(junkReader);
    EXPECT_FALSE(remote.Read(junkStream, engine::net::MessageInfo{}));
    // Starting near 10, one more step must stay there. A target reset to the origin by the refused
    // read would pull x away.
    EXPECT_NEAR(remote.SmoothedPosition(shown, 1.f / 60).x, 10, 0.01);
}

}  // namespace
}  // namespace nettest
