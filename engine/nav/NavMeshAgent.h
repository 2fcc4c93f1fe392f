#pragma once
// Moves its object over the navigation mesh: towards a destination (or along a given path) at `speed`,
// turning at `angularSpeed` degrees per second, speeding up and braking at `acceleration`, stopping within
// `stoppingDistance`. On reaching an off-mesh link it stands on the link (IsOnOffMeshLink); it crosses by
// itself when autoTraverseOffMeshLink is set, otherwise it waits for CompleteOffMeshLink, which puts it at the
// link's end. With updatePosition off the agent moves only its nextPosition and leaves the transform alone.
// nextPosition is on the mesh, which lies up to one voxel above the ground; the transform stands on the ground.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/OffMeshLink.h"

class dtPathCorridor;

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    float AngularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = degreesPerSecond; }
    float Acceleration() const { return m_acceleration; }
    void SetAcceleration(float acceleration) { m_acceleration = acceleration; }
    float StoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float distance) { m_stoppingDistance = distance; }
    bool AutoBraking() const { return m_autoBraking; }
    void SetAutoBraking(bool braking) { m_autoBraking = braking; }
    bool AutoTraverseOffMeshLink() const { return m_autoTraverseOffMeshLink; }
    void SetAutoTraverseOffMeshLink(bool traverse) { m_autoTraverseOffMeshLink = traverse; }
    float Radius() const { return m_radius; }
    float Height() const { return m_height; }
    float BaseOffset() const { return m_baseOffset; }
    int AreaMask() const { return m_areaMask; }
    void SetAreaMask(int mask) { m_areaMask = mask; }
    bool UpdatePosition() const { return m_updatePosition; }
    void SetUpdatePosition(bool update);
    bool UpdateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool update) { m_updateRotation = update; }
    bool IsStopped() const { return m_isStopped; }
    void SetIsStopped(bool stopped) { m_isStopped = stopped; }

    // False when the agent is off the mesh or no path starts towards the destination.
    bool SetDestination(Vector3 target);
    bool SetPath(const NavMeshPath& path);
    void ResetPath();
    // Puts the agent on the mesh point nearest `position`; false when there is none near.
    bool Warp(Vector3 position);
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;

    Vector3 Destination() const { return m_destination; }
    Vector3 Velocity() const { return m_velocity; }
    void SetVelocity(Vector3 velocity) { m_velocity = velocity; }
    Vector3 DesiredVelocity() const { return m_desiredVelocity; }
    Vector3 SteeringTarget() const { return m_steeringTarget; }
    // Along the path's corners; 0 without a path.
    float RemainingDistance() const;
    bool HasPath() const { return m_hasPath; }
    bool PathPending() const { return false; }  // paths are planned at once
    NavMeshPathStatus PathStatus() const { return m_pathStatus; }
    bool IsOnNavMesh() const;
    bool IsOnOffMeshLink() const { return m_onLink; }
    OffMeshLinkData CurrentOffMeshLinkData() const;
    // Switches the link the agent stands on (on or off for every path).
    void ActivateCurrentOffMeshLink(bool activated);
    void CompleteOffMeshLink();
    // Where the agent is on the mesh (its transform follows while updatePosition is on).
    Vector3 NextPosition() const { return m_position; }
    void SetNextPosition(Vector3 position);

    template <class V>
    void Fields(V& v) {
        v("speed", m_speed);
        v("angularSpeed", m_angularSpeed);
        v("acceleration", m_acceleration);
        v("stoppingDistance", m_stoppingDistance);
        v("autoBraking", m_autoBraking);
        v("autoTraverseOffMeshLink", m_autoTraverseOffMeshLink);
        v("radius", m_radius);
        v("height", m_height);
        v("baseOffset", m_baseOffset);
        v("areaMask", m_areaMask);
        v("updatePosition", m_updatePosition);
        v("updateRotation", m_updateRotation);
    }

    void OnEnable() override;
    void OnDisable() override;

    // For the navigation system: onto the current mesh (or off when there is none), and one frame of motion.
    void Place();
    void Advance(float dt);

private:
    void MoveOverLink(float dt);
    void Steer(float dt);
    void Arrive();
    void WriteTransform(float dt);
    void Follow();
    void EndLink();

    float m_speed = 3.5f;
    float m_angularSpeed = 120.f;
    float m_acceleration = 8.f;
    float m_stoppingDistance = 0.f;
    bool m_autoBraking = true;
    bool m_autoTraverseOffMeshLink = true;
    float m_radius = 0.5f;
    float m_height = 2.f;
    float m_baseOffset = 0.f;
    int m_areaMask = -1;
    bool m_updatePosition = true;
    bool m_updateRotation = true;
    bool m_isStopped = false;

    NavigationSystem* m_system = nullptr;
    std::unique_ptr<dtPathCorridor> m_corridor;
    std::uint64_t m_meshVersion = 0;  // the mesh it stands on; 0 when off the mesh
    Vector3 m_position, m_velocity, m_desiredVelocity, m_steeringTarget, m_destination;
    bool m_hasPath = false;
    NavMeshPathStatus m_pathStatus = NavMeshPathStatus::PathInvalid;
    // The link being crossed: its ends, its polygon and how far along it is.
    bool m_onLink = false;
    Vector3 m_linkStart, m_linkEnd;
    unsigned int m_linkPolygon = 0;
    float m_linkProgress = 0;
};

}  // namespace engine
