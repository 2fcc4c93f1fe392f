/*
 * Poses the head pivot by writing its local position and rotation. Update eases toward the lean
 * pose, while routines make the timed moves and set IsMoving or IsPlayingAnim to keep Update out
 * of their way. OnLean and OnDisableLean change the lean flags and restart MoveToPos, and
 * ComputeLeanTarget turns the flags into the shared LeanMovePos and LeanMoveRot. Routines are
 * started by the names registered in Methods, so the two must match.
 */
#include "game/player/HeadManager.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tools/Random.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

ENGINE_REGISTER_COMPONENT(game::HeadManager, "HeadManager", 0);

namespace game {

namespace {
constexpr float kClimbKickTime = 0.3f;
constexpr float kClimbPitch = 15;
}  // namespace

bool HeadManager::CanLean() const {
    vx_Gun* gun = GManager ? GManager->GetCurrentWeapon() : nullptr;
    if (!gun || gun->Info.Type == GunType::Knife || gun->isReloading) {
        return false;
    }
    // GManager is set here, since the gun was found through it. Without a controller the stance
    // cannot be checked and the lean is allowed.
    const vx_FirstPersonController* controller = GManager->controller.Get();
    if (!controller) {
        return true;
    }
    return controller->State != PlayerState::Sliding && controller->State != PlayerState::Running &&
           controller->isGrounded();
}

void HeadManager::TellGun() const {
    if (vx_Gun* gun = GManager ? GManager->GetCurrentWeapon() : nullptr) {
        gun->OnMoveToPos();
    }
}

void HeadManager::OnLean(bool left) {
    // Asking for the side already held returns the head upright, while asking for the other side
    // switches straight over.
    if (left) {
        LeaningLeft = !LeaningLeft;
        LeaningRight = false;
    } else {
        LeaningRight = !LeaningRight;
        LeaningLeft = false;
    }
    TellGun();
    // The running move is stopped first, so that two copies do not pull the head with different
    // end times.
    StopCoroutine("MoveToPos");
    StartCoroutine("MoveToPos");
}

void HeadManager::OnDisableLean() {
    // Returning here keeps MoveToPos from restarting when there is no lean to undo.
    if (!LeaningLeft && !LeaningRight) {
        return;
    }
    LeaningLeft = false;
    LeaningRight = false;
    TellGun();
    StopCoroutine("MoveToPos");
    StartCoroutine("MoveToPos");
}

void HeadManager::ComputeLeanTarget() {
    // A set flag alone is not enough: during a reload, for example, the target stays upright. With
    // LeanMove 0.5 and angle 10, a left lean gives x -0.5 and roll 10.
    const bool lean = CanLean();
    if (LeaningLeft && lean) {
        LeanMovePos.x = -LeanMove;
        LeanMoveRot.z = angle;
    } else if (LeaningRight && lean) {
        LeanMovePos.x = LeanMove;
        LeanMoveRot.z = -angle;
    } else {
        LeanMovePos.x = 0;
        LeanMoveRot.z = 0;
    }
    // Outside a bob m_Offset is 0, so the target height is the present height and a lean does not
    // move the head up or down.
    LeanMovePos.y = GetTransform().LocalPosition().y - m_Offset;
    LeanMovePos.z = 0;
    LeanMoveRot.x = 0;
    LeanMoveRot.y = 0;
}

void HeadManager::Update() {
    if (!vx_UtilityHelper::GetCursorState() || IsPlayingAnim) {
        return;
    }
    // Tested before IsMoving, so a reload or a run also cuts off a lean that is still on its way.
    if ((LeaningLeft || LeaningRight) && !CanLean()) {
        OnDisableLean();
    }
    if (IsMoving) {
        return;
    }
    ComputeLeanTarget();
    engine::Transform& head = GetTransform();
    // At the default rate of 4, a 0.02 s frame covers 8 percent of the remaining way.
    const float f = engine::Time::DeltaTime() * smooth;
    head.SetLocalPosition(engine::Vector3::Lerp(head.LocalPosition(), LeanMovePos, f));
    head.SetLocalRotation(engine::Quaternion::Lerp(head.LocalRotation(), engine::Quaternion::Euler(LeanMoveRot), f));
}

engine::Routine HeadManager::MoveToPos() {
    ComputeLeanTarget();
    IsMoving = true;
    CurrentTime = engine::Time::CurrentTime();
    EndTime = CurrentTime + LeanTime;
    engine::Transform& head = GetTransform();
    for (;;) {
        CurrentTime = engine::Time::CurrentTime();
        // With LeanTime 0.3, f is 0.5 after 0.15 s. Each pass blends from the pose already
        // reached, so the head runs ahead of a linear move, and the last pass with f = 1 lands on
        // the target. A LeanTime of zero or less finishes in the first pass without dividing.
        const float f = LeanTime > 0 ? std::min(1.f, 1 - (EndTime - CurrentTime) / LeanTime) : 1.f;
        LeanMovePos.y = head.LocalPosition().y - m_Offset;
        head.SetLocalPosition(engine::Vector3::Lerp(head.LocalPosition(), LeanMovePos, f));
        head.SetLocalRotation(
            engine::Quaternion::Lerp(head.LocalRotation(), engine::Quaternion::Euler(LeanMoveRot), f));
        LeaningAmount = engine::Mathf::Lerp(LeaningAmount, TargetLeaningAmount(), f);
        if (f >= 1) {
            break;
        }
        co_await engine::NextFrame();
    }
    IsMoving = false;
}

void HeadManager::OnGroundLand() {
    StopCoroutine("DoGroundLandBob");
    StartCoroutine("DoGroundLandBob");
}

void HeadManager::ApplyOffset() {
    engine::Transform& head = GetTransform();
    LeanMovePos.y = head.LocalPosition().y - m_Offset;
    // x and z come from the lean target, so a bob keeps the sideways offset.
    head.SetLocalPosition(LeanMovePos);
}

engine::Routine HeadManager::DoGroundLandBob() {
    IsMoving = true;
    // A BobDuration of 0 skips both loops, and the division with them.
    for (float t = 0; t < BobDuration; t += engine::Time::DeltaTime()) {
        m_Offset = engine::Mathf::Lerp(0, BobAmount, t / BobDuration);
        ApplyOffset();
        co_await engine::NextFrame();
    }
    for (float t = 0; t < BobDuration; t += engine::Time::DeltaTime()) {
        m_Offset = engine::Mathf::Lerp(BobAmount, 0, t / BobDuration);
        ApplyOffset();
        co_await engine::NextFrame();
    }
    // The loop stops before its offset reaches 0. A remainder left here would keep being taken off
    // in later height targets.
    m_Offset = 0;
    ApplyOffset();
    IsMoving = false;
}

void HeadManager::ClimbEffect() {
    m_ClimbTarget = {kClimbPitch, engine::Random::Range(AnimOffset.x, AnimOffset.y), 0};
    StartCoroutine("ClimbKick");
}

engine::Routine HeadManager::ClimbKick() {
    IsPlayingAnim = true;
    engine::Transform& head = GetTransform();
    const engine::Quaternion start = head.LocalRotation();
    const engine::Quaternion end = start * engine::Quaternion::Euler(m_ClimbTarget);
    // t grows by the frame time over 0.3, so the kick lasts about 0.3 s. Nothing turns the head
    // back here: once IsPlayingAnim clears, Update eases it to the lean pose.
    for (float t = 0; t < 1; t += engine::Time::DeltaTime() / kClimbKickTime) {
        head.SetLocalRotation(engine::Quaternion::Slerp(start, end, t));
        co_await engine::NextFrame();
    }
    IsPlayingAnim = false;
}

void HeadManager::Reset() {
    // Stopped before the fields are cleared, so no routine writes a pose or a flag afterwards.
    StopAllCoroutines();
    GetTransform().SetLocalRotation(engine::Quaternion::identity);
    LeaningLeft = false;
    LeaningRight = false;
    LeanMovePos = engine::Vector3::zero;
    LeanMoveRot = engine::Vector3::zero;
    // The routines that set these are stopped, so nothing would clear them.
    IsMoving = false;
    IsPlayingAnim = false;
    m_Offset = 0;
}

}  // namespace game
