#include "MatchFighter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/InterfaceDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/SpawnMenuPaths.h"
#include "game/player/PlayerManager.h"
#include "game/weapons/vx_GunManager.h"

namespace fireteam {

namespace {

// Fingers of their own, apart from the ones that press through the menus.
constexpr int kLookFinger = 11;
constexpr int kStickFinger = 12;
constexpr int kFireFinger = 13;
constexpr int kWeaponFinger = 14;
constexpr int kJumpFinger = 15;

const std::string kControls = "MatchUI/TouchControls/";
const std::string kLookPad = kControls + "LookPad";
const std::string kJoystick = kControls + "Joystick";
const std::string kFireButton = kControls + "FireButton";
const std::string kWeaponButton = kControls + "WeaponButton";
const std::string kJumpButton = kControls + "JumpButton";
const std::string kAmmo = "MatchUI/PlayerUI/NormalPanel/Ammo";

// Enemies farther than this are walked to, not looked for: the reach of the bots' own sight.
constexpr float kSightRange = 20;
// A newly seen enemy is shot at after this long, as a person takes a moment to react.
constexpr double kReactionSeconds = 0.4;
// Pixels of look pad per degree of error at the default field of view; a narrower view turns less per pixel,
// so the finger moves more. Closing about two thirds of the error a frame settles the sight in a few frames and
// still pulls it down against the recoil's climb.
constexpr float kTurnGain = 2.5f;
constexpr float kDefaultFieldOfView = 75;
constexpr float kMaxDragPerFrame = 40;
// The look finger comes up and down again at its home point once it has slid this far from it.
constexpr float kLookReach = 250;
// Short bursts: a held trigger climbs the view with every shot's recoil and widens the spread every frame.
constexpr double kBurstSeconds = 0.25;
constexpr double kPauseSeconds = 0.35;
// Fire when the sight is within a body's half width of the centre, or this many degrees at close range.
constexpr float kBodyHalfWidth = 0.35f;
constexpr float kMinConeDegrees = 1.5f;
// Reload between fights below this many rounds; one tap, then wait for the reload to show.
constexpr int kReloadBelow = 10;
constexpr double kReloadWaitSeconds = 3;
// Walking: plan again this often; a corner nearer than this is reached.
constexpr double kReplanSeconds = 0.5;
constexpr float kCornerReached = 1.0f;
// Stuck: moved less than this in this long while walking; then a sidestep with a jump.
constexpr float kStuckDistance = 0.3f;
constexpr double kStuckSeconds = 1.5;
constexpr double kSidestepSeconds = 0.7;

float Elevation(engine::Vector3 v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * engine::Mathf::Rad2Deg;
}

float Horizontal(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

engine::Vector2 ScreenSizeOf(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const engine::Vector3 scale = object.GetTransform().LossyScale();
    const engine::Vector2 size = rect ? rect->GetRect().Size() : engine::Vector2::zero;
    return {size.x * scale.x, size.y * scale.y};
}

}  // namespace

void MatchFighter::Tick(double dt) {
    engine::Camera* camera = nullptr;
    if (!InPlay(camera)) {
        LiftAll();
        return;
    }
    const engine::Vector3 eye = camera->GetTransform().Position();
    const engine::Vector3 body = m_manager->OurPlayer->GetTransform().Position();
    if (const std::optional<Sight> sight = NearestEnemyInSight(eye)) {
        if (sight->enemy != m_enemy) {
            m_enemy = sight->enemy;
            HoldFire(false);
            m_pauseLeft = std::max(m_pauseLeft, kReactionSeconds);
        }
        Stick(engine::Vector2::zero);
        m_waypoint.reset();
        const float error = TurnTo(*camera, sight->aimPoint);
        const float cone =
            std::max(kMinConeDegrees, std::atan2(kBodyHalfWidth, sight->distance) * engine::Mathf::Rad2Deg);
        Fire(dt, error, cone);
        return;
    }
    m_enemy = nullptr;
    HoldFire(false);
    ReloadIfLow(dt);
    Walk(dt, body, *camera);
}

bool MatchFighter::InPlay(engine::Camera*& camera) {
    if (!m_manager) {
        game::MatchReferences* hub = game::MatchReferences::Instance();
        m_manager = hub ? hub->m_Manager : engine::Ref<game::vx_GameManager>();
    }
    engine::InterfaceDriver ui(m_world);
    const engine::GameObject* pad = ui.Find(kLookPad);
    camera = engine::Camera::Main();
    return m_manager && m_manager->OurPlayer && camera && pad && pad->ActiveInHierarchy() &&
           ui.Find(game::SpawnMenuPaths::kMenu) && !ui.IsVisible(game::SpawnMenuPaths::kMenu);
}

std::optional<MatchFighter::Sight> MatchFighter::NearestEnemyInSight(engine::Vector3 eye) const {
    // What a shot would meet is what hides an enemy.
    const game::vx_GunManager* guns = m_manager->OurPlayer->GetComponentInChildren<game::vx_GunManager>(true);
    const engine::LayerMask mask = guns ? guns->HitMask : engine::LayerMask(engine::Physics::DefaultRaycastLayers);
    std::optional<Sight> nearest;
    for (const game::vx_GameManager::AllOtherActors& entry : m_manager->AllPlayersInScene) {
        const game::Team team = entry.m_PlayerTeam();  // None once the actor's object is gone
        if (team == game::Team::None || team == m_manager->LocalPlayerTeam || !entry.m_Actor ||
            entry.m_Actor->Health() <= 0) {
            continue;
        }
        const engine::Vector3 point = entry.m_Actor->m_CenterPos().Position();
        const float distance = engine::Vector3::Distance(eye, point);
        if (distance > kSightRange || (nearest && distance >= nearest->distance) ||
            !Sees(eye, *entry.m_Actor, point, mask)) {
            continue;
        }
        nearest = Sight{entry.m_Actor, point, distance};
    }
    return nearest;
}

const game::PlayerManager* MatchFighter::NearestEnemy(engine::Vector3 from) const {
    const game::PlayerManager* nearest = nullptr;
    float best = 0;
    for (const game::vx_GameManager::AllOtherActors& entry : m_manager->AllPlayersInScene) {
        const game::Team team = entry.m_PlayerTeam();
        if (team == game::Team::None || team == m_manager->LocalPlayerTeam || !entry.m_Actor ||
            entry.m_Actor->Health() <= 0) {
            continue;
        }
        const float distance = engine::Vector3::Distance(from, entry.m_Actor->GetTransform().Position());
        if (!nearest || distance < best) {
            nearest = entry.m_Actor;
            best = distance;
        }
    }
    return nearest;
}

// What stands between the eye and the enemy's centre: the enemy itself first, or nothing, is a clear sight; a
// wall or another soldier is not.
bool MatchFighter::Sees(engine::Vector3 eye, const game::PlayerManager& enemy, engine::Vector3 point,
                        engine::LayerMask mask) const {
    const engine::Vector3 to = point - eye;
    const float distance = to.Magnitude();
    if (distance <= 0) {
        return true;
    }
    const engine::Transform* own = &m_manager->OurPlayer->GetTransform();
    const engine::Transform* target = &enemy.GetTransform().Root();
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(eye, to / distance, distance, mask)) {
        const engine::Transform* root = &hit.Root();
        if (root == own) {
            continue;
        }
        return root == target;
    }
    return true;
}

float MatchFighter::TurnTo(const engine::Camera& camera, engine::Vector3 point) {
    const engine::Transform& view = camera.GetTransform();
    const engine::Vector3 forward = view.Forward();
    const engine::Vector3 to = point - view.Position();
    const float error = engine::Vector3::Angle(forward, to);
    engine::InputSystem& input = engine::InputSystem::Of(m_world);
    if (!m_look) {
        m_lookHome = LookHome();
        m_look = m_lookHome;
        input.FeedTouchDown(kLookFinger, *m_look);
        return error;
    }
    // Positive: the point is to the right, or above.
    const float yaw = -engine::Vector2::SignedAngle({forward.x, forward.z}, {to.x, to.z});
    const float pitch = Elevation(to) - Elevation(forward);
    const float gain = kTurnGain * kDefaultFieldOfView / std::max(1.f, camera.FieldOfView());
    const engine::Vector2 drag{std::clamp(yaw * gain, -kMaxDragPerFrame, kMaxDragPerFrame),
                               std::clamp(pitch * gain, -kMaxDragPerFrame, kMaxDragPerFrame)};
    const engine::Vector2 next = *m_look + drag;
    if ((next - m_lookHome).Magnitude() > kLookReach) {
        input.FeedTouchUp(kLookFinger, *m_look);  // down again at home on the next frame
        m_look.reset();
        return error;
    }
    input.FeedTouchMove(kLookFinger, next);
    m_look = next;
    return error;
}

void MatchFighter::Fire(double dt, float aimError, float cone) {
    if (m_fireDown) {
        m_burstLeft -= dt;
        if (m_burstLeft <= 0 || aimError > 2 * cone + 2) {
            HoldFire(false);
            m_pauseLeft = kPauseSeconds;
        }
        return;
    }
    m_pauseLeft -= dt;
    if (m_pauseLeft <= 0 && aimError <= cone) {
        HoldFire(true);
        m_burstLeft = kBurstSeconds;
    }
}

void MatchFighter::HoldFire(bool down) {
    if (down == m_fireDown) {
        return;
    }
    engine::InputSystem& input = engine::InputSystem::Of(m_world);
    const engine::Vector2 at = engine::InterfaceDriver(m_world).ScreenCenterOf(kFireButton);
    if (down) {
        input.FeedTouchDown(kFireFinger, at);
    } else {
        input.FeedTouchUp(kFireFinger, at);
    }
    m_fireDown = down;
}

void MatchFighter::Walk(double dt, engine::Vector3 body, const engine::Camera& camera) {
    const game::PlayerManager* enemy = NearestEnemy(body);
    if (!enemy) {
        Stick(engine::Vector2::zero);
        return;
    }
    m_replanIn -= dt;
    if (m_replanIn <= 0 || !m_waypoint || Horizontal(*m_waypoint, body) < kCornerReached) {
        m_replanIn = kReplanSeconds;
        const engine::Vector3 goal = enemy->GetTransform().Position();
        m_waypoint = goal;
        engine::NavMeshHit start, end;
        engine::NavMeshPath path;
        const int walkable = 1 << engine::NavMesh::GetAreaFromName("Walkable");
        if (engine::NavMesh::SamplePosition(body, start, 2, walkable) &&
            engine::NavMesh::SamplePosition(goal, end, 2, walkable) &&
            engine::NavMesh::CalculatePath(start.position, end.position, walkable, path)) {
            for (const engine::Vector3& corner : path.Corners()) {
                if (Horizontal(corner, body) >= kCornerReached) {
                    m_waypoint = corner;
                    break;
                }
            }
        }
    }
    const engine::Vector3 eye = camera.GetTransform().Position();
    TurnTo(camera, {m_waypoint->x, eye.y, m_waypoint->z});

    // Held toward the corner in the body's own frame, whichever way the view points.
    const engine::Transform& self = m_manager->OurPlayer->GetTransform();
    const engine::Vector3 forward = self.Forward();
    const engine::Vector3 right{forward.z, 0, -forward.x};
    engine::Vector3 way = *m_waypoint - body;
    way.y = 0;
    engine::Vector2 share = way.SqrMagnitude() > 0
                                ? engine::Vector2{engine::Vector3::Dot(way, right), engine::Vector3::Dot(way, forward)}
                                : engine::Vector2::zero;
    if (share.SqrMagnitude() > 0) {
        share = share.Normalized();
    }
    if (m_sidestepLeft > 0) {
        m_sidestepLeft -= dt;
        share = {m_sidestepSide, 0.3f};
    } else if ((m_stuckFor += dt) >= kStuckSeconds) {
        if (Horizontal(body, m_lastBody) < kStuckDistance) {
            m_sidestepLeft = kSidestepSeconds;
            m_sidestepSide = -m_sidestepSide;
            const engine::Vector2 jump = engine::InterfaceDriver(m_world).ScreenCenterOf(kJumpButton);
            engine::InputSystem::Of(m_world).FeedTouchDown(kJumpFinger, jump);
            engine::InputSystem::Of(m_world).FeedTouchUp(kJumpFinger, jump);
        }
        m_stuckFor = 0;
        m_lastBody = body;
    }
    Stick(share);
}

void MatchFighter::Stick(engine::Vector2 share) {
    engine::InputSystem& input = engine::InputSystem::Of(m_world);
    if (share.SqrMagnitude() == 0) {
        if (m_stick) {
            input.FeedTouchUp(kStickFinger, *m_stick);
            m_stick.reset();
        }
        return;
    }
    engine::InterfaceDriver ui(m_world);
    const engine::GameObject* stick = ui.Find(kJoystick);
    if (!stick) {
        return;
    }
    // Inside the stick's base, so the press lands on it; its edge is full speed.
    const engine::Vector2 half = ScreenSizeOf(*stick) * 0.45f;
    const engine::Vector2 at = ui.ScreenCenterOf(kJoystick) + engine::Vector2{share.x * half.x, share.y * half.y};
    if (m_stick) {
        input.FeedTouchMove(kStickFinger, at);
    } else {
        input.FeedTouchDown(kStickFinger, at);
    }
    m_stick = at;
}

void MatchFighter::ReloadIfLow(double dt) {
    engine::InputSystem& input = engine::InputSystem::Of(m_world);
    const engine::Vector2 at = engine::InterfaceDriver(m_world).ScreenCenterOf(kWeaponButton);
    if (m_weaponDown) {
        input.FeedTouchUp(kWeaponFinger, at);  // released where it came down: a reload, not a weapon switch
        m_weaponDown = false;
        return;
    }
    m_reloadWait -= dt;
    const std::optional<int> rounds = RoundsInMagazine();
    if (rounds && *rounds < kReloadBelow && m_reloadWait <= 0) {
        input.FeedTouchDown(kWeaponFinger, at);
        m_weaponDown = true;
        m_reloadWait = kReloadWaitSeconds;
    }
}

void MatchFighter::LiftAll() {
    engine::InputSystem& input = engine::InputSystem::Of(m_world);
    if (m_look) {
        input.FeedTouchUp(kLookFinger, *m_look);
        m_look.reset();
    }
    if (m_stick) {
        input.FeedTouchUp(kStickFinger, *m_stick);
        m_stick.reset();
    }
    if (m_fireDown) {
        input.FeedTouchCancel(kFireFinger);
        m_fireDown = false;
    }
    if (m_weaponDown) {
        input.FeedTouchCancel(kWeaponFinger);
        m_weaponDown = false;
    }
    m_burstLeft = m_pauseLeft = m_reloadWait = m_sidestepLeft = m_stuckFor = 0;
    m_waypoint.reset();
    m_enemy = nullptr;
}

// A point of the look pad that no button covers, away from its edges: the thumb's resting place.
engine::Vector2 MatchFighter::LookHome() const {
    engine::InterfaceDriver ui(m_world);
    engine::GameObject* pad = ui.Find(kLookPad);
    if (!pad) {
        return engine::Vector2::zero;
    }
    const std::array<engine::Vector3, 4> c = pad->GetComponent<engine::RectTransform>()->GetWorldCorners();
    for (float y : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f}) {
        for (float x : {0.4f, 0.3f, 0.5f, 0.2f}) {
            const engine::Vector2 at(c[0].x + (c[2].x - c[0].x) * x, c[0].y + (c[2].y - c[0].y) * y);
            if (ui.TopmostAt(at) == pad) {
                return at;
            }
        }
    }
    return ui.ScreenCenterOf(kLookPad);
}

// The magazine as the ammunition display shows it ("27/150").
std::optional<int> MatchFighter::RoundsInMagazine() const {
    engine::InterfaceDriver ui(m_world);
    if (!ui.Find(kAmmo)) {
        return std::nullopt;
    }
    const std::string text = ui.TextOf(kAmmo);
    int rounds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rounds);
    if (ec != std::errc() || end == text.data() + text.size() || *end != '/') {
        return std::nullopt;
    }
    return rounds;
}

}  // namespace fireteam
