#pragma once
// The rectangle of an interface element, laid out in its parent's rectangle: anchors (fractions of the
// parent's size), a pivot (fraction of its own size), the size beyond the anchors' span, and the anchored
// position (the pivot's offset from the anchors' reference point). Scale, rotation about Z and sibling order are
// the object's Transform; the anchored position is kept in the Transform's local position, so moving the
// Transform moves the rectangle. In a screen-space canvas a world unit is a screen pixel.
//
// When a rectangle changes size, its children keep their anchored positions (their local positions follow).
//
// Scene fields: "AnchorMin", "AnchorMax", "Pivot", "SizeDelta", and "AnchoredPosition" (applied when the object
// awakes, over any "position" of the object).
#include <array>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    Vector2 Pivot() const { return m_pivot; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Sets both anchors and the size delta so that the rectangle is `size` (Unity's SetSizeWithCurrentAnchors
    // on both axes).
    void SetSize(Vector2 size);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Size of the rectangle; the rectangle in local space (relative to the pivot).
    Vector2 Size() const;
    Rect GetRect() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // The rectangle of the parent object (a zero rectangle when it has none); its local rectangle.
    RectTransform* ParentRect() const;
    Rect ParentLocalRect() const;
    // The point of the parent's local space the anchored position is measured from.
    Vector2 AnchorReference() const;

    // Runs `change` (a change of this rectangle's size) keeping every descendant's anchored position.
    template <class F>
    void KeepChildrenAnchored(F&& change);

    template <class V>
    void Fields(V& v) {
        v("AnchorMin", m_anchorMin);
        v("AnchorMax", m_anchorMax);
        v("Pivot", m_pivot);
        v("SizeDelta", m_sizeDelta);
        if constexpr (requires { v.Context(); }) {
            Vector2 authored(kUnset, kUnset);
            v("AnchoredPosition", authored);
            if (authored.x != kUnset || authored.y != kUnset) {
                m_authoredPosition = authored;
                m_hasAuthoredPosition = true;
            }
        }
    }

    void Awake() override;

private:
    static constexpr float kUnset = -3.4e38f;
    // The canvas that sets this rectangle's size (a screen-space root canvas on this object), or null.
    const Canvas* DrivingCanvas() const;
    void Descendants(std::vector<RectTransform*>& out) const;
    void SetGeometry(Vector2& field, Vector2 value);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_authoredPosition;
    bool m_hasAuthoredPosition = false;
};

template <class F>
void RectTransform::KeepChildrenAnchored(F&& change) {
    std::vector<RectTransform*> below;
    Descendants(below);
    std::vector<Vector2> anchored;
    anchored.reserve(below.size());
    for (RectTransform* r : below) {
        anchored.push_back(r->AnchoredPosition());
    }
    change();
    for (std::size_t i = 0; i < below.size(); ++i) {
        below[i]->SetAnchoredPosition(anchored[i]);
    }
}

}  // namespace engine
