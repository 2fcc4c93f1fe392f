/*
 * Sizes a canvas to its screen and answers which canvas, camera and sorting order apply in a
 * nested hierarchy. Enabling registers it with the interface system and lays it out; resolution,
 * mode and reference changes lay it out again through Refresh. Until the first layout, scale and
 * size are computed on demand.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/render/DisplaySettings.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Refresh does nothing without a RectTransform, so one is added before the canvas is first
// enabled.
void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    InterfaceSystem::Of(GetWorld()).AddCanvas(*this);
    GetWorld().Static<DisplaySettings>().ResolutionChanged += Slot(&Canvas::OnResolutionChanged);
    Refresh();
}

// Mirrors OnEnable, so a disabled canvas no longer reacts to resolution changes. The last layout's
// scale and size stay in use.
void Canvas::OnDisable() {
    InterfaceSystem::Of(GetWorld()).RemoveCanvas(*this);
    GetWorld().Static<DisplaySettings>().ResolutionChanged -= Slot(&Canvas::OnResolutionChanged);
}

void Canvas::OnResolutionChanged(int, int) {
    Refresh();
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_mode = mode;
    Refresh();
}

void Canvas::SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight) {
    m_referenceResolution = resolution;
    m_match = Mathf::Clamp01(matchWidthOrHeight);
    Refresh();
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

// Keeps climbing past the first canvas found, so the topmost one wins; a canvas without canvas
// ancestors returns itself.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

Vector2 Canvas::ScreenSize() const {
    // A camera may cover only part of the display. Without one, this mode uses the full display
    // size.
    if (m_mode == RenderMode::ScreenSpaceCamera) {
        if (Camera* c = m_worldCamera.Get()) {
            return c->PixelRect().Size();
        }
    }
    const auto& display = GetWorld().Static<DisplaySettings>();
    return {static_cast<float>(display.Width()), static_cast<float>(display.Height())};
}

float Canvas::ComputeScale() const {
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0) {
        return 1;
    }
    Vector2 screen = ScreenSize();
    // Matching in log space keeps a mix of width and height fair: twice as wide and half as high is 1.
    float byWidth = std::log2(screen.x / m_referenceResolution.x);
    float byHeight = std::log2(screen.y / m_referenceResolution.y);
    // A 1920x1080 reference on a 3840x1080 screen gives logs of 1 and 0; a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(Mathf::Lerp(byWidth, byHeight, m_match));
}

float Canvas::ScaleFactor() const {
    return m_laidOut ? m_scale : ComputeScale();
}

Vector2 Canvas::Size() const {
    if (m_laidOut) {
        return m_size;
    }
    return ScreenSize() / ComputeScale();
}

void Canvas::Refresh() {
    if (!DrivesItsRect()) {
        return;
    }
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    Vector2 screen = ScreenSize();
    // Scale and size change together inside the callback, so KeepChildrenAnchored spans the whole
    // switch from the old size to the new.
    rect->KeepChildrenAnchored([&] {
        m_scale = ComputeScale();
        m_size = screen / m_scale;
        m_laidOut = true;
    });
    rect->SetPivot({0.5f, 0.5f});
    Transform& t = GetTransform();
    // Centre pivot, half-screen position and scale together cover the screen exactly: at 3840x2160
    // with a 1920x1080 reference, the size is 1920x1080 and the scale 2.
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    t.SetRotation(Quaternion::identity);
    t.SetLocalScale({m_scale, m_scale, 1});
}

int Canvas::EffectiveSortingOrder() const {
    if (m_overrideSorting || IsRootCanvas()) {
        return m_sortingOrder;
    }
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) {
            // Asks the nearest canvas above, which may pass the question on, until one overrides
            // sorting or is the root.
            return c->EffectiveSortingOrder();
        }
    }
    return m_sortingOrder;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) {
            root = c;
        }
    }
    // The root's mode decides, whatever a nested canvas has set. Null means no camera is needed
    // for events.
    if (root->m_mode != RenderMode::WorldSpace) {
        return nullptr;
    }
    if (Camera* c = root->m_worldCamera.Get()) {
        return c;
    }
    // Camera::Main() takes no world, so this canvas's world is put in scope for the call.
    World::Scope scope(GetWorld());
    return Camera::Main();
}

ENGINE_REGISTER_COMPONENT(engine::Canvas, "Canvas", -32000);

}  // namespace engine
