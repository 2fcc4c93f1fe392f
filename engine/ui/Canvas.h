#pragma once
// A canvas: the root of a tree of interface elements, drawn over the screen (ScreenSpaceOverlay, and
// ScreenSpaceCamera, which is laid out the same way) or placed in the world (WorldSpace, seen through its
// camera). A screen-space root canvas covers the screen: its rectangle is the screen size divided by its scale
// (with a reference resolution, the scale that fits that resolution to the screen, by width, height or a mix),
// and it follows resolution changes. Canvases draw in sorting order, higher on top; a canvas inside another
// draws with its parent unless it overrides the sorting. Disabling a canvas hides its whole tree and takes it
// out of pointer routing.
//
// Scene fields: "RenderMode", "SortingOrder", "OverrideSorting", "WorldCamera", "ReferenceResolution" ([0, 0]:
// one unit per pixel), "MatchWidthOrHeight" (0 width .. 1 height).
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

constexpr std::array<std::pair<RenderMode, std::string_view>, 3> EnumNames(RenderMode) {
    return {{{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
             {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
             {RenderMode::WorldSpace, "WorldSpace"}}};
}

class Canvas : public Component {
public:
    RenderMode Mode() const { return m_mode; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on) { m_overrideSorting = on; }
    Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { m_worldCamera = camera; }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight);

    // No canvas above it (enabled or not).
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // A screen-space root canvas lays out its own rectangle.
    bool DrivesItsRect() const { return IsRootCanvas() && m_mode != RenderMode::WorldSpace; }
    // The canvas rectangle's size in canvas units, and canvas units per screen pixel.
    Vector2 Size() const;
    float ScaleFactor() const;
    // The order it draws in: its own when it is a root or overrides, else its parent canvas's.
    int EffectiveSortingOrder() const;
    // The camera through which it is seen for pointer routing: its camera (or the main camera) in world
    // space, none on the screen.
    Camera* EventCamera() const;

    // Lays the canvas out over the screen again (done when enabled and when the resolution changes).
    void Refresh();

    template <class V>
    void Fields(V& v) {
        v("RenderMode", m_mode);
        v("SortingOrder", m_sortingOrder);
        v("OverrideSorting", m_overrideSorting);
        v("WorldCamera", m_worldCamera);
        v("ReferenceResolution", m_referenceResolution);
        v("MatchWidthOrHeight", m_match);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnResolutionChanged(int width, int height);
    Vector2 ScreenSize() const;
    float ComputeScale() const;

    RenderMode m_mode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    Ref<Camera> m_worldCamera;
    Vector2 m_referenceResolution;
    float m_match = 0;
    // The layout last applied; read while a resize moves children, so they keep their anchored positions.
    bool m_laidOut = false;
    Vector2 m_size;
    float m_scale = 1;
};

}  // namespace engine
