/*
 * Drives armed players in a match of several clients on behalf of the weapon tests. The input
 * helpers enter the acting client's world through match.In and raise the touch hub's events, or
 * press a finger on a control, so the game's own handlers do the work. They don't advance the
 * match, so a test has to run it before it reads a result. Place is the exception: it moves,
 * waits, aims and waits again.
 */
#include "ArmedMatch.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"

namespace weapontest {

game::vx_GunManager* ArmedMatch::Guns(int client) {
    game::vx_PlayerSync* own = match.Player(client, client);
    return own ? own->GetGameObject().GetComponentInChildren<game::vx_GunManager>(true) : nullptr;
}

game::vx_Gun* ArmedMatch::Drawn(int client) {
    game::vx_GunManager* guns = Guns(client);
    return guns ? guns->GetCurrentWeapon() : nullptr;
}

void ArmedMatch::Face(int client, engine::Vector3 point) {
    match.In(client, [&] {
        game::vx_FirstPersonController* controller = match.Controller(client);
        // The player has to be spawned: Guns is null before that, and it is dereferenced here
        // unchecked.
        engine::Transform* camera = Guns(client)->CameraPosition();
        const engine::Vector3 d = point - camera->Position();
        // Yaw is measured from +z toward +x: a point 1 to the right and 1 ahead gives atan2(1, 1),
        // 45 degrees.
        const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
        // The sign is turned because a positive pitch looks down: a point 3 up and 4 away along
        // the ground gives about -36.9 degrees.
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::Mathf::Rad2Deg;
        // The look's targets and the transforms get the same angles, so the view is there at once
        // and the look has no older target to turn back to.
        controller->m_MouseLook.m_CharacterTargetRot = engine::Quaternion::Euler(0, yaw, 0);
        controller->m_MouseLook.m_CameraTargetRot = engine::Quaternion::Euler(pitch, 0, 0);
        controller->myTransform->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        controller->PlayerCamera->SetLocalRotation(engine::Quaternion::Euler(pitch, 0, 0));
        return 0;
    });
}

engine::Vector3 ArmedMatch::CenterOf(int viewer, int owner) {
    game::vx_PlayerSync* copy = match.Player(viewer, owner);
    return copy->TPInstance->CenterPos->Position();
}

void ArmedMatch::Place(int client, engine::Vector3 position, engine::Vector3 at) {
    match.In(client, [&] {
        match.Player(client, client)->GetTransform().SetPosition(position);
        return 0;
    });
    // Face measures its angles from the camera's position, so the player has to be moved and
    // settled before it aims.
    match.RunFor(0.3);
    Face(client, at);
    match.RunFor(0.6);
}

void ArmedMatch::Gadget(int client, std::int32_t id) {
    match.In(client, [&] {
        game::vx_TouchHelper::OnClickGadgetBar()(id);
        return 0;
    });
}

void ArmedMatch::Interact(int client, bool pressed) {
    match.In(client, [&] {
        game::vx_TouchHelper::PressEvent()(pressed);
        return 0;
    });
}

void ArmedMatch::WeaponAction(int client, std::int32_t code) {
    match.In(client, [&] {
        game::vx_TouchHelper::OnWeaponInteract()(code);
        return 0;
    });
}

void ArmedMatch::SwitchWeapon(int client) {
    match.In(client, [] {
        game::vx_TouchHelper::OnSwitchWeapon()();
        return 0;
    });
}

void ArmedMatch::Press(int client, const std::string& button, int finger) {
    match.PressAt(client, match.CenterOf(client, kControls + button), finger);
}

void ArmedMatch::Release(int client, int finger) {
    match.Release(client, finger);
}

// No match time passes between the two calls; both use the default finger 1, so the release ends
// this very press.
void ArmedMatch::Tap(int client, const std::string& button) {
    Press(client, button);
    Release(client);
}

}  // namespace weapontest
