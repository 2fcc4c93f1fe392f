#pragma once
// Position, rotation and scale of a GameObject, relative to its parent; children in sibling order.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Scene;

enum class Space { World, Self };

class Transform final : public Component {
public:
    ~Transform() override;

    // Local pose.
    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) { Assign(m_localPosition, p); }
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q) { Assign(m_localRotation, q.Normalized()); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { Assign(m_localScale, s); }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }
    Vector3 LossyScale() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    // Directions in world space.
    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up) { LookAt(target.Position(), worldUp); }
    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    // Hierarchy.
    Transform* Parent() const { return m_parent; }
    // worldPositionStays keeps the world pose; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    const std::vector<Transform*>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    // A child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

private:
    friend class GameObject;
    friend class World;
    friend class ObjectLifecycle;
    friend class ObjectBuilder;
    friend class TransformChanges;
    // Every write of the pose goes through here: a value that really changes is noted for the physics.
    template <class T>
    void Assign(T& field, const T& value) {
        const bool same = T::Identical(field, value);
        field = value;
        if (!same) {
            NoteChange();
        }
    }
    void NoteChange();
    // The list this transform sits in: its parent's children, or its scene's roots (null off-world).
    std::vector<Transform*>* Siblings() const;
    void DetachFromSiblings();
    void AttachTo(Transform* parent, int index = -1);
    void SetSceneOfSubtree(Scene* scene);

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::int32_t m_changeSlot = -1;  // where it stands in its world's TransformChanges, -1 when not listed
};

}  // namespace engine
