/*
 * Casts a ray from a screen point onto a rectangle's plane and reads the hit back in the
 * rectangle's local space. The containment test rests on the local conversion, and that on the
 * world one. A failure at either step comes back as false with the output argument left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector3& world) {
    Vector3 origin, direction;
    if (camera) {
        ViewRay ray = camera->ScreenPointToRay(screen);
        origin = ray.origin;
        direction = ray.direction;
    } else {
        // Without a camera the ray starts far back on z and runs along forward, so screen (300,
        // 200) meets an unrotated rectangle at z 0 in (300, 200, 0).
        origin = {screen.x, screen.y, -1e6f};
        direction = Vector3::forward;
    }
    const Transform& t = rect.GetTransform();
    Vector3 normal = t.Rotation() * Vector3::back;
    float facing = Vector3::Dot(normal, direction);
    // A ray almost parallel to the plane has no usable hit, and the division below would blow up.
    // The sign is not tested, so a rectangle turned away is still hit.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    float distance = Vector3::Dot(t.Position() - origin, normal) / facing;
    if (distance < 0) {
        return false;
    }
    world = origin + direction * distance;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& local) {
    Vector3 scale = rect.GetTransform().LossyScale();
    // A zero scale flattens the rectangle, so a world point would have no single local counterpart
    // to return.
    if (scale.x == 0 || scale.y == 0) {
        return false;
    }
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) {
        return false;
    }
    Vector3 p = rect.GetTransform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) {
        return {world.x, world.y};
    }
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine::RectTransformUtility
