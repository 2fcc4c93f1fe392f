#pragma once
// A headless player's fight, pressed on the touch controls as a person would press them: the look pad turns the
// view to the nearest enemy in sight (player or bot), the fire button is held in short bursts while the sight is
// on it, the move stick walks over the map's walkable ground toward the nearest enemy when none is in sight, and
// the weapon button reloads a low magazine between fights. What the shots hit, and who dies, the game's own rules
// decide. Every step is a function of the frames seen, so a run on virtual time repeats itself.
#include <optional>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace game {
class PlayerManager;
class vx_GameManager;
}  // namespace game

namespace fireteam {

class MatchFighter {
public:
    explicit MatchFighter(engine::World& world) : m_world(world) {}

    // Once a frame while the match is on, inside the world's scope. Out of play (dead, in a menu) every finger
    // is lifted.
    void Tick(double dt);

private:
    struct Sight {
        const game::PlayerManager* enemy = nullptr;
        engine::Vector3 aimPoint;
        float distance = 0;
    };

    bool InPlay(engine::Camera*& camera);
    // The nearest enemy whose centre the eye sees unhidden, within the sight range.
    std::optional<Sight> NearestEnemyInSight(engine::Vector3 eye) const;
    // The nearest living enemy anywhere: where to walk when none is in sight.
    const game::PlayerManager* NearestEnemy(engine::Vector3 from) const;
    bool Sees(engine::Vector3 eye, const game::PlayerManager& enemy, engine::Vector3 point,
              engine::LayerMask mask) const;

    // The look finger dragged toward `point`; the angle in degrees between the view and it.
    float TurnTo(const engine::Camera& camera, engine::Vector3 point);
    void Fire(double dt, float aimError, float cone);
    void HoldFire(bool down);
    void Walk(double dt, engine::Vector3 body, const engine::Camera& camera);
    // The stick held at `share` of its reach (x right, y forward; length 1 is its edge); zero lifts it.
    void Stick(engine::Vector2 share);
    void ReloadIfLow(double dt);
    void LiftAll();

    engine::Vector2 LookHome() const;
    std::optional<int> RoundsInMagazine() const;

    engine::World& m_world;
    engine::Ref<game::vx_GameManager> m_manager;

    std::optional<engine::Vector2> m_look;         // the look finger, while it is down
    engine::Vector2 m_lookHome;                    // where it came down
    const game::PlayerManager* m_enemy = nullptr;  // the one in the sight, only compared
    bool m_fireDown = false;
    double m_burstLeft = 0;  // seconds of the burst under way
    double m_pauseLeft = 0;  // seconds until the next burst may start
    std::optional<engine::Vector2> m_stick;
    double m_reloadWait = 0;
    bool m_weaponDown = false;

    // Walking: the planned corners toward the enemy, re-planned now and then, and the check for being stuck.
    double m_replanIn = 0;
    std::optional<engine::Vector3> m_waypoint;
    double m_stuckFor = 0;
    engine::Vector3 m_lastBody;
    double m_sidestepLeft = 0;
    float m_sidestepSide = 1;
};

}  // namespace fireteam
