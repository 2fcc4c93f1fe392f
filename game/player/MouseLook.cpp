/*
 * Keeps a target rotation for the character and one for the camera, and adds to them each frame
 * instead of reading the transforms back. Init comes first, as it supplies both transforms and
 * their starting rotations. LookRotation then refreshes the sensitivities and the recoil and, when
 * input is allowed, pulls the look delta from MobileInputManager and writes both rotations. A turn
 * given to either transform from elsewhere is overwritten there unless Init takes it in.
 */
#include "game/player/MouseLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/MobileInputManager.h"
#include "game/player/vx_TouchHelper.h"
#include "game/weapons/WeaponOptions.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {
namespace {

// An Euler angle of 180 degrees or more as the same turn the other way.
float Signed(float degrees) {
    // 350 becomes -10, so a small turn below zero is not taken for almost a full circle.
    return degrees >= 180 ? degrees - 360 : degrees;
}

// The interface runs another activity: its progress bar shows.
bool IsDoingOtherSystem() {
    MatchReferences* hub = MatchReferences::Instance();
    const vx_UIReferences* ui = hub ? hub->UIReferences.Get() : nullptr;
    return ui && ui->ActiveBar && ui->ActiveBar->GetGameObject().ActiveInHierarchy();
}

}  // namespace

void MouseLook::Init(engine::Transform& characterTransform, engine::Transform& cameraTransform) {
    character = &characterTransform;
    camera = &cameraTransform;
    m_CharacterTargetRot = characterTransform.LocalRotation();
    m_CameraTargetRot = cameraTransform.LocalRotation();
}

void MouseLook::Reset() {
    // The camera is null until Init has run. The character's target is left alone, so its yaw
    // survives a reset.
    if (camera) {
        camera->SetLocalRotation(engine::Quaternion::identity);
    }
    m_CameraTargetRot = engine::Quaternion::identity;
    RecoilValue = engine::Quaternion::identity;
    input = engine::Vector2::zero;
}

void MouseLook::UpdateSensitivity() {
    const vx_Gun* gun = GunManager ? GunManager->GetCurrentWeapon() : nullptr;
    if (!gun) {
        return;
    }
    float base = gun->isAimed ? WeaponOptions::AimSensitivity(gun->Info.Type) : WeaponOptions::LookSensitivity();
    if (const engine::Camera* view = GunManager->PlayerCamera()) {
        // A base of 2 at a field of view of 60 becomes 2 * 60 / 75 = 1.6, so a narrower view turns
        // more slowly.
        base *= view->FieldOfView() / 75;
    }
    XSensitivity = base;
    YSensitivity = base * WeaponOptions::VerticalMultiplier();
}

void MouseLook::LookRotation() {
    UpdateSensitivity();
    engine::Vector3 recoil = RecoilValue.EulerAngles();
    recoilMouseY = Signed(recoil.x);
    recoilMouseX = -Signed(recoil.y);
    // The sensitivities and recoil readings above are refreshed even when this returns. The
    // targets keep their values, so the look resumes where it stopped.
    if (!vx_UtilityHelper::GetCursorState() || !character || !camera || IsDoingOtherSystem()) {
        return;
    }
    MobileInputManager* facade = MobileInputManager::Instance();
    float yaw = facade ? facade->GetInput(XSensitivity).x : 0.0f;
    // The y movement is negated because a negative pitch looks up.
    float pitch = facade ? -facade->GetInput(YSensitivity).y : 0.0f;
    input = {yaw, pitch};
    m_CharacterTargetRot = m_CharacterTargetRot * engine::Quaternion::Euler(0, yaw + recoilMouseY, 0);
    m_CameraTargetRot = m_CameraTargetRot * engine::Quaternion::Euler(pitch + recoilMouseX, 0, 0);
    if (clampVerticalRotation) {
        // Clamping the stored target keeps a drag past the limit from piling up, so dragging back
        // takes effect at once.
        m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    }
    camera->SetLocalRotation(m_CameraTargetRot);
    character->SetLocalRotation(m_CharacterTargetRot);
}

engine::Routine MouseLook::ResetCameraRotation() {
    // MoveTowards ends exactly on 0, which lets the exact comparison stop the loop. A tilt of 45
    // degrees has an x of about 0.38 and takes about 0.38 s.
    while (camera && m_CameraTargetRot.x != 0) {
        m_CameraTargetRot.x = engine::Mathf::MoveTowards(m_CameraTargetRot.x, 0, engine::Time::DeltaTime());
        camera->SetLocalRotation(m_CameraTargetRot);
        co_await engine::NextFrame();
    }
}

engine::Quaternion MouseLook::ClampRotationAroundXAxis(engine::Quaternion q) const {
    return vx_TouchHelper::ClampRotationAroundXAxis(q, MinimumX, MaximumX);
}

}  // namespace game
