#pragma once
// Between screen points and interface rectangles. `camera` is the camera the rectangle's canvas is seen through
// (a world-space canvas); null for a canvas on the screen, whose world units are screen pixels.
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {

// The point of the rectangle's plane under a screen point, in the rectangle's local space (relative to its
// pivot); false when that plane is edge-on or behind the camera.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& local);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector3& world);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
// A world point on the screen: through the camera, or as it is without one.
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

}  // namespace RectTransformUtility
}  // namespace engine
