/*
 * Runs the death camera as a three-state sequence. OnEnable detaches the camera and picks the
 * pull-back point, LookRoutine advances state on a timer, and Update moves the camera according to
 * state. Send_Target supplies the killer and must come after enabling, because OnEnable clears
 * target. Without a target the pull-back still runs, but the camera neither turns nor follows.
 */
#include "game/player/vx_KillCam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/player/PlayerManager.h"

namespace game {
namespace {

// A watched actor whose object went back to its pool is gone.
bool Pooled(const PlayerManager& actor) {
    const std::string& name = actor.GetGameObject().Name();
    return name == "MPlayer" || name == "AISoldier";
}

}  // namespace

void vx_KillCam::OnEnable() {
    target = nullptr;
    num = kPullBack;
    engine::Transform& t = GetTransform();
    engine::RaycastHit hit;
    // A wall behind shortens the pull-back: a hit at 1.2 m makes num 1.2 instead of 2.
    if (engine::Physics::Raycast(t.Position(), -t.Forward(), hit, kPullBack)) {
        num = hit.distance;
    }
    t.SetParent(nullptr, true);
    finalPosition = t.Position() + t.TransformDirection({0, -0.3f, -num});
    state = 1;
    StopCoroutine("LookRoutine");
    StartCoroutine("LookRoutine");
}

engine::Routine vx_KillCam::LookRoutine() {
    co_await engine::WaitForSeconds(kPhaseTime);
    // Starts the look point 10 m straight ahead, so the first LookAt keeps the current view and
    // the turn toward the killer is gradual.
    lookPosition = GetTransform().Position() + GetTransform().TransformDirection({0, 0, 10});
    state = 2;
    co_await engine::WaitForSeconds(kPhaseTime);
    state = 3;
}

void vx_KillCam::Send_Target(const std::string& killer) {
    Follow = killer;
    MatchReferences* hub = MatchReferences::Instance();
    const vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
    const vx_GameManager::AllOtherActors* entry = manager ? manager->GetActor(killer) : nullptr;
    target = entry ? entry->m_Actor : nullptr;
}

void vx_KillCam::Update() {
    if (target && Pooled(*target)) {
        target = nullptr;
    }
    engine::Transform& t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    if (state == 1 || state == 2) {
        t.SetPosition(engine::Vector3::Lerp(t.Position(), finalPosition, 2 * dt));
    }
    if (state == 2 && target) {
        lookPosition = engine::Vector3::Lerp(lookPosition, target->GetTransform().Position(), 3 * dt);
        t.LookAt(lookPosition);
    }
    if (state == 3 && target) {
        const engine::Vector3 center = target->m_CenterPos().Position();
        // The offset is in world axes and does not turn with the killer. A killer standing at (10,
        // 0, 5) with its centre directly above puts the camera at (10, 1, 2), looking along +z.
        t.SetPosition(engine::Vector3{center.x, target->GetTransform().Position().y + 1, center.z} + m_CameraDistance);
        t.SetRotation(engine::Quaternion::identity);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_KillCam, "vx_KillCam", 0);
