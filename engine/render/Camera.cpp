/*
 * Converts points between world, viewport and screen and tests spheres against what a camera sees.
 * World points pass through camera space, which uses the object's position and rotation, and the
 * screen conversions are built on the viewport ones and PixelRect. Enabling and disabling a camera
 * adds it to and removes it from its world's RenderingSystem, which Main and AllCameras query.
 * Visibility tests run in CameraView, which captures the pose and view shape once and can then
 * test many spheres.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderingSystem.h"

namespace engine {

Camera* Camera::Main() {
    return RenderingSystem::Of(World::Current()).MainCamera();
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = RenderingSystem::Of(World::Current()).Cameras();
    // A stable sort keeps cameras of equal depth in the order the rendering system lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

void Camera::Awake() {
    // A list of any other length is ignored, leaving the distances as they were, by default 0,
    // which sets no limit of their own.
    if (m_layerCullList.size() == 32) {
        std::copy(m_layerCullList.begin(), m_layerCullList.end(), m_layerCull.begin());
    }
    if (!m_targetTextureRef.Empty()) {
        m_targetTexture = m_targetTextureRef.Get();
    }
}

void Camera::OnEnable() {
    RenderingSystem::Of(GetWorld()).AddCamera(*this);
}
void Camera::OnDisable() {
    RenderingSystem::Of(GetWorld()).RemoveCamera(*this);
}

Rect Camera::PixelRect() const {
    float w, h;
    if (m_targetTexture) {
        w = static_cast<float>(m_targetTexture->Width());
        h = static_cast<float>(m_targetTexture->Height());
    } else {
        const auto& display = GetWorld().Static<DisplaySettings>();
        w = static_cast<float>(display.Width());
        h = static_cast<float>(display.Height());
    }
    // The edges are clamped, not the width, so the part outside the target is cut off: x 0.75 with
    // width 0.5 on 1920 pixels gives x 1440 and width 480.
    Vector2 min(Mathf::Clamp01(m_viewport.x), Mathf::Clamp01(m_viewport.y));
    Vector2 max(Mathf::Clamp01(m_viewport.x + m_viewport.width), Mathf::Clamp01(m_viewport.y + m_viewport.height));
    return {min.x * w, min.y * h, (max.x - min.x) * w, (max.y - min.y) * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // A rectangle of no height gets the aspect 1 instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.f;
}

float Camera::TanHalfFov() const {
    return std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::ToCameraSpace(Vector3 world) const {
    const Transform& t = GetTransform();
    // Undoes the position first, then the rotation; FromCameraSpace applies them in the opposite
    // order. The transform's scale plays no part.
    return Quaternion::Inverse(t.Rotation()) * (world - t.Position());
}

Vector3 Camera::FromCameraSpace(Vector3 local) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 p = ToCameraSpace(world);
    float halfH, halfW;
    if (m_orthographic) {
        halfH = m_orthographicSize;
    } else {
        // Points behind the camera come out mirrored, as a projection divides them.
        float z = std::fabs(p.z) < 1e-6f ? std::copysign(1e-6f, p.z) : p.z;
        // Keeping z at least 1e-6 from zero avoids dividing by zero for a point level with the
        // eye. A negative z makes both half sizes negative, which causes the mirroring.
        halfH = z * TanHalfFov();
    }
    halfW = halfH * Aspect();
    // With a 90 degree field of view and aspect 1, the camera-space point (1, 0, 2) has half sizes
    // of 2 and lands at x = 0.5 + 1/4 = 0.75; at z = -2 it lands at 0.25.
    return {0.5f + p.x / (2 * halfW), 0.5f + p.y / (2 * halfH), p.z};
}

// v.z is depth along the forward axis, not distance from the eye. In perspective, depth 0 gives
// the camera's own position for every x and y.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float halfH = m_orthographic ? m_orthographicSize : v.z * TanHalfFov();
    float halfW = halfH * Aspect();
    return FromCameraSpace({(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = PixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

ViewRay Camera::ViewportPointToRay(Vector2 viewport) const {
    // Orthographic rays are all parallel to the forward axis; perspective rays fan out from the
    // eye. Both start on the near plane.
    if (m_orthographic) {
        return {ViewportToWorldPoint({viewport.x, viewport.y, m_near}), GetTransform().Forward()};
    }
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, m_near});
    return {onNear, (onNear - GetTransform().Position()).Normalized()};
}

ViewRay Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

bool Camera::SeesSphere(Vector3 center, float radius, int layer) const {
    // Builds a fresh view for each call; to test many spheres, make one CameraView and reuse it.
    return CameraView(*this).SeesSphere(center, radius, layer);
}

bool Camera::SeesSphere(Vector3 center, float radius) const {
    return CameraView(*this).SeesSphere(center, radius);
}

// The pose and view shape are frozen here, while the clip planes, mask and layer distances are
// read from the camera at each test. Make a new view after the camera moves, and keep the camera
// alive as long as the view.
CameraView::CameraView(const Camera& camera) : m_camera(camera) {
    const Transform& t = camera.GetTransform();
    m_position = t.Position();
    m_toCamera = Quaternion::Inverse(t.Rotation());
    if (camera.m_orthographic) {
        m_halfHeight = camera.m_orthographicSize;
        m_halfWidth = m_halfHeight * camera.Aspect();
        return;
    }
    const float a = std::atan(camera.TanHalfFov());
    const float b = std::atan(camera.TanHalfFov() * camera.Aspect());
    // At 60 degrees and aspect 1 the half angle is 30, so the first normal is (-0.866, 0, 0.5).
    // The point (1, 0, 1) scores -0.366: a sphere there of radius 0.3 is outside, one of 0.4
    // reaches in.
    m_sides[0] = {-std::cos(b), 0, std::sin(b)};
    m_sides[1] = {std::cos(b), 0, std::sin(b)};
    m_sides[2] = {0, -std::cos(a), std::sin(a)};
    m_sides[3] = {0, std::cos(a), std::sin(a)};
}

bool CameraView::SeesSphere(Vector3 center, float radius, int layer) const {
    // The range test comes first because it keeps the shift and the array index below valid.
    if (layer < 0 || layer > 31 || ((m_camera.m_cullingMask >> layer) & 1u) == 0) {
        return false;
    }
    float far = m_camera.m_far;
    float layerFar = m_camera.m_layerCull[static_cast<std::size_t>(layer)];
    // A layer distance can only shorten the view: 200 against a far plane of 1000 gives 200, 2000
    // leaves 1000.
    if (layerFar > 0) {
        far = std::min(far, layerFar);
    }
    return InView(center, radius, far);
}

bool CameraView::SeesSphere(Vector3 center, float radius) const {
    return InView(center, radius, m_camera.m_far);
}

bool CameraView::InView(Vector3 center, float radius, float far) const {
    const Vector3 p = m_toCamera * (center - m_position);
    if (p.z + radius < m_camera.m_near || p.z - radius > far) {
        return false;
    }
    if (m_camera.m_orthographic) {
        return std::fabs(p.x) <= m_halfWidth + radius && std::fabs(p.y) <= m_halfHeight + radius;
    }
    // Rejects a sphere only when it lies wholly behind one plane, so one just outside a corner of
    // the view may still pass.
    for (const Vector3& n : m_sides) {
        if (Vector3::Dot(n, p) < -radius) {
            return false;
        }
    }
    return true;
}

ENGINE_REGISTER_COMPONENT(engine::Camera, "Camera", -500);

}  // namespace engine
