/*
 * Answers visibility questions in two ways. IsVisible and IsVisibleRayCast are asked on demand,
 * the second adding a ray from the room camera. The renderer callbacks drive the other way:
 * becoming visible raises OnVisibleEvent at once, or with RayCastCheck starts a coroutine that
 * raises it whenever SightsObjective succeeds. Becoming invisible ends that coroutine. Awake must
 * run first, since both rays take their camera and layer mask from the match references.
 */
#include "game/core/CustomCulling.h"

#include <algorithm>

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_UtilityHelper.h"

namespace game {

namespace {
constexpr float kSpotRange = 100;
constexpr float kSightRange = 40;

// Recognised by object names in the scene, so renaming those objects breaks it. The first two
// names must be on the direct parent, while "HostageManager" must be the topmost object.
bool IsObjective(const engine::GameObject& object) {
    const engine::Transform* parent = object.GetTransform().Parent();
    if (parent) {
        const std::string& name = parent->GetGameObject().Name();
        if (name == "Secure_Object" || name == "Bomb_Object") {
            return true;
        }
    }
    return object.GetTransform().Root().GetGameObject().Name() == "HostageManager";
}
}  // namespace

void CustomCulling::Awake() {
    m_MatchRef = MatchReferences::Instance();
}

bool CustomCulling::IsVisible() const {
    if (PlayerMesh.size() < 2) {
        return false;
    }
    // Unset entries are passed over here, though they count toward the two required above.
    return std::any_of(PlayerMesh.begin(), PlayerMesh.end(),
                       [](const engine::Ref<engine::Renderer>& mesh) { return mesh && mesh->IsVisible(); });
}

bool CustomCulling::IsVisibleRayCast() const {
    const vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    const vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr;
    const engine::Camera* camera = manager ? manager->m_RoomCamera.Get() : nullptr;
    // The cheap tests come first, so no ray is cast for a character off screen or while a
    // reference is missing.
    if (!IsVisible() || !camera || !menu || !CenterPos) {
        return false;
    }
    const engine::Vector3 origin = camera->GetTransform().Position();
    const engine::Vector3 direction = (CenterPos->Position() - origin).Normalized();
    std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(origin, direction, kSpotRange, menu->EnvironmentMask);
    // Sorted nearest first, so only the front hit decides. Roots are compared below because the
    // ray may strike a child of the character, such as a limb.
    std::stable_sort(hits.begin(), hits.end(), [&](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return engine::Vector3::Distance(origin, a.point) < engine::Vector3::Distance(origin, b.point);
    });
    // Looking through the camera viewer, a destructible in the way is passed over; the viewer comes with its Part.
    return !hits.empty() && &hits.front().GetTransform().Root() == &GetTransform().Root();
}

void CustomCulling::OnBecameVisible() {
    IsCurrentlyVisible = true;
    if (RayCastCheck) {
        // Stopping first keeps a single loop running if the callback comes twice. The name must
        // match the one registered in Methods.
        StopCoroutine("RaycastCheck");
        StartCoroutine("RaycastCheck");
    } else {
        OnVisibleEvent.Raise();
    }
}

void CustomCulling::OnBecameInvisible() {
    IsCurrentlyVisible = false;
    if (RayCastCheck) {
        StopCoroutine("RaycastCheck");
    }
}

engine::Routine CustomCulling::RaycastCheck() {
    while (IsCurrentlyVisible) {
        // While this is false no ray is cast, but the loop keeps running and tests again next
        // frame.
        if (vx_UtilityHelper::GetCursorState()) {
            const float now = engine::Time::CurrentTime();
            // After a stall one check, not a backlog of them.
            if (LastScan < now - ScanRate) {
                // With a rate of 0.2, a check due at 10 and a frame at 15 lasting 0.02, the due
                // time becomes 14.98: one check runs now and the next is due at 15.18.
                LastScan = now - engine::Time::DeltaTime();
            }
            if (LastScan < now) {
                if (SightsObjective()) {
                    OnVisibleEvent.Raise();
                }
                // Advances from the due time, not from now, so small frame delays don't add up:
                // due at 10, checked at 10.05, next due at 10.2.
                LastScan += ScanRate;
            }
        }
        co_await engine::NextFrame{};
    }
}

bool CustomCulling::SightsObjective() const {
    const vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    const vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr;
    const engine::Transform* camera = manager ? manager->AllCameraPos.CameraTransform.Get() : nullptr;
    if (!camera || !menu) {
        return false;
    }
    const engine::Vector3 origin = camera->Position();
    const engine::Vector3 direction = (GetTransform().Position() - origin).Normalized();
    engine::RaycastHit hit;
    // The hit is read only after the ray struck something. Anything else in the mask that is
    // nearer than the objective blocks the sighting.
    return engine::Physics::Raycast(origin, direction, hit, kSightRange, menu->m_HitMask) &&
           IsObjective(hit.GetGameObject());
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CustomCulling, "CustomCulling", 0);
