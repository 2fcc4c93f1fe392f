/*
 * Computes world poses from local ones by walking up the parents at each call, with no world value
 * cached. World setters convert into the parent's space and write the local field through Assign,
 * which notes a changed value in the world's TransformChanges. Sibling order lives in the parent's
 * child list or, for a root, in the scene's root list. SetParent reads the world pose, moves the
 * transform between these lists and can write the pose back.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/ObjectLifecycle.h"
#include "engine/core/World.h"

namespace engine {

Transform::~Transform() {
    // The change list holds raw pointers, so a listed transform must leave it before its memory
    // goes.
    GetGameObject().GetWorld().ChangedTransforms().Forget(*this);
}

void Transform::NoteChange() {
    if (m_changeSlot < 0) {
        GetGameObject().GetWorld().ChangedTransforms().Note(*this);
    }
}

Vector3 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 p) {
    Assign(m_localPosition, m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion q) {
    q = q.Normalized();
    // Takes the parent's rotation off from the left, the reverse of the product in Rotation;
    // normalizing again keeps rounding errors from building up.
    Assign(m_localRotation, m_parent ? (Quaternion::Inverse(m_parent->Rotation()) * q).Normalized() : q);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = m_localScale;
    for (Transform* p = m_parent; p; p = p->m_parent) {
        s = Vector3::Scale(s, p->m_localScale);
    }
    return s;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotation, then offset, and the same again in each parent; InverseTransformPoint
    // undoes these steps in reverse order.
    Vector3 local = m_localRotation * Vector3::Scale(p, m_localScale) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(local) : local;
}

// An axis with zero scale cannot be inverted and gives 0 instead of infinity: (6, 4, 2) by (2, 0,
// 1) gives (3, 0, 2).
static Vector3 SafeDivide(Vector3 v, Vector3 s) {
    return {s.x != 0 ? v.x / s.x : 0.f, s.y != 0 ? v.y / s.y : 0.f, s.z != 0 ? v.z / s.z : 0.f};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // The parents' part is undone first, from the root down. With local position (1, 0, 0), scale
    // 2 and no rotation or parent, (5, 0, 0) becomes (4, 0, 0) and then (2, 0, 0).
    Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(p) : p;
    return SafeDivide(Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition), m_localScale);
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = m_localRotation * Vector3::Scale(v, m_localScale);
    return m_parent ? m_parent->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 inParent = m_parent ? m_parent->InverseTransformVector(v) : v;
    return SafeDivide(Quaternion::Inverse(m_localRotation) * inParent, m_localScale);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - Position();
    // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it is.
    if (dir.SqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space relativeTo) {
    Quaternion q = Quaternion::Euler(euler);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes, on the left about the
        // world's.
        SetLocalRotation(m_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_localRotation * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

std::vector<Transform*>* Transform::Siblings() const {
    if (m_parent) {
        return &m_parent->m_children;
    }
    Scene* scene = GetGameObject().GetScene();
    return scene ? &scene->m_roots : nullptr;
}

void Transform::DetachFromSiblings() {
    // Must run before m_parent is cleared, since Siblings uses it to find the list.
    if (auto* list = Siblings()) {
        list->erase(std::remove(list->begin(), list->end(), this), list->end());
    }
    m_parent = nullptr;
}

void Transform::SetSceneOfSubtree(Scene* scene) {
    GetGameObject().m_scene = scene;
    for (Transform* c : m_children) {
        c->SetSceneOfSubtree(scene);
    }
}

// With a parent, the whole subtree takes over the parent's scene. Without one, the object's
// current scene decides which root list it joins, so a caller that changes scenes must set it
// first. A negative index, or one past the end, appends.
void Transform::AttachTo(Transform* parent, int index) {
    m_parent = parent;
    NoteChange();
    if (parent) {
        SetSceneOfSubtree(parent->GetGameObject().GetScene());
    }
    auto* list = Siblings();
    if (!list) {
        return;
    }
    if (index < 0 || index > static_cast<int>(list->size())) {
        list->push_back(this);
    } else {
        list->insert(list->begin() + index, this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    // A transform cannot go under itself or under one of its own children.
    for (Transform* p = parent; p; p = p->m_parent) {
        if (p == this) {
            return;
        }
    }
    // Read before the detach, while the old parents still shape the result.
    Vector3 pos = Position(), scale = LossyScale();
    Quaternion rot = Rotation();
    DetachFromSiblings();
    AttachTo(parent);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Assign(m_localScale, parent ? SafeDivide(scale, parent->LossyScale()) : scale);
    }
    GameObject& go = GetGameObject();
    // Whether an object is active in the hierarchy depends on its parents, which have just
    // changed.
    if (go.m_live) {
        go.GetWorld().Lifecycle().PropagateActive(go);
    }
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent) {
        t = t->m_parent;
    }
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return m_children[index];
}

// Goes down one level per name and takes the first match in sibling order, with no second try if
// the rest of the path fails. For "Arm/Hand" it finds Arm, drops four characters and looks for
// Hand. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->m_children) {
            if (c->GetGameObject().Name() == name) {
                next = c;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    auto* list = Siblings();
    if (!list) {
        return 0;
    }
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = Siblings();
    if (!list) {
        return;
    }
    list->erase(std::remove(list->begin(), list->end(), this), list->end());
    // The list is one shorter here, so with three siblings the highest index is 2;
    // SetAsLastSibling passes 3 and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto* list = Siblings();
    if (list) {
        SetSiblingIndex(static_cast<int>(list->size()));
    }
}

void Transform::DetachChildren() {
    // Walks a copy, because SetParent takes each child out of m_children.
    for (Transform* c : std::vector<Transform*>(m_children)) {
        c->SetParent(nullptr);
    }
}

}  // namespace engine
