#pragma once
// Moves its object under gravity, forces and contacts; the non-trigger colliders of its own object are its
// shape (colliders of child objects stay separate). A kinematic body follows its transform (or MovePosition)
// and pushes dynamic ones. Contacts reach the components of both objects as OnCollisionEnter/Stay/Exit.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace engine {

class PhysicsWorld;
namespace bullet {
struct BodyRecord;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    // Damping of the linear and the angular velocity: each shrinks by a factor e^-drag per second.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 velocity);
    Vector3 Position() const;
    Quaternion Rotation() const;

    // Forces act during the next fixed step; impulses and velocity changes at once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Where the body is at the end of the next fixed step (a kinematic body moves there with that velocity).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    template <class V>
    void Fields(V& v) {
        v("mass", m_mass);
        v("drag", m_drag);
        v("angularDrag", m_angularDrag);
        v("useGravity", m_useGravity);
        v("isKinematic", m_isKinematic);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The share of a velocity that one second of this drag takes away.
    static float DampingOf(float drag);

private:
    friend class PhysicsWorld;
    void Changed();

    float m_mass = 1.f;
    float m_drag = 0.f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;

    PhysicsWorld* m_physics = nullptr;
    bullet::BodyRecord* m_record = nullptr;
    // Velocities given while the body was out of the physics, applied when it joins.
    Vector3 m_velocity, m_angularVelocity;
};

}  // namespace engine
