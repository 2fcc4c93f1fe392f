// The gun manager's target scan, four times a second: what the crosshair points at, the enemies in reach of the
// melee and the flame, and the knocked team-mate who can be revived.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

namespace {
// Longest ray, in world units, that can still colour the crosshair or name a target.
constexpr float kCrosshairReach = 20;
constexpr std::int32_t kEnemyReach = 10;
constexpr std::int32_t kReviveReach = 3;
// Measured from the camera's forward axis to one side, so the whole cone is 70 degrees wide. A
// target 34 degrees off passes, one at exactly 35 does not.
constexpr float kViewCone = 35;
constexpr int kHitBoxLayer = 10;
}  // namespace

// Runs for as long as the coroutine lives. While GetCursorState() is false nothing is scanned and
// LastScan stands still, so the first pass afterwards goes through the same catch-up as a hitch.
engine::Routine vx_GunManager::TargetScan() {
    for (;;) {
        if (!vx_UtilityHelper::GetCursorState()) {
            co_await engine::NextFrame();
            continue;
        }
        // A hitch longer than a period is not made up for: one scan, then the rhythm again. The frame time is
        // taken at most a fixed step, so that a long frame counts as one.
        if (engine::Time::CurrentTime() - LastScan > ScanRate) {
            // Puts LastScan just behind the present, so the loop below runs at once and only once.
            // With a rate of 0.25, a time of 10.0 and a step of 0.016 it becomes 9.984, and after
            // the scan 10.234, which is when the next one falls due.
            LastScan =
                engine::Time::CurrentTime() - std::min(engine::Time::DeltaTime(), engine::Time::FixedDeltaTime());
        }
        while (LastScan < engine::Time::CurrentTime()) {
            CrosshairColor();
            if (controller) {
                controller->CheckInteractTrigger();
            }
            // Adds the period instead of taking the current time, so that small frame delays do
            // not add up and slow the rhythm.
            LastScan += ScanRate;
            co_await engine::NextFrame();
        }
        co_await engine::NextFrame();
    }
}

void vx_GunManager::CrosshairColor() {
    engine::Transform* camera = CameraPosition();
    engine::RaycastHit hit;
    // The null test has to come first, since the ray is built from the camera. A hit on another
    // layer, such as a wall in front of an enemy, counts as no target.
    if (camera &&
        engine::Physics::Raycast(camera->Position(), camera->Forward(), hit, kCrosshairReach, CrosshairMask) &&
        hit.Layer() == kHitBoxLayer) {
        OnSpotTarget(hit);
    } else {
        ResetCrosshair();
    }
    GetRangePlayers();
}

void vx_GunManager::OnSpotTarget(const engine::RaycastHit& hit) {
    if (hit.Tag() != "BodyPart" && hit.Tag() != "AI") {
        return;
    }
    // The hit collider is only a limb, so the player component is looked up on the root of its
    // hierarchy.
    CachePlayer = hit.Root().GetGameObject().GetComponent<PlayerManager>();
    if (!CachePlayer) {
        return;
    }
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        // Colour 1 is a friend, 2 an enemy, and ResetCrosshair uses 0 for no target.
        crosshair->ChangeTargetColor(CachePlayer->IsFriend() ? 1 : 2);
    }
    if (CachePlayer->IsFriend() || !PlayerSync) {
        return;
    }
    // At most one line per scan: the sighting first, then engaging it while firing.
    const float now = engine::Time::CurrentTime();
    // Despite its name, m_LastSpotTime holds the earliest time for the next call, as it is set
    // ahead by kCallOutInterval. While it lies in the future, the engaging line below gets its
    // chance.
    if (now > m_LastSpotTime) {
        m_LastSpotTime = now + kCallOutInterval;
        PlayerSync->OnRadioVoice(vx_PlayerSync::kRadioSpotted);
    } else if (now > m_LastEngageTime && CurrentGun && CurrentGun->isFiring && !IsKnocked()) {
        m_LastEngageTime = now + kCallOutInterval;
        PlayerSync->OnRadioVoice(vx_PlayerSync::kRadioEngaging);
    }
}

void vx_GunManager::ResetCrosshair() {
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->ChangeTargetColor(0);
    }
    CachePlayer = nullptr;
}

// True when the actor lies in the view cone and nothing blocks the line to its centre within the
// given reach. The angle is tested before the ray, which costs more.
bool vx_GunManager::CanHitPlayer(const PlayerManager& actor, std::int32_t reach) const {
    if (!CameraRoot) {
        return false;
    }
    const engine::Vector3 origin = CameraRoot->Position();
    const engine::Vector3 direction = actor.m_CenterPos().Position() - origin;
    if (engine::Vector3::Angle(CameraRoot->Forward(), direction) >= kViewCone) {
        return false;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, static_cast<float>(reach), HitMask)) {
        return false;
    }
    // Compares roots, so a hit on whichever collider of the actor counts, while cover or another
    // player in between makes the test fail.
    return &hit.Root() == &actor.GetTransform().Root();
}

// Rebuilds both results from nothing on each scan, so an actor who left or died does not linger.
// Melee and flame attacks read RangeEnemies between scans.
void vx_GunManager::GetRangePlayers() {
    RangeEnemies.clear();
    RangeKnocked = nullptr;
    vx_GameManager* manager = m_Manager();
    if (!manager) {
        // Also called on this early way out, so that the revive target follows the RangeKnocked
        // just cleared.
        UpdateReviveTarget();
        return;
    }
    const engine::Vector3 self = PlayerRoot().Position();
    const PlayerManager* own = PlayerSync ? PlayerSync->m_PlayerManager.Get() : nullptr;
    const Team localTeam = manager->LocalPlayerTeam;
    for (const vx_GameManager::AllOtherActors& entry : manager->AllPlayersInScene) {
        PlayerManager* actor = entry.m_View() ? entry.m_Actor : nullptr;
        if (!actor || actor == own) {
            continue;
        }
        const float distance = vx_UtilityHelper::GetDistance(self, actor->GetTransform().Position());
        const Team team = entry.m_PlayerTeam();
        // The distance and team tests stand before CanHitPlayer to spare a ray for those out of
        // reach: an enemy 12 units away is skipped without one.
        if (distance < kEnemyReach && team != localTeam && CanHitPlayer(*actor, kEnemyReach) &&
            std::find(RangeEnemies.begin(), RangeEnemies.end(), actor) == RangeEnemies.end()) {
            RangeEnemies.push_back(actor);
        }
        const vx_PlayerSync* sync = actor->m_PlayerSync.Get();
        const vx_PlayerDamageManager* damage = sync ? sync->PDM.Get() : nullptr;
        if (team == localTeam && damage && damage->Knocked && distance < kReviveReach &&
            CanHitPlayer(*actor, kReviveReach)) {
            // Later entries overwrite earlier ones, so with two knocked team-mates in reach the
            // last in the list is taken, not the nearest.
            RangeKnocked = actor;
        }
    }
    UpdateReviveTarget();
}

}  // namespace game
