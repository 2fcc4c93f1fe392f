/*
 * Keeps a body's settings and velocities in its own fields and mirrors them to the Bullet body
 * behind m_record while there is one. Drag and velocity are written straight to that live body,
 * whereas mass, gravity and the kinematic switch go through Changed(), which asks the physics
 * world for a rebuild. Without a record, the velocity and pose getters fall back to the stored
 * velocities and the transform, and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {
// Null both without a record and for a record that is not Rigid, so one test in each caller covers
// both.
btRigidBody* BodyOf(bullet::BodyRecord* record) {
    return record ? record->RigidBody() : nullptr;
}
}  // namespace

// Bullet scales a velocity by (1 - damping)^dt, so a damping of 1 - e^-drag yields e^(-drag * dt).
// A drag of 1 gives about 0.632; zero or negative drag gives 0.
float Rigidbody::DampingOf(float drag) {
    return drag > 0 ? 1.f - std::exp(-drag) : 0.f;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Add(*this);
}

void Rigidbody::OnDisable() {
    if (m_physics) {
        m_physics->Remove(*this);
    }
}

void Rigidbody::Changed() {
    if (m_physics) {
        m_physics->Rebuild(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    m_mass = mass;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    m_drag = drag;
    if (btRigidBody* b = BodyOf(m_record)) {
        // Bullet takes both dampings in one call, so the angular one is passed along unchanged.
        b->setDamping(DampingOf(m_drag), DampingOf(m_angularDrag));
    }
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = drag;
    if (btRigidBody* b = BodyOf(m_record)) {
        b->setDamping(DampingOf(m_drag), DampingOf(m_angularDrag));
    }
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_useGravity == use) {
        return;
    }
    m_useGravity = use;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) {
        return;
    }
    m_isKinematic = kinematic;
    // Cleared before Changed(), so that the rebuild finds zero in both fields instead of a speed
    // from the dynamic time.
    if (kinematic) {
        m_velocity = Vector3::zero;
        m_angularVelocity = Vector3::zero;
    }
    Changed();
}

Vector3 Rigidbody::Velocity() const {
    btRigidBody* b = BodyOf(m_record);
    // The live body answers first, because steps and contacts change its velocity without going
    // through SetVelocity().
    return b ? FromBt(b->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!bullet::IsFinite(velocity)) {
        return;
    }
    m_velocity = velocity;
    if (btRigidBody* b = BodyOf(m_record); b && !m_isKinematic) {
        b->setLinearVelocity(ToBt(velocity));
        // A sleeping body is not integrated, so without this the new velocity would wait until
        // something else woke it.
        b->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    btRigidBody* b = BodyOf(m_record);
    return b ? FromBt(b->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!bullet::IsFinite(velocity)) {
        return;
    }
    m_angularVelocity = velocity;
    if (btRigidBody* b = BodyOf(m_record); b && !m_isKinematic) {
        b->setAngularVelocity(ToBt(velocity));
        b->activate(true);
    }
}

Vector3 Rigidbody::Position() const {
    return m_record ? m_record->position : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return m_record ? m_record->rotation : GetTransform().Rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = BodyOf(m_record);
    // A force given in one of these cases is lost, not kept for later.
    if (!b || m_isKinematic || !bullet::IsFinite(force)) {
        return;
    }
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: an acceleration of 3 on a mass of 2 becomes a
            // force of 6, and 6 / 2 is 3.
            b->applyCentralForce(ToBt(force * m_mass));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(force));
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = BodyOf(m_record);
    if (!b || m_isKinematic || !bullet::IsFinite(torque)) {
        return;
    }
    b->activate(true);
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the world inertia tensor, which turns an angular
            // acceleration into the torque that causes it.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t);
            break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    if (m_record && bullet::IsFinite(position)) {
        // The target waits in the record; a second call before it is used replaces the first.
        m_record->movePosition = position;
    }
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (m_record && bullet::IsFinite(rotation)) {
        m_record->moveRotation = rotation;
    }
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(m_record);
    return b && !m_isKinematic && !b->isActive();
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = BodyOf(m_record); b && !m_isKinematic) {
        // Zeroed so that the body does not resume its old motion when it is woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(m_record)) {
        b->activate(true);
    }
}

}  // namespace engine
