// What a bot does from frame to frame. On the master client, which simulates every bot: target scans, walking
// or sprinting, turning toward a target it sees, bursts of shots along a short ray, reloads, wandering over the
// navigation mesh and vaults across its links. On every other client the copy follows the stream and shows the
// streamed shots. On every client the mini-map rule and the body's movement values.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tools/Random.h"
#include "game/bots/vx_AIAnimation.h"
#include "game/bots/vx_AIHitBox.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/HashTableLibrary.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_MiniMapItem.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_BodyPart.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/ThirdPersonWeapon.h"
#include "game/weapons/WeaponOptions.h"

namespace game {

namespace {

// The animator layer on which both Fire and UpdateUpperState start the shot animation, so the
// master's bot and its copies show a shot alike.
constexpr int kFireLayer = 2;
// With a target, NavigateAround picks its goals at random within this radius of the target, so the
// bot circles about it instead of walking straight onto it.
constexpr float kTargetWanderRadius = 10;
// The answers of SightRay. Both callers take kSightClear as seen, since nothing stood in the way;
// only kSightBlocked means hidden. kSightOnlySelf settles nothing and leaves the caller's kept
// answer as it was.
constexpr int kSightHit = 1, kSightBlocked = 0, kSightClear = -1, kSightOnlySelf = -2;

float Now() {
    return engine::Time::CurrentTime();
}

// State 1 is fire from the hip and 5 is aimed fire. The copies' shot display and the mini-map rule
// both depend on this test, so a new firing state has to be added here.
bool Firing(std::int32_t state) {
    return state == 1 || state == 5;
}

}  // namespace

// A pooled actor is switched off rather than destroyed, so a pointer that is not null does not yet
// prove a live target. The null test has to come first.
bool vx_AIShooterAgent::IsGone(const PlayerManager* actor) {
    return !actor || !actor->GetGameObject().ActiveInHierarchy();
}

// ---- the frame ----

void vx_AIShooterAgent::Update() {
    // Holds on every client: a dead bot neither thinks nor follows the stream, and its icon and
    // movement values stay untouched.
    if (death) {
        return;
    }
    // Stays null without match references or a clock; both match tests below are then skipped and
    // the bot behaves as in a running round.
    const vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    if (clock && clock->IsMatchFinish()) {
        UpperState = 0;
        localVelocity = engine::Vector3::zero;
        return;
    }
    relay::RelayClient* client = Client(GetWorld());
    // Asked anew every frame, so when the master role passes to another client, that client starts
    // simulating the bot in its next Update and the former master starts following.
    if (client && client->IsMasterClient()) {
        Simulate();
        // A finished round holds the bots where they are until the next starts.
        const bool finished = clock && clock->isFinish;
        if (nma && nma->IsActiveAndEnabled()) {
            // Written every frame with either value, so the same line that stops the agent at the
            // end of a round also lets it go when the next one starts.
            nma->SetIsStopped(finished);
        }
        if (finished) {
            return;
        }
    } else {
        FollowStream();
        UpdateUpperState();
    }
    UpdateMiniMapIcon();
    UpdateAnimator();
}

void vx_AIShooterAgent::Simulate() {
    if (nma && nma->IsActiveAndEnabled() && nma->IsOnOffMeshLink() && !wasOffMeshTraverseStarted && !isReloading) {
        // Set before the routine starts and cleared at the very end of VaultDone, so one crossing
        // starts one vault however many frames the agent stays on the link. A running reload only
        // delays the start: the test passes once isReloading is false.
        wasOffMeshTraverseStarted = true;
        offMeshLinkStartedAt = Now();
        StartCoroutine("ExecuteVault");
    }
    // A target whose object went back to its pool (a death, a departure) is no target.
    if (IsGone(enemyToAttack.Get())) {
        enemyToAttack = nullptr;
    }
    // A scan happens only without a target. The bot therefore keeps its target until it is gone or
    // dropped, even if another enemy comes nearer.
    if (!enemyToAttack) {
        ScanForEnemies();
    }
    // The order matters: UpdateSpeed sets the agent speed that SetIdleState reads to tell
    // sprinting from walking, and UpdateAim turns the body before ShootDecision may fire along it.
    UpdateSpeed();
    UpdateAim();
    ShootDecision();
}

void vx_AIShooterAgent::FollowStream() {
    engine::Transform& t = GetTransform();
    // A share of the remaining gap, not a fixed speed: at 0.02 s a frame it is 0.14, so a copy 1
    // unit behind moves 0.14 units, then 0.14 of the 0.86 left. Large gaps close fast and small
    // ones softly.
    const float rate = engine::Time::DeltaTime() * kRemoteFollowRate;
    t.SetPositionAndRotation(engine::Vector3::Lerp(t.Position(), correctPlayerPos, rate),
                             engine::Quaternion::Slerp(t.Rotation(), correctPlayerRot, rate));
}

// ---- targets ----

void vx_AIShooterAgent::ScanForEnemies() {
    const float now = Now();
    if (!(now > lastScanForEnemies)) {
        return;
    }
    // Despite its name the field holds the time before which no further scan runs: a scan at 10.00
    // blocks the calls up to and including 10.15.
    lastScanForEnemies = now + kTargetScanInterval;
    // Only actors still in the match and still of another team stay known.
    std::erase_if(knownEnemies, [&](const engine::Ref<PlayerManager>& actor) {
        // This purge has to precede the sort, which reads every known actor's position. IsGone
        // comes first in the test because it also covers null, which RemoteTeam could not be asked
        // on.
        return IsGone(actor.Get()) || actor->RemoteTeam() == AITeam;
    });
    if (const vx_GameManager* manager = Manager()) {
        for (const vx_GameManager::AllOtherActors& entry : manager->AllPlayersInScene) {
            // An entry without a network view is treated as having no actor, and IsGone then skips
            // it.
            PlayerManager* actor = entry.m_View() ? entry.m_Actor : nullptr;
            if (IsGone(actor) || entry.m_PlayerTeam() == AITeam) {
                continue;
            }
            // The list lives on between scans, so without this search every scan would add the
            // same actors again.
            if (std::find(knownEnemies.begin(), knownEnemies.end(), actor) == knownEnemies.end()) {
                knownEnemies.push_back(actor);
            }
        }
    }
    const engine::Vector3 self = GetTransform().Position();
    // Nearest first, with ties in the order in which the actors became known. Sight plays no part:
    // the nearest enemy becomes the target even behind a wall, and UpdateAim and ShootDecision
    // later decide whether it can be seen.
    std::stable_sort(knownEnemies.begin(), knownEnemies.end(),
                     [&](const engine::Ref<PlayerManager>& a, const engine::Ref<PlayerManager>& b) {
                         return engine::Vector3::Distance(self, a->GetTransform().Position()) <
                                engine::Vector3::Distance(self, b->GetTransform().Position());
                     });
    if (!knownEnemies.empty()) {
        enemyToAttack = knownEnemies.front();
    }
}

void vx_AIShooterAgent::CheckTargets() {
    PlayerManager* target = enemyToAttack.Get();
    if (!target) {
        return;
    }
    // The default object name stands for an actor that carries no bot's name at present. Dropping
    // the target is enough, because Simulate scans for a new one as soon as the scan interval
    // allows.
    if (target->GetGameObject().Name() == "AISoldier" || target->RemoteTeam() == AITeam) {
        enemyToAttack = nullptr;
    }
}

void vx_AIShooterAgent::OnDeath() {
    // Only the local player's own actor is of interest here, and a bot on that player's team does
    // not hunt it, so such a bot can leave at once. Any other target is kept.
    if (m_isFriend || !enemyToAttack) {
        return;
    }
    const vx_GameManager* manager = Manager();
    const engine::GameObject* player = manager ? manager->OurPlayer.Get() : nullptr;
    const PlayerManager* own = player ? player->GetComponent<PlayerManager>() : nullptr;
    if (own && enemyToAttack.Get() == own) {
        enemyToAttack = nullptr;
    }
}

void vx_AIShooterAgent::OnSpawn() {
    if (!m_isFriend && AIAnim) {
        AIAnim->IgnoreCollider();
    }
}

// ---- moving ----

void vx_AIShooterAgent::UpdateSpeed() {
    if (!nma) {
        return;
    }
    const PlayerManager* target = enemyToAttack.Get();
    // No target counts as far, so a bot that merely wanders may sprint too.
    const bool targetFar =
        !target || engine::Vector3::Distance(GetTransform().Position(), target->GetTransform().Position()) >
                       closeEnoughToFocusDistance;
    // Both conditions are needed. With 15 units of path left and the target 25 away the bot
    // sprints; with the target at 18 it walks, because it is then close enough to turn and shoot.
    // At exactly 20 it walks as well.
    if (nma->RemainingDistance() > sprintThreshold && targetFar) {
        nma->SetSpeed(sprintSpeed);
        nma->SetAngularSpeed(sprintAngularSpeed);
    } else {
        nma->SetSpeed(walkSpeed);
        nma->SetAngularSpeed(walkAngularSpeed);
    }
}

// Picks a point in a sphere around the bot and moves it to the nearest spot on the navigation
// mesh. The zero vector means that none was found, and NavigateAround checks for it before
// planning a path.
engine::Vector3 vx_AIShooterAgent::GetRandomDestination() {
    const engine::Vector3 guess =
        GetTransform().Position() + engine::Random::InsideUnitSphere() * wanderingRandomRadius;
    engine::NavMeshHit hit;
    // The search reaches twice the agent's height from the guess, so a point somewhat above or
    // below the floor still finds it. Without an agent it reaches 4 units.
    const float height = nma ? nma->Height() : 2.f;
    if (engine::NavMesh::SamplePosition(guess, hit, 2 * height, engine::NavMesh::AllAreas)) {
        return hit.position;
    }
    return engine::Vector3::zero;
}

// Runs without end and plans a path whenever the old one is missing or nearly walked. The target
// is read afresh at each planning, so a change of target shows in the next path, not in the
// current one.
engine::Routine vx_AIShooterAgent::NavigateAround() {
    path = engine::NavMeshPath();
    for (;;) {
        // A path counts as done below the threshold, not at zero: with 2.9 units left and a
        // threshold of 3 a new one is planned at once, so the bot need not halt between two paths.
        if (nma && nma->HasPath() && nma->RemainingDistance() >= reachedDestinationThreshold) {
            co_await engine::NextFrame();
            continue;
        }
        if (nma && nma->IsOnNavMesh()) {
            const engine::Vector3 from = GetTransform().Position();
            if (PlayerManager* target = enemyToAttack.Get()) {
                // This goal is not moved onto the mesh first. If no path to it can be computed,
                // the old state stays and the next frame tries another random point.
                const engine::Vector3 goal =
                    target->GetTransform().Position() + engine::Random::InsideUnitSphere() * kTargetWanderRadius;
                if (engine::NavMesh::CalculatePath(from, goal, engine::NavMesh::AllAreas, path) && nma->IsOnNavMesh()) {
                    nma->SetPath(path);
                }
            } else {
                const engine::Vector3 goal = GetRandomDestination();
                if (goal != engine::Vector3::zero &&
                    engine::NavMesh::CalculatePath(from, goal, engine::NavMesh::AllAreas, path)) {
                    nma->SetPath(path);
                }
            }
        }
        // Reached after failed attempts too. Without this wait, a bot that is off the mesh or
        // finds no path would loop forever inside one frame.
        co_await engine::NextFrame();
    }
}

// ---- seeing ----

engine::Vector3 vx_AIShooterAgent::rayDirection(PlayerManager* enemy) const {
    // Zero when there is nothing to measure. Otherwise the result is not normalised: its length is
    // the distance from the head to the enemy's centre, and SightRay passes its range separately.
    if (!enemy || !AIAnim || !AIAnim->HeadPoint) {
        return engine::Vector3::zero;
    }
    return enemy->m_CenterPos().Position() - AIAnim->HeadPoint->Position();
}

// Needs AIAnim and its HeadPoint, which both callers check first. It keeps no answer itself;
// CouldSeePlayer and CanSeePlayer each keep their own.
int vx_AIShooterAgent::SightRay(PlayerManager& enemy) {
    const MatchReferences* hub = m_MatchRef.Get();
    const vx_RoomMenu* menu = hub ? hub->RoomMenu.Get() : nullptr;
    const engine::Vector3 origin = AIAnim->HeadPoint->Position();
    engine::Physics::RaycastNonAlloc(origin, rayDirection(&enemy), m_sightHits, spottingRayDistance,
                                     menu ? menu->m_AISpotMask : engine::LayerMask());
    if (m_sightHits.empty()) {
        return kSightClear;
    }
    const engine::Vector3 self = GetTransform().Position();
    // The loop below settles on the first foreign hit, so the hits have to be in order of
    // distance. That distance is taken from the bot's position, not from the head point where the
    // ray starts.
    std::stable_sort(m_sightHits.begin(), m_sightHits.end(),
                     [&](const engine::RaycastHit& a, const engine::RaycastHit& b) {
                         return engine::Vector3::Distance(self, a.point) < engine::Vector3::Distance(self, b.point);
                     });
    const engine::Transform& ownRoot = GetTransform().Root();
    for (const engine::RaycastHit& hit : m_sightHits) {
        // Colliders of the bot's own body share its root, and a ray from the head may strike them
        // first.
        if (&hit.Root() == &ownRoot) {
            continue;
        }
        // Only the nearest foreign hit counts. With the bot's arm at 0.3, a wall at 6 and the
        // enemy at 12, the arm is skipped and the wall gives kSightBlocked.
        return &hit.Root() == &enemy.GetTransform().Root() ? kSightHit : kSightBlocked;
    }
    return kSightOnlySelf;
}

// Line of sight without regard to where the head points. UpdateAim relies on this to turn the bot
// toward an enemy behind it, after which CanSeePlayer can succeed and allow fire.
bool vx_AIShooterAgent::CouldSeePlayer(PlayerManager* enemy) {
    if (!enemy) {
        return false;
    }
    const float now = Now();
    if (!(now > LastCouldSeeTime)) {
        return LastCouldSeeBool;
    }
    // Set before the tests, so a failed one also uses up the interval. At the default of 0.5 s a
    // bot casts this ray at most about twice a second; calls in between get the kept answer.
    LastCouldSeeTime = now + timeBetweenScans;
    if (!AIAnim || !AIAnim->HeadPoint) {
        LastCouldSeeBool = false;
        return false;
    }
    const int seen = SightRay(*enemy);
    if (seen == kSightOnlySelf) {
        return false;
    }
    LastCouldSeeBool = seen != kSightBlocked;
    return LastCouldSeeBool;
}

// Stricter than CouldSeePlayer: the enemy must also lie within the head's view. It has its own
// timer and kept answer, so the two tests do not use up each other's interval.
bool vx_AIShooterAgent::CanSeePlayer(PlayerManager* enemy) {
    if (!enemy) {
        return false;
    }
    const float now = Now();
    if (!(now > LastCanSeeTime)) {
        return LastCanSeeBool;
    }
    LastCanSeeTime = now + timeBetweenScans;
    if (!AIAnim || !AIAnim->HeadPoint) {
        LastCanSeeBool = false;
        return false;
    }
    // Out of the head's view: no answer now, the one kept stays for the calls of the next half second.
    if (engine::Vector3::Angle(AIAnim->HeadPoint->Forward(), rayDirection(enemy)) >= spottingFov) {
        // The angle is measured from the head's forward axis to either side, so the default of 90
        // covers everything in front: an enemy at 80 degrees goes on to the ray, one at 100 stops
        // here.
        return false;
    }
    const int seen = SightRay(*enemy);
    if (seen == kSightOnlySelf) {
        return false;
    }
    LastCanSeeBool = seen != kSightBlocked;
    return LastCanSeeBool;
}

// ---- aiming ----

void vx_AIShooterAgent::UpdateAim() {
    PlayerManager* target = enemyToAttack.Get();
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    // The ray test comes last, so nothing is cast for a target that is too far away or during a
    // vault.
    const bool aiming =
        target &&
        engine::Vector3::Distance(t.Position(), target->GetTransform().Position()) < closeEnoughToFocusDistance &&
        !wasOffMeshTraverseStarted && CouldSeePlayer(target);
    if (!aiming) {
        if (nma) {
            // The agent turns the body along its path again, except during a vault, when
            // ExecuteVault and VaultDone turn it.
            nma->SetUpdateRotation(!wasOffMeshTraverseStarted);
        }
        if (HeadRotation > 0) {
            HeadRotation = engine::Mathf::Lerp(HeadRotation, 0, dt * lookingSpeed);
        }
        return;
    }
    if (nma) {
        // Otherwise the agent would keep turning the body along its path, against the turn toward
        // the target below.
        nma->SetUpdateRotation(false);
    }
    const engine::Vector3 up = engine::Vector3::up * kHeadHeight;
    targetVector = (target->GetTransform().Position() + up) - (t.Position() + up);
    LookAtRot = engine::Quaternion::LookRotation(targetVector);
    if (!applyRootMotion) {
        t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), LookAtRot, dt * lookingSpeed));
    }
    // Taken into the body's own space after the turn, so the angle read from it is the pitch the
    // head still needs beyond what the body has already done.
    const engine::Vector3 local = t.InverseTransformDirection(targetVector);
    LookAtRot = engine::Quaternion::LookRotation(local);
    LookAtEuler = LookAtRot.EulerAngles();
    const float x = LookAtEuler.x;
    // Euler x runs from 0 to 360 and grows downward, while HeadRotation is positive upward. An x
    // of 350 becomes 10 degrees up, and an x of 20 becomes -20, that is 20 down.
    m_TargetHeadRot = x > 180 ? 360 - x : -x;
    HeadRotation = engine::Mathf::Lerp(HeadRotation, m_TargetHeadRot, dt * lookingSpeed);
    if (AIAnim) {
        AIAnim->UpdateLookAngle(HeadRotation);
    }
}

// ---- firing ----

void vx_AIShooterAgent::SetIdleState() {
    // Reloading outranks sprinting, so a bot that reloads on the run is shown reloading. The exact
    // comparison below works because UpdateSpeed assigns sprintSpeed itself.
    if (isReloading) {
        UpperState = 2;
    } else if (nma && nma->Speed() == sprintSpeed) {
        UpperState = 3;
    } else {
        UpperState = 0;
    }
}

void vx_AIShooterAgent::ShootDecision() {
    PlayerManager* target = enemyToAttack.Get();
    const float distance =
        target ? engine::Vector3::Distance(GetTransform().Position(), target->GetTransform().Position()) : 0;
    // The null test stands first, so the distance of 0 given to a missing target is never taken
    // for a near enemy.
    const bool engaged = target && distance < closeEnoughToFocusDistance && !applyRootMotion && !isReloading &&
                         !wasOffMeshTraverseStarted;
    if (!engaged) {
        SetIdleState();
        // Tops up the clip while no fight is on: at 9 rounds the bot reloads, at 10 it does not.
        // In a fight it shoots on until the clip is empty.
        if (Weapon.Bullets <= kReloadAt && !isReloading) {
            StartCoroutine("Reload");
        }
        return;
    }
    IsAimed = distance > AimDownSightRange;
    if (Weapon.Bullets < 1) {
        if (!isReloading) {
            StartCoroutine("Reload");
        }
    } else if (CanSeePlayer(target)) {
        // lastShot holds the time of the next permitted shot. While it has not passed, UpperState
        // is left alone, so the firing state lasts between the shots of a burst and the copies
        // keep showing it.
        if (Now() > lastShot) {
            Fire();
        }
    } else {
        SetIdleState();
    }
}

engine::Vector3 vx_AIShooterAgent::GetFireDirection() {
    // The offsets are set against a forward part of 1, so 0.03 is up to about 1.7 degrees on each
    // axis, or 0.6 units at a distance of 20. From the hip, 0.09 gives about 5 degrees or 1.8
    // units.
    m_FireDirection.x = engine::Random::Range(-kSpread, kSpread);
    m_FireDirection.y = engine::Random::Range(-kSpread, kSpread);
    if (!IsAimed) {
        m_FireDirection.x *= 3;
        m_FireDirection.y *= 3;
    }
    m_FireDirection.z = 1;
    return AIAnim && AIAnim->FirePoint ? AIAnim->FirePoint->TransformDirection(m_FireDirection) : m_FireDirection;
}

void vx_AIShooterAgent::Fire() {
    // Leaves before anything is spent: without a fire point or a weapon no round is used and the
    // shot timer does not move.
    if (!AIAnim || !AIAnim->FirePoint || WeaponID < 0) {
        return;
    }
    // Counts the surfaces struck by this one shot; the loop below uses it to end the shot.
    HitCount = 0;
    if (AIAnim->m_animator) {
        AIAnim->m_animator->Play(HashTableLibrary::Anim_RifleFire, kFireLayer, 0);
    }
    lastShot = Now() + Weapon.Info.FireRate;
    const engine::Vector3 direction = GetFireDirection();
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(AIAnim->FirePoint->Position(), direction, closeEnoughToFocusDistance, hitLayers,
                                    engine::QueryTriggerInteraction::Collide);
    const std::int32_t damage = Weapon.Info.Damage * (isHardCore ? 2 : 1);
    const engine::Transform& ownRoot = GetTransform().Root();
    for (const engine::RaycastHit& hit : hits) {
        if (&hit.Root() == &ownRoot) {
            continue;
        }
        // ApplyHit raises the count only for a hit that is no bot, player or body part. A shot may
        // therefore pass through several actors but ends after one piece of scenery.
        if (HitCount > 0) {
            break;
        }
        ApplyHit(hit, damage);
    }
    if (ThirdPersonWeapon* model = WeaponAnim()) {
        model->PlayFireSound();
        model->PlayMuzzleFlash();
    }
    --Weapon.Bullets;
    ++ShotCount;
    UpperState = IsAimed ? 5 : 1;
    // The eleventh shot ends the burst. State 0 stops the copies' display, and the pause adds to
    // the interval already set: at a fire rate of 0.1 the next shot comes 2.1 s later.
    if (ShotCount > kBurstShots) {
        UpperState = 0;
        ShotCount = 0;
        lastShot += kBurstPause;
    }
}

// The tag of the struck collider chooses the way the damage goes, and each actor branch returns
// before the count at the end. The direction handed on is the shooter's position, not a direction
// vector.
void vx_AIShooterAgent::ApplyHit(const engine::RaycastHit& hit, std::int32_t damage) {
    engine::GameObject& object = hit.GetGameObject();
    const std::string& tag = hit.Tag();
    const engine::Vector3 from = GetTransform().Position();
    engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
    engine::net::NetworkViewComponent* view = View();
    const std::int32_t viewId = view ? view->ViewId() : 0;
    if (tag == "AI") {
        // A hit box is tried first; the agent itself is the fallback for a collider that sits on
        // the bot's own object.
        if (vx_AIHitBox* box = object.GetComponent<vx_AIHitBox>()) {
            box->DoDamage(damage, Weapon.Info.Name, from, viewId, true, AITeam);
        } else if (vx_AIShooterAgent* bot = object.GetComponent<vx_AIShooterAgent>()) {
            bot->DoDamage(damage, Weapon.Info.Name, from, viewId, true, AITeam);
        }
        if (WeaponOptions::ShowBlood() && !bloodParticle.Empty()) {
            pool.Spawn(bloodParticle.name, hit.point,
                       engine::Quaternion::FromToRotation(engine::Vector3::up, hit.normal));
        }
        return;
    }
    if (tag == "Player") {
        vx_GameManager* manager = Manager();
        engine::GameObject* player = manager ? manager->OurPlayer.Get() : nullptr;
        vx_PlayerDamageManager* own = player ? player->GetComponent<vx_PlayerDamageManager>() : nullptr;
        // The object struck only has to carry a damage manager; the damage itself goes to the
        // local player's own one. A bot on the local player's team does no harm here.
        if (!m_isFriend && object.GetComponent<vx_PlayerDamageManager>() && own) {
            // The record is a reused member, so it is cleared first; otherwise a field not set
            // below would keep its value from an earlier hit.
            m_info = vx_OnDamageInfo{};
            m_info.mDamage = static_cast<float>(damage);
            m_info.mDirection = from;
            m_info.mFrom = GetGameObject().Name();
            m_info.mWeapon = Weapon.Info.Name;
            m_info.InstaKill = true;
            own->GetDamage(m_info);
        }
        return;
    }
    if (tag == "BodyPart") {
        vx_BodyPart* part = object.GetComponent<vx_BodyPart>();
        const vx_PlayerSync* owner = part ? part->Player() : nullptr;
        // The bot's own team-mates are not its targets, whichever side the local player is on.
        if (part && !(owner && owner->RemoteTeam == AITeam)) {
            part->GetDamage(static_cast<float>(damage), GetGameObject().Name(), Weapon.Info.Name, from, true);
        }
        return;
    }
    if (!genericParticle.Empty()) {
        pool.Spawn(genericParticle.name, hit.point, engine::Quaternion::LookRotation(hit.normal));
    }
    // Counted even when no particle is set, because this is what makes Fire end the shot.
    ++HitCount;
}

engine::Routine vx_AIShooterAgent::Reload() {
    // Raised before the wait: until it falls, ShootDecision neither fires nor starts a second
    // reload, and Simulate starts no vault.
    isReloading = true;
    UpperState = 2;
    if (AIAnim && AIAnim->HitSource) {
        AIAnim->HitSource->PlayOneShot(ReloadAudio);
    }
    if (m_isFriend && AIAnim) {
        AIAnim->OnPlayRaioVoice(0);
    }
    co_await engine::WaitForSeconds(Weapon.Info.ReloadTime);
    // Filled only after the wait and to the full clip, whatever was left: 9 rounds of 30 become
    // 30, not 39.
    Weapon.Bullets = Weapon.Info.BulletsPerClip;
    UpperState = 0;
    isReloading = false;
}

// ---- vaulting ----

engine::Quaternion vx_AIShooterAgent::VaultFacing() const {
    if (!nma) {
        return GetTransform().Rotation();
    }
    const engine::OffMeshLinkData link = nma->CurrentOffMeshLinkData();
    const engine::Vector3 across = link.endPos - link.startPos;
    // A link whose ends coincide has no direction to look along, so the present facing is kept.
    return across.SqrMagnitude() > 0 ? engine::Quaternion::LookRotation(across) : GetTransform().Rotation();
}

// The first half of a vault: it walks the body to the link's start and then plays the animation.
// The vault stays open until VaultDone has run, which gives control back to the agent.
engine::Routine vx_AIShooterAgent::ExecuteVault() {
    if (cc) {
        cc->SetEnabled(true);
    }
    engine::Vector3 linkStart = GetTransform().Position();
    if (nma) {
        nma->ActivateCurrentOffMeshLink(true);
        // From here the routine places the body itself; with these two left on, the agent would
        // write its own position and rotation over it.
        nma->SetUpdatePosition(false);
        nma->SetUpdateRotation(false);
        linkStart = nma->CurrentOffMeshLinkData().startPos;
    }
    applyRootMotion = false;
    engine::Transform& t = GetTransform();
    const engine::Vector3 start = t.Position();
    // Time grows with distance, for an even pace: 2 units take 0.25 s.
    const float duration = engine::Vector3::Distance(start, linkStart) * kApproachSecondsPerMetre;
    float progress = 0;
    while (progress < 1) {
        offMeshLinkStartedAt = Now();
        t.SetPosition(engine::Vector3::Lerp(start, linkStart, progress));
        t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), VaultFacing(), progress));
        // A bot already at the link's start has a duration of 0. Progress then jumps to 1, which
        // avoids the division and ends the loop after one pass.
        progress += duration > 0 ? engine::Time::DeltaTime() / duration : 1;
        co_await engine::NextFrame();
    }
    // Marks the part in which the animation carries the body. ShootDecision opens no fight while
    // it is set.
    applyRootMotion = true;
    if (AIAnim) {
        AIAnim->PlayVaultAnim();
    }
}

// The second half of a vault: it moves the body from where the animation left it to the link's
// end, then undoes step by step what ExecuteVault switched.
engine::Routine vx_AIShooterAgent::VaultDone() {
    if (cc) {
        cc->SetEnabled(false);
    }
    applyRootMotion = false;
    engine::Transform& t = GetTransform();
    const engine::Vector3 start = t.Position();
    const engine::Vector3 linkEnd = nma ? nma->CurrentOffMeshLinkData().endPos : start;
    // Slower than the approach: 2 units take 1 s. Without an agent, end and start are equal, so
    // the loop makes a single pass.
    const float duration = engine::Vector3::Distance(start, linkEnd) * kLandingSecondsPerMetre;
    float progress = 0;
    while (progress < 1) {
        t.SetPosition(engine::Vector3::Lerp(start, linkEnd, progress));
        t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), VaultFacing(), progress));
        if (nma) {
            // Position updates are still off, so the agent has to be told where the body is;
            // otherwise it could pull the body back once they are on again.
            nma->SetNextPosition(t.Position());
        }
        progress += duration > 0 ? engine::Time::DeltaTime() / duration : 1;
        co_await engine::NextFrame();
    }
    if (nma) {
        if (nma->IsOnNavMesh()) {
            // Done only after the loop, which reads the link's end and facing from the agent in
            // every pass.
            nma->CompleteOffMeshLink();
        }
        nma->SetVelocity(engine::Vector3::zero);
        nma->SetUpdatePosition(true);
        nma->SetUpdateRotation(true);
    }
    // Comes last because it reopens everything the vault held back: aiming, fighting and the start
    // of the next vault.
    wasOffMeshTraverseStarted = false;
}

// ---- what every client shows ----

void vx_AIShooterAgent::UpdateAnimator() {
    relay::RelayClient* client = Client(GetWorld());
    // Only the master has a moving agent to ask. It turns the agent's world velocity into the
    // body's own space; a copy keeps the value it was given and passes that to the animation.
    if (client && client->IsMasterClient() && nma) {
        localVelocity = GetTransform().InverseTransformDirection(nma->Velocity());
    }
    if (AIAnim) {
        AIAnim->UpdateMovements(localVelocity);
    }
}

// Replays shots on a copy from the streamed state alone: animation, sound and flash at the
// weapon's rate. It casts no ray, deals no damage and uses no rounds, as the master's Fire has
// done all that.
void vx_AIShooterAgent::UpdateUpperState() {
    if (WeaponID < 0 || Weapon.Info.Type == GunType::Grenade || Weapon.Info.Type == GunType::Knife || !AIAnim ||
        !Firing(UpperState)) {
        return;
    }
    const float now = Now();
    if (!(now > lastShot)) {
        return;
    }
    if (AIAnim->m_animator) {
        AIAnim->m_animator->Play(HashTableLibrary::Anim_RifleFire, kFireLayer, 0);
    }
    lastShot = now + Weapon.Info.FireRate;
    if (ThirdPersonWeapon* model = WeaponAnim()) {
        model->PlayFireSound();
        model->PlayMuzzleFlash();
    }
    ++ShotCount;
    if (ShotCount > kBurstShots) {
        ShotCount = 0;
        // Replaces the interval set above instead of adding to it: with a ShotTimeDelay of 1, the
        // next shown shot comes 1 s after this one, whatever the fire rate.
        lastShot = now + ShotTimeDelay;
    }
}

void vx_AIShooterAgent::UpdateMiniMapIcon() {
    vx_MiniMapItem* item = MiniMapItem.Get();
    if (!item) {
        return;
    }
    const vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr;
    const bool shown = m_isFriend || Firing(UpperState) || (menu && menu->IsUAVActive());
    // Compared with the icon's present state, so ShowItem and HideItem are called on a change and
    // not in every frame.
    if (shown && !item->IsVisible) {
        item->ShowItem();
    } else if (!shown && item->IsVisible) {
        item->HideItem();
    }
}

void vx_AIShooterAgent::PlayFootStepAudio() {
    // The choice below starts at index 1, so clip 0 is never picked and at least two clips are
    // needed. With exactly two, clip 1 plays each time.
    if (!FootStepSource || FootSteps.size() < 2) {
        return;
    }
    FootStepSource->PlayOneShot(
        FootSteps[static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(FootSteps.size())))]);
}

}  // namespace game
