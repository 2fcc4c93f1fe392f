#pragma once
// A camera: field of view, clip planes, culling mask and per-layer cull distances, viewport, render target,
// and the projections between world, viewport (0..1 across the view, z = depth in front) and screen (pixels
// from the lower-left corner). Its space is the object's pose: +Z forward, +Y up, +X right.
//
// Scene fields: "FieldOfView" (vertical degrees), "NearClipPlane", "FarClipPlane", "CullingMask" (layer bits),
// "LayerCullDistances" (32 distances, 0 = the far plane), "Depth", "ViewportRect" ({"x","y","width","height"}),
// "TargetTexture" (a RenderTexture asset), "Orthographic", "OrthographicSize", "ClearFlags" (SolidColor, Depth,
// Nothing), "BackgroundColor".
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/files/AssetRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/tools/Color.h"

namespace engine {

// What a camera does to its part of the picture before it draws: fill it with its background colour (and clear
// the depth), clear only the depth (drawing over the cameras before it), or nothing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

constexpr std::array<std::pair<CameraClearFlags, std::string_view>, 3> EnumNames(CameraClearFlags) {
    return {{{CameraClearFlags::SolidColor, "SolidColor"},
             {CameraClearFlags::Depth, "Depth"},
             {CameraClearFlags::Nothing, "Nothing"}}};
}

// A ray from a camera through a point of its view.
struct ViewRay {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera;

// What a camera sees from where it stands now: its pose and view volume worked out once, for the many spheres a
// frame's visibility pass tests while nothing moves.
class CameraView {
public:
    explicit CameraView(const Camera& camera);
    // As Camera::SeesSphere.
    bool SeesSphere(Vector3 center, float radius, int layer) const;
    bool SeesSphere(Vector3 center, float radius) const;

private:
    bool InView(Vector3 center, float radius, float far) const;

    const Camera& m_camera;
    Vector3 m_position;
    Quaternion m_toCamera;
    float m_halfWidth = 0, m_halfHeight = 0;  // orthographic
    Vector3 m_sides[4];                       // perspective: the side planes through the eye, normals inward
};

class Camera : public Component {
public:
    // The first enabled camera tagged "MainCamera" of World::Current(), in the order they were enabled; null
    // when there is none.
    static Camera* Main();
    // The enabled cameras of World::Current(), lowest depth first (the order they are drawn in).
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = Mathf::Clamp(degrees, 1e-3f, 179.f); }
    float NearClipPlane() const { return m_near; }
    void SetNearClipPlane(float d) { m_near = d > 1e-4f ? d : 1e-4f; }
    float FarClipPlane() const { return m_far; }
    void SetFarClipPlane(float d) { m_far = d; }
    std::uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }
    const std::array<float, 32>& LayerCullDistances() const { return m_layerCull; }
    void SetLayerCullDistances(const std::array<float, 32>& distances) {
        m_layerCull = distances;
        m_layerCullList.assign(distances.begin(), distances.end());
    }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { m_orthographic = on; }
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    const Rect& ViewportRect() const { return m_viewport; }
    void SetViewportRect(Rect r) { m_viewport = r; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }
    // The render target; null draws to the screen.
    std::shared_ptr<RenderTexture> TargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

    // The part of the screen (or target) the camera draws, in pixels.
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    ViewRay ViewportPointToRay(Vector2 viewport) const;
    ViewRay ScreenPointToRay(Vector2 screen) const;

    // Whether a sphere on `layer` is inside the view: the culling mask, the layer's cull distance and the
    // six planes of the view volume.
    bool SeesSphere(Vector3 center, float radius, int layer) const;
    // The same without the layer tests (culling groups).
    bool SeesSphere(Vector3 center, float radius) const;

    template <class V>
    void Fields(V& v) {
        v("FieldOfView", m_fieldOfView);
        v("NearClipPlane", m_near);
        v("FarClipPlane", m_far);
        v("CullingMask", m_cullingMask);
        v("LayerCullDistances", m_layerCullList);
        v("Depth", m_depth);
        v("ViewportRect", m_viewport);
        v("TargetTexture", m_targetTextureRef);
        v("Orthographic", m_orthographic);
        v("OrthographicSize", m_orthographicSize);
        v("ClearFlags", m_clearFlags);
        v("BackgroundColor", m_background);
        if constexpr (requires { v.Context(); }) {
            if (!m_layerCullList.empty() && m_layerCullList.size() != 32) {
                v.Context().Error("LayerCullDistances has one distance per layer: 32 numbers");
            }
        }
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraView;

    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 FromCameraSpace(Vector3 local) const;
    float TanHalfFov() const;

    float m_fieldOfView = 60;
    float m_near = 0.3f;
    float m_far = 1000;
    std::uint32_t m_cullingMask = 0xFFFFFFFFu;
    std::array<float, 32> m_layerCull{};
    std::vector<float> m_layerCullList;  // as authored
    float m_depth = 0;
    Rect m_viewport{0, 0, 1, 1};
    AssetRef<RenderTexture> m_targetTextureRef;
    std::shared_ptr<RenderTexture> m_targetTexture;
    bool m_orthographic = false;
    float m_orthographicSize = 5;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    Color m_background{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace engine
