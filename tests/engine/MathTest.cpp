/*
 * Checks the math types against results worked out by hand. Angles are in degrees and the axes are
 * left-handed: x right, y up, z forward. Vectors are compared per component within a small
 * tolerance, rotations by what they do to a vector, by operator== or by the angle between them.
 * The tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, EulerTurnsLeftHandedYUpRollThenPitchThenYaw) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // The last row tells the order apart: pitch 90 takes up to forward and yaw 90 takes that to
    // right, while yaw first would leave up alone and end at forward.
    for (const Case& c : {
             Case{{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw right
             Case{{90, 0, 0}, Vector3::forward, Vector3::down},   // positive pitch looks down
             Case{{0, 0, 90}, Vector3::right, Vector3::up},       // roll
             // Roll applies first, then pitch, then yaw: (0,0,1) pitched to (0,-1,0), yaw leaves it.
             Case{{90, 90, 0}, Vector3::forward, Vector3::down},
             Case{{0, 90, 90}, Vector3::right, Vector3::up},
             Case{{90, 90, 0}, Vector3::up, Vector3::right},
         }) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
    for (Vector3 e :
         {Vector3{10, 20, 30}, Vector3{350, 5, 0}, Vector3{45, 270, 180}, Vector3{0, 359, 1}, Vector3{80, 100, 200}}) {
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        // Rotations are compared and not the angles, since different triples can describe the same
        // rotation.
        EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e));
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.f);
            EXPECT_LT(a, 360.f);
        }
    }
    // The negative angle comes back as -30 + 360 = 330.
    ExpectNear(Quaternion::Euler(-30, 0, 0).EulerAngles(), {330, 0, 0}, 1e-3f);
}

TEST(Quaternion, LookFromToSlerpAndRotateTowards) {
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::up, Vector3::up);
    ExpectNear(Quaternion::LookRotation({0, 0, 5}, Vector3::up) * Vector3::up, Vector3::up);
    // Straight up still gives a valid rotation.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    ExpectNear(Quaternion::FromToRotation(Vector3::forward, Vector3::left) * Vector3::forward, Vector3::left);
    // Opposite vectors have a zero cross product, so no axis follows from them; a half turn must
    // still come out.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::forward, Vector3::back);
    Quaternion half = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0.f, 0.01f);
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 30.f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.f, 0.01f);
    // 20 degrees remain and 30 are allowed, so the turn stops at the target without passing it.
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 20, 0), 30.f) ==
                Quaternion::Euler(0, 20, 0));
    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(70, Vector3::up).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.f, 1e-3f);
    ExpectNear(axis, Vector3::up);
}

TEST(Vector3, GeometryHelpers) {
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.f);
    ExpectNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    ExpectNear(Vector3::Project({3, 4, 0}, Vector3::right), {3, 0, 0});
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up), {3, 0, 5});
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::right), 90.f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.f, 1e-4f);
    // A zero vector has no direction; the result is fixed at 0, where a plain division by its
    // length would give NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.f);
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
}

TEST(Mathf, ScalarHelpers) {
    struct Case {
        float got, expected;
    };
    // DeltaAngle gives +180 for a half turn: 540 - 360 = 180. PingPong with length 2 has a period
    // of 4, so 3 gives 4 - 3 = 1 and 5 gives 5 - 4 = 1. LerpAngle goes 350 + 0.5 * 20 = 360 and
    // does not wrap. An empty InverseLerp range gives 0, and halves round to the even neighbour.
    for (auto [got, expected] : {
             Case{Mathf::DeltaAngle(350, 10), 20},
             Case{Mathf::DeltaAngle(10, 350), -20},
             Case{Mathf::DeltaAngle(0, 540), 180},
             Case{Mathf::Repeat(-1, 360), 359},
             Case{Mathf::Repeat(725, 360), 5},
             Case{Mathf::PingPong(3, 2), 1},
             Case{Mathf::PingPong(5, 2), 1},
             Case{Mathf::LerpAngle(350, 10, 0.5f), 360},
             Case{Mathf::InverseLerp(10, 20, 15), 0.5f},
             Case{Mathf::InverseLerp(10, 20, 30), 1},
             Case{Mathf::InverseLerp(5, 5, 30), 0},
             Case{Mathf::Lerp(0, 10, -1), 0},
             Case{Mathf::MoveTowards(0, 10, 4), 4},
             Case{Mathf::MoveTowards(9, 10, 4), 10},
             Case{Mathf::Clamp(5.f, 0.f, 3.f), 3},
             Case{Mathf::Round(2.5f), 2},
             Case{Mathf::Round(3.5f), 4},
         }) {
        EXPECT_NEAR(got, expected, 1e-4f);
    }
    // The sum rounds to the next float above 1, so == would already fail here.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndIgnoresZeroDt) {
    float v = 0, x = 0;
    float last = 0;
    for (int i = 0; i < 200; ++i) {
        // v is passed by reference and carries the speed from one call to the next; 200 calls of
        // 0.02 cover 4 seconds against a smoothing time of 0.3.
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, 0.02f);
        EXPECT_LE(x, 10.f);
        EXPECT_GE(x, last);
        last = x;
    }
    EXPECT_NEAR(x, 10.f, 0.01f);
    // v still holds the speed left by the loop, yet with no time passed the position must come
    // back exactly.
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, v, 0.3f, Mathf::Infinity, 0.f), 3.f);
}

TEST(Matrix4x4, TrsInverseAndPoints) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale makes (0, 0, 2) of forward, yaw 90 turns that to (2, 0, 0), and the translation (1, 2,
    // 3) comes last, giving (3, 2, 3).
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward), {3, 2, 3});
    ExpectNear(m.MultiplyVector(Vector3::forward), {2, 0, 0});
    ExpectNear(m.Inverse().MultiplyPoint3x4({3, 2, 3}), Vector3::forward);
    EXPECT_TRUE(m * m.Inverse() == Matrix4x4::identity);
    ExpectNear(m.LossyScale(), {2, 2, 2});
    EXPECT_TRUE(m.GetRotation() == Quaternion::Euler(0, 90, 0));
}

}  // namespace
