/*
 * Holds a rectangle as a corner and a size, and derives the opposite corner and the centre on
 * demand. MinMax converts from two corners, and Fields hands the four stored numbers to a visitor
 * under their names.
 */
#pragma once
// An axis-aligned rectangle: lower-left corner (x, y), width and height.
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // Corners (1, 2) and (4, 6) give x 1, y 2, width 3, height 4. Corners in the wrong order are
    // not swapped and give a negative size.
    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect& o) const { return Min() == o.Min() && Size() == o.Size(); }

    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }
};

}  // namespace engine
