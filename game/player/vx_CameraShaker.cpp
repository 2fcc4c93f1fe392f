/*
 * Moves two pivots by opposing pulls: a coroutine per pivot eases it towards a kick target, while
 * Update draws it back to rest every frame. Shots and damage share SmoothKick and m_TargetRot, so
 * the latest call decides the camera's target. Explosion shakes go through separate shaker
 * components and leave the kick targets alone.
 */
#include "game/player/vx_CameraShaker.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CameraShake.h"
#include "engine/tools/Random.h"
#include "game/core/vx_EventHandler.h"

ENGINE_REGISTER_COMPONENT(game::vx_CameraShaker, "vx_CameraShaker", 0);

namespace game {

void vx_CameraShaker::OnEnable() {
    vx_EventHandler::OnLocalPlayerShake() += Slot(&vx_CameraShaker::OnShake);
}

void vx_CameraShaker::OnDisable() {
    // The slot is removed while disabled, and Reset then levels the rig so that it does not come
    // back tilted.
    vx_EventHandler::OnLocalPlayerShake() -= Slot(&vx_CameraShaker::OnShake);
    Reset();
}

// With KickBack 2, KickSide 1 and ShakeAmount 3 the target is pitch -2, a yaw between -1 and 1,
// and a roll of -3 on the first shot, then 3 on the next.
void vx_CameraShaker::CameraShake(float KickBack, float KickSide, float ShakeAmount) {
    m_TargetRot.x = -KickBack;
    IsLeft = !IsLeft;
    m_TargetRot.y = engine::Random::Range(-KickSide, KickSide);
    m_TargetRot.z = IsLeft ? -ShakeAmount : ShakeAmount;
    // Stopping the running kick first leaves one coroutine on the pivot; the new one continues
    // from the current rotation, without a jump.
    StopCoroutine("SmoothKick");
    StartCoroutine("SmoothKick");
}

void vx_CameraShaker::OnDamageShake() {
    // Only pitch and yaw are set here; the roll keeps the value of the last shot.
    m_TargetRot.x = -DamageShakeAmount;
    m_TargetRot.y = engine::Random::Range(-DamageShakeAmount, DamageShakeAmount);
    StopCoroutine("SmoothKick");
    StartCoroutine("SmoothKick");
}

engine::Routine vx_CameraShaker::SmoothKick() {
    CurrentTime = engine::Time::CurrentTime();
    EndTime = CurrentTime + KickTime;
    while (CurrentTime < EndTime) {
        CurrentTime = engine::Time::CurrentTime();
        if (KickRoot) {
            // The share grows from 0 to 1 over KickTime: with 0.2 s it is 0.5 after 0.1 s. It
            // applies to the current rotation, not the starting one, so the motion is not linear.
            const float f = KickTime > 0 ? 1 - (EndTime - CurrentTime) / KickTime : 1;
            KickRoot->SetLocalRotation(
                engine::Quaternion::Slerp(KickRoot->LocalRotation(), engine::Quaternion::Euler(m_TargetRot), f));
        }
        co_await engine::NextFrame();
    }
}

void vx_CameraShaker::PlayKickBack(float amount) {
    // Height and pitch scale with the amount, depth does not: a preset of (4, 0.02, -0.05) and
    // amount 2 give height 0.04, pitch 8 and depth -0.05.
    KickPos = {KickPos.x, m_KickBackPreset.y * amount, m_KickBackPreset.z};
    KickRot.x = m_KickBackPreset.x * amount;
    StopCoroutine("KickWeapon");
    StartCoroutine("KickWeapon");
}

engine::Routine vx_CameraShaker::KickWeapon() {
    // The times are locals because CurrentTime and EndTime belong to SmoothKick, which can run at
    // the same moment.
    const float start = engine::Time::CurrentTime();
    const float end = start + KickBackTime;
    for (float now = start; now < end; now = engine::Time::CurrentTime()) {
        if (WeaponKick) {
            const float f = KickBackTime > 0 ? 1 - (end - now) / KickBackTime : 1;
            WeaponKick->SetLocalPosition(engine::Vector3::Lerp(WeaponKick->LocalPosition(), KickPos, f));
            WeaponKick->SetLocalRotation(
                engine::Quaternion::Slerp(WeaponKick->LocalRotation(), engine::Quaternion::Euler(KickRot), f));
        }
        co_await engine::NextFrame();
    }
}

void vx_CameraShaker::Update() {
    // A share of the remaining offset, not a fixed step: rate 10 at a frame time of 0.02 s removes
    // a fifth of it each frame.
    const float f = engine::Time::DeltaTime() * ReturnTime;
    if (KickRoot) {
        KickRoot->SetLocalRotation(
            engine::Quaternion::Lerp(KickRoot->LocalRotation(), engine::Quaternion::identity, f));
    }
    if (WeaponKick) {
        WeaponKick->SetLocalPosition(engine::Vector3::Lerp(WeaponKick->LocalPosition(), engine::Vector3::zero, f));
        WeaponKick->SetLocalRotation(
            engine::Quaternion::Lerp(WeaponKick->LocalRotation(), engine::Quaternion::identity, f));
    }
}

void vx_CameraShaker::OnShake() {
    if (Shaker) {
        Shaker->Shake("Explosion");
    }
    if (m_WeaponShaker) {
        m_WeaponShaker->Shake("Explosion");
    }
}

void vx_CameraShaker::Reset() {
    // Coroutines go first, or a kick still running would tilt the pivots again on the next frame.
    StopAllCoroutines();
    GetTransform().SetLocalRotation(engine::Quaternion::identity);
    if (Shaker) {
        Shaker->GetTransform().SetLocalRotation(engine::Quaternion::identity);
    }
    if (KickRoot) {
        KickRoot->SetLocalRotation(engine::Quaternion::identity);
    }
    if (WeaponKick) {
        WeaponKick->SetLocalRotation(engine::Quaternion::identity);
    }
    IsLeft = false;
}

}  // namespace game
