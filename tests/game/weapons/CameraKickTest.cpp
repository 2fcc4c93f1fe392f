// The camera kick of the first-person rig: the roll of the per-shot kick alternates, a damage shake keeps the
// last roll, the weapon kicks back by its preset times the amount, and both pivots settle back to rest.
#include <gtest/gtest.h>

#include "../GameTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/vx_CameraShaker.h"

using namespace game;

TEST(CameraKick, TheRollAlternatesShotByShotAndADamageShakeKeepsIt) {
    engine::World world(gametest::QuietWorld());
    engine::World::Scope scope(world);
    engine::GameObject& kick = world.CreateGameObject("Kick");
    engine::GameObject& weapon = world.CreateGameObject("WeaponKick", &kick.GetTransform());
    vx_CameraShaker& shaker = kick.AddComponent<vx_CameraShaker>();
    shaker.KickRoot = &kick.GetTransform();
    shaker.WeaponKick = &weapon.GetTransform();
    shaker.KickTime = 0.1f;
    shaker.m_KickBackPreset = {-2, 0.01f, -0.03f};

    shaker.CameraShake(1, 0.5f, 0.8f);
    EXPECT_FLOAT_EQ(shaker.m_TargetRot.x, -1);
    EXPECT_FLOAT_EQ(shaker.m_TargetRot.z, -0.8f);
    EXPECT_LE(std::abs(shaker.m_TargetRot.y), 0.5f);
    shaker.CameraShake(1, 0.5f, 0.8f);
    EXPECT_FLOAT_EQ(shaker.m_TargetRot.z, 0.8f);
    shaker.OnDamageShake();
    EXPECT_FLOAT_EQ(shaker.m_TargetRot.x, -15);
    EXPECT_FLOAT_EQ(shaker.m_TargetRot.z, 0.8f) << "the damage shake keeps the roll";

    shaker.PlayKickBack(3);
    EXPECT_FLOAT_EQ(shaker.KickRot.x, -6);
    EXPECT_FLOAT_EQ(shaker.KickPos.y, 0.03f);
    EXPECT_FLOAT_EQ(shaker.KickPos.z, -0.03f);
    world.Step(1.0 / 60);
    EXPECT_GT(engine::Quaternion::Angle(kick.GetTransform().LocalRotation(), engine::Quaternion::identity), 1);
    for (int i = 0; i < 120; ++i) {
        world.Step(1.0 / 60);
    }
    EXPECT_LT(engine::Quaternion::Angle(kick.GetTransform().LocalRotation(), engine::Quaternion::identity), 0.1f);
    EXPECT_LT(weapon.GetTransform().LocalPosition().Magnitude(), 1e-3f) << "the weapon settles back";
}
