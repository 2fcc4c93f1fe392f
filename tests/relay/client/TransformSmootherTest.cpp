#include <gtest/gtest.h>

#include "relay/client/TransformSmoother.h"

using namespace relay;

namespace {

bool Send(const TransformSmoother& owner, TransformSmoother& remote, Vector3 p, Quaternion r, double time) {
    StreamWriter w;
    owner.Write(w, p, r);
    ByteArray bytes = w.Take();
    StreamReader reader(bytes);
    return remote.Read(reader, time);
}

}  // namespace

TEST(TransformSmoother, LerpApproachesTheStreamedPoseWithoutOvershoot) {
    TransformSmoother owner, remote;
    EXPECT_FALSE(remote.HasTarget());
    EXPECT_EQ(remote.SmoothedPosition({1, 1, 1}, 0.1f), (Vector3{1, 1, 1})) << "nothing received: unchanged";
    const Quaternion turned{0, 0.7071068f, 0, 0.7071068f};
    ASSERT_TRUE(Send(owner, remote, {10, 0, 0}, turned, 1.0));
    Vector3 p{0, 0, 0};
    Quaternion r{};
    float previous = 0;
    for (int i = 0; i < 100; ++i) {
        p = remote.SmoothedPosition(p, 0.02f);
        r = remote.SmoothedRotation(r, 0.02f);
        EXPECT_GE(p.x, previous);
        EXPECT_LE(p.x, 10.f);
        previous = p.x;
    }
    EXPECT_NEAR(p.x, 10.f, 1e-3);
    EXPECT_NEAR(r.y, turned.y, 1e-3);
    EXPECT_NEAR(r.w, turned.w, 1e-3);
}

TEST(TransformSmoother, SettingsChooseTheMotion) {
    struct Case {
        const char* what;
        PositionSmoothing settings;
        Vector3 after;  // from the origin toward (10, 0, 0) with speed (2, 0, 0), 0.5 s later
    };
    PositionSmoothing snap;
    snap.interpolation = PositionSmoothing::Interpolation::Disabled;
    PositionSmoothing towards;
    towards.interpolation = PositionSmoothing::Interpolation::MoveTowards;
    towards.moveSpeed = 4;
    PositionSmoothing extrapolated = snap;
    extrapolated.extrapolation = PositionSmoothing::Extrapolation::SynchronizedValues;
    extrapolated.maxExtrapolationSeconds = 0.25f;
    const Case cases[] = {
        {"disabled snaps to the target", snap, {10, 0, 0}},
        {"move towards at its speed", towards, {2, 0, 0}},
        {"extrapolation by the sent speed, capped", extrapolated, {10.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        TransformSmoother owner(c.settings), remote(c.settings);
        owner.SetSynchronizedSpeed({2, 0, 0});
        ASSERT_TRUE(Send(owner, remote, {10, 0, 0}, {}, 0)) << c.what;
        Vector3 p{};
        for (int i = 0; i < 5; ++i) {
            p = remote.SmoothedPosition(p, 0.1f);
        }
        EXPECT_NEAR(p.x, c.after.x, 1e-4) << c.what;
    }
}

TEST(TransformSmoother, AStreamWithoutTheExpectedValuesLeavesTheTarget) {
    TransformSmoother remote;
    StreamWriter w;
    w.Write(int32_t{3});
    ByteArray bytes = w.Take();
    StreamReader reader(bytes);
    EXPECT_FALSE(remote.Read(reader, 0));
    EXPECT_FALSE(remote.HasTarget());
}
