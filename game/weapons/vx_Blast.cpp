/*
 * Runs one pooled explosion from activation to despawn. Enabling it shakes the local player at
 * once, schedules the damage or flash for 0.1 seconds later and starts the despawn timer;
 * disabling it cancels what is pending and restores the authored values for the next use. Damage
 * is skipped on a copy marked as remote, but shake and flash act on the local player on every
 * copy. The range, cover and falloff helpers are shared by these effects.
 */
#include "game/weapons/vx_Blast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/tools/Random.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/BlastFeedback.h"

namespace game {

namespace {
MatchReferences* Hub(const engine::Ref<MatchReferences>& ref) {
    return ref ? ref.Get() : MatchReferences::Instance();
}
}  // namespace

// Must run before SetUp overwrites these two values, since OnDisable restores them from here.
void vx_Blast::Awake() {
    m_Authored = {explosionDamage, WeaponName};
}

// Clears the bot mark and stores the local view id, so for a bot's blast AISetUp has to come after
// this call.
void vx_Blast::SetUp(const std::string& name, float damage, bool remote) {
    isNetwork = remote;
    isFromBot = false;
    WeaponName = name;
    explosionDamage = damage;
    AIViewID = vx_GameManager::m_view();
}

void vx_Blast::AISetUp(std::int32_t viewId, Team team) {
    isFromBot = true;
    AIViewID = viewId;
    AITeam = team;
}

void vx_Blast::OnEnable() {
    NoCover = false;
    // The delay gives the spawner time to call SetUp or AISetUp on an object that is already
    // active. Disabling the object before then cancels the effect.
    Invoke("DoEffect", 0.1f);
    // Runs before any set-up that follows activation, so it must not depend on the blast's owner,
    // name or damage.
    ApplyShake();
    StartCoroutine(Init());
}

// Without this reset a reused blast would keep the last owner, team, damage and remote mark.
void vx_Blast::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
    explosionDamage = m_Authored.explosionDamage;
    WeaponName = m_Authored.WeaponName;
    isNetwork = false;
    isFromBot = false;
    AIViewID = 0;
    AITeam = Team::None;
}

engine::Routine vx_Blast::Init() {
    co_await engine::WaitForSeconds(DisappearIn);
    MatchReferences* hub = Hub(m_MatchRef);
    // A hub without a pool manager gives null here; the global instance is asked only when there
    // is no hub.
    if (CustomPoolManager* pools = hub ? hub->m_PoolManager.Get() : CustomPoolManager::Instance()) {
        pools->DespawnObject(GetGameObject().Name(), *this);
    }
}

vx_GameManager* vx_Blast::m_Manager() {
    MatchReferences* hub = Hub(m_MatchRef);
    return hub ? hub->m_Manager.Get() : nullptr;
}

engine::GameObject* vx_Blast::LocalObject() {
    vx_GameManager* manager = m_Manager();
    return manager ? manager->OurPlayer.Get() : nullptr;
}

PlayerManager* vx_Blast::LocalActor() {
    engine::GameObject* player = LocalObject();
    vx_PlayerSync* sync = player ? player->GetComponent<vx_PlayerSync>() : nullptr;
    return sync ? sync->m_PlayerManager.Get() : nullptr;
}

void vx_Blast::DoEffect() {
    switch (m_Type) {
        case ExplosionType::Normal:
            DoDamage();
            break;
        case ExplosionType::Flash:
            DoFlashBang();
            break;
        case ExplosionType::Shake:
            // Nothing left to do: the shake already ran when the object was enabled.
            break;
    }
}

// Linear falloff: damage 100 and radius 10 give 60 at distance 4. At distance 12 the formula gives
// -20, which the clamp turns into 0. Fractions are cut off, and a radius of 0 or less returns 0
// before the division.
std::int32_t vx_Blast::FalloffAt(float distance) const {
    if (explosionRadius <= 0) {
        return 0;
    }
    const auto value = static_cast<std::int32_t>(explosionDamage * (explosionRadius - distance) / explosionRadius);
    return std::clamp(value, 0, static_cast<std::int32_t>(explosionDamage));
}

std::int32_t vx_Blast::CalculatePlayerDamage(const engine::Transform& target) const {
    return FalloffAt(engine::Vector3::Distance(GetTransform().Position(), target.Position()));
}

bool vx_Blast::isMyInRange() {
    engine::GameObject* player = LocalObject();
    return player &&
           engine::Vector3::Distance(GetTransform().Position(), player->GetTransform().Position()) <= ShakeRadius;
}

// True when nothing in the mask is hit within the length, or when the first hit belongs to the
// target. Roots are compared, so a hit on any child collider of a body counts as that body.
bool vx_Blast::ClearLine(engine::Vector3 point, const engine::GameObject& target, float length,
                         engine::LayerMask mask) const {
    const engine::Vector3 from = GetTransform().Position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, point - from, hit, length, mask)) {
        return true;
    }
    return &hit.Root().GetGameObject() == &target.GetTransform().Root().GetGameObject();
}

void vx_Blast::ApplyShake() {
    if (!isMyInRange()) {
        return;
    }
    vx_EventHandler::PlayerLocalShakeEvent();
    // Not null here, because isMyInRange is true only when the local player exists.
    engine::GameObject* player = LocalObject();
    NoCover = ClearLine(player->GetTransform().Position(), *player, engine::Physics::kInfinity,
                        engine::Physics::DefaultRaycastLayers);
    if (NoCover) {
        BlastFeedback::OnEyeRinging()();
        if (m_Type == ExplosionType::Normal) {
            BlastFeedback::OnDirtEffect()();
        }
    }
}

// Other actors are listed only if their team differs from the local player's. The local player is
// added without a team check, so a blast can hurt the one who caused it. Distances run to the
// body's centre point, not its root.
void vx_Blast::GetPlayersInRange() {
    PlayersInRange.clear();
    vx_GameManager* manager = m_Manager();
    if (!manager) {
        return;
    }
    const engine::Vector3 centre = GetTransform().Position();
    for (const vx_GameManager::AllOtherActors& entry : manager->AllPlayersInScene) {
        PlayerManager* actor = entry.m_View() ? entry.m_Actor : nullptr;
        if (actor && entry.m_PlayerTeam() != manager->LocalPlayerTeam &&
            engine::Vector3::Distance(centre, actor->m_CenterPos().Position()) <= explosionRadius) {
            PlayersInRange.push_back(actor);
        }
    }
    PlayerManager* local = LocalActor();
    if (local && engine::Vector3::Distance(centre, local->m_CenterPos().Position()) <= explosionRadius) {
        PlayersInRange.push_back(local);
    }
}

void vx_Blast::DoDamage() {
    // Keeps a remote copy from dealing the same damage a second time.
    if (isNetwork) {
        return;
    }
    GetPlayersInRange();
    MatchReferences* hub = Hub(m_MatchRef);
    vx_GameManager* manager = m_Manager();
    const engine::LayerMask cover =
        hub && hub->RoomMenu ? hub->RoomMenu->m_HitMask : engine::LayerMask(engine::Physics::DefaultRaycastLayers);
    const Team localTeam = manager ? manager->LocalPlayerTeam : Team::None;
    const engine::Vector3 centre = GetTransform().Position();
    for (PlayerManager* actor : PlayersInRange) {
        engine::Transform& target = actor->m_CenterPos();
        // Cover is all or nothing: one blocked line to the body's centre spares the actor
        // completely.
        if (!ClearLine(target.Position(), actor->GetGameObject(), explosionRadius, cover)) {
            continue;
        }
        const float damage = static_cast<float>(CalculatePlayerDamage(target)) * Multiplier();
        if (actor->IsAI) {
            // Bots take whole numbers, so the fraction left after Multiplier is dropped; players
            // below receive the float. The team passed is the bot's own for a bot's blast,
            // otherwise the local player's.
            if (actor->m_AI) {
                actor->m_AI->DoDamage(static_cast<std::int32_t>(damage), WeaponName, centre, AIViewID, isFromBot,
                                      isFromBot ? AITeam : localTeam);
            }
            continue;
        }
        vx_PlayerDamageManager* pdm = actor->m_PlayerSync ? actor->m_PlayerSync->PDM.Get() : nullptr;
        if (!pdm) {
            continue;
        }
        vx_OnDamageInfo record;
        record.mDamage = damage;
        // Holds the blast's position, not a direction vector.
        record.mDirection = centre;
        record.mFrom = LocalName();
        record.mHeatShot = false;
        record.mWeapon = WeaponName;
        // Decided by a random draw alone, independent of distance and falloff.
        record.InstaKill = engine::Random::Range(0, 5) == 1;
        pdm->GetDamage(record);
    }
    // The hostage is checked by distance only: no cover test, and the falloff is not scaled by
    // Multiplier.
    if (GetGameMode() == GameMode::HR && hub && hub->RoomSettings && hub->RoomSettings->HostageManager) {
        HostageRescueRules& hostage = *hub->RoomSettings->HostageManager;
        if (engine::GameObject* body = hostage.ObjectiveObject();
            body && engine::Vector3::Distance(centre, body->GetTransform().Position()) <= explosionRadius) {
            hostage.OnApplyDamage(static_cast<float>(CalculatePlayerDamage(body->GetTransform())));
        }
    }
}

// The blast must lie within the view angle of the camera's forward direction, and the way from
// blast to camera must be open.
bool vx_Blast::CanSeeFlash() {
    vx_GameManager* manager = m_Manager();
    engine::GameObject* player = LocalObject();
    engine::Transform* camera = manager ? manager->AllCameraPos.CameraTransform.Get() : nullptr;
    if (!player || !camera) {
        return false;
    }
    const engine::Vector3 centre = GetTransform().Position();
    const engine::Vector3 toBlast = centre - camera->Position();
    if (engine::Vector3::Angle(toBlast, camera->Forward()) >= kFlashViewAngle) {
        return false;
    }
    // toBlast points from camera to blast, so it is negated to cast from the blast back to the
    // camera.
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(centre, -toBlast, explosionRadius, FlashCheckLayer);
    if (hits.empty()) {
        return true;
    }
    engine::GameObject& self = GetTransform().Root().GetGameObject();
    // Hits on the blast's own root are passed over; the first other hit in the list decides, and
    // it must be the local player. If every hit is the blast itself, the flash is not seen.
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject& root = hit.Root().GetGameObject();
        if (&root != &self) {
            return &root == &player->GetTransform().Root().GetGameObject();
        }
    }
    return false;
}

void vx_Blast::DoFlashBang() {
    engine::GameObject* player = LocalObject();
    if (!CanSeeFlash() || !player ||
        engine::Vector3::Distance(GetTransform().Position(), player->GetTransform().Position()) > explosionRadius) {
        return;
    }
    MatchReferences* hub = Hub(m_MatchRef);
    const engine::LayerMask cover =
        hub && hub->RoomMenu ? hub->RoomMenu->m_HitMask : engine::LayerMask(engine::Physics::DefaultRaycastLayers);
    // A second test, now to the player's position and with the hit mask, replaces the NoCover
    // value left by ApplyShake.
    NoCover = ClearLine(player->GetTransform().Position(), *player, explosionRadius, cover);
    if (NoCover) {
        // The strength sent is the damage falloff, so a closer blast flashes more strongly.
        BlastFeedback::OnFlashBang()(CalculatePlayerDamage(player->GetTransform()));
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_Blast, "vx_Blast", 0);
