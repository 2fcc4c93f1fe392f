#pragma once
// The local player's look: the look pad's delta turns the character (yaw) and tilts the camera (pitch), plus
// the weapon's recoil rotation, with the pitch clamped to the controller's limits. Owned by the movement
// controller, which runs it once per frame.
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace game {

class vx_GunManager;

class MouseLook {
public:
    float XSensitivity = 2;
    float YSensitivity = 2;
    bool clampVerticalRotation = true;
    float MinimumX = -90;  // negative looks up
    float MaximumX = 90;
    engine::Quaternion m_CharacterTargetRot;
    engine::Quaternion m_CameraTargetRot;
    engine::Transform* character = nullptr;
    engine::Transform* camera = nullptr;
    vx_GunManager* GunManager = nullptr;  // the player's weapon holder: its gun and camera set the sensitivity
    engine::Vector2 input;
    // The weapon's recoil; the weapon holder turns it away from identity per shot and back every frame.
    engine::Quaternion RecoilValue;
    float recoilMouseX = 0;
    float recoilMouseY = 0;

    // The target rotations from the character's and the camera's local rotations.
    void Init(engine::Transform& characterTransform, engine::Transform& cameraTransform);
    void Reset();
    // One frame of look; nothing while the match does not hold the input.
    void LookRotation();
    // The sensitivities of this frame: the aim sensitivity of the drawn gun's kind while aimed, else the look
    // sensitivity, scaled by the room camera's field of view over 75; pitch also by the vertical multiplier. With
    // no gun drawn they stay as they were.
    void UpdateSensitivity();
    // The view is less than about 47 degrees upward.
    bool CanDeployGadget() const { return engine::Quaternion::Normalize(m_CameraTargetRot).x > -0.4f; }
    // Levels the camera, at most one unit of the target's x component per second.
    engine::Routine ResetCameraRotation();

    engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion q) const;
};

}  // namespace game
