/*
 * Computes a rectangle's size and place from its anchors, pivot and size delta relative to the
 * parent's rectangle. Nothing is cached here: Size asks the parent, which asks its own, up to a
 * canvas that drives its rectangle or a parent without a RectTransform. The position lives only in
 * the Transform's local position, so the anchored position is derived from it, and the geometry
 * setters must rewrite it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Awake() {
    if (m_hasAuthoredPosition) {
        // Cleared so that the authored position is applied once and cannot overwrite later moves.
        m_hasAuthoredPosition = false;
        SetAnchoredPosition(m_authoredPosition);
    }
}

const Canvas* RectTransform::DrivingCanvas() const {
    const Canvas* c = GetComponent<Canvas>();
    return c && c->DrivesItsRect() ? c : nullptr;
}

// Looks at the direct parent only; a plain Transform in between cuts the chain.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect();
}

Vector2 RectTransform::Size() const {
    if (const Canvas* c = DrivingCanvas()) {
        return c->Size();
    }
    Vector2 parent = ParentLocalRect().Size();
    // A parent 800 wide with anchors 0.25 to 0.75 and a size delta of -20 gives 800 * 0.5 - 20 =
    // 380. With equal anchors the size is the delta alone.
    return {parent.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
            parent.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    Vector2 s = Size();
    // The pivot is the local origin: 380 by 100 with pivot (0.5, 0.5) starts at (-190, -50).
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect parent = ParentLocalRect();
    // The pivot picks the point between the anchors: 0.25 and 0.75 with pivot 0.5 give 0.5 of the
    // parent.
    Vector2 at = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return parent.Min() + Vector2::Scale(parent.Size(), at);
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector3 local = GetTransform().LocalPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector2 at = AnchorReference() + p;
    Vector3 local = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({at.x, at.y, local.z});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

// Appends depth first, parents before children, and does not look below a child that has no
// RectTransform.
void RectTransform::Descendants(std::vector<RectTransform*>& out) const {
    for (Transform* child : GetTransform().Children()) {
        if (auto* r = child->GetGameObject().GetComponent<RectTransform>()) {
            out.push_back(r);
            r->Descendants(out);
        }
    }
}

// A change of anchors, pivot or size changes where this rectangle's own anchored position is measured from
// (and the rectangles below it): it and its children keep their anchored positions.
void RectTransform::SetGeometry(Vector2& field, Vector2 value) {
    if (field.x == value.x && field.y == value.y) {
        return;  // nothing moves (a setter called each frame with what it has)
    }
    // Read before the field changes, as the reference point moves with it. Raising anchorMax.x
    // from 0 to 1 with pivot 0.5 in a parent 800 wide moves the reference by 400, and writing the
    // position back moves local x by 400.
    Vector2 p = AnchoredPosition();
    KeepChildrenAnchored([&] { field = value; });
    SetAnchoredPosition(p);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetGeometry(m_anchorMin, v);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetGeometry(m_anchorMax, v);
}
void RectTransform::SetPivot(Vector2 v) {
    SetGeometry(m_pivot, v);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    SetGeometry(m_sizeDelta, v);
}

// The inverse of Size: to be 380 wide in that 800 wide parent with half of it spanned, the delta
// becomes 380 - 400 = -20.
void RectTransform::SetSize(Vector2 size) {
    Vector2 parent = ParentLocalRect().Size();
    SetSizeDelta(
        {size.x - parent.x * (m_anchorMax.x - m_anchorMin.x), size.y - parent.y * (m_anchorMax.y - m_anchorMin.y)});
}

ENGINE_REGISTER_COMPONENT(engine::RectTransform, "RectTransform", -31000);

}  // namespace engine
