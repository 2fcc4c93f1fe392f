/*
 * Tracks a world's cameras and renderers and turns visibility changes into callbacks. Each Render
 * phase runs UpdateVisibility, which captures the camera views, tests each renderer's bounding
 * sphere against them, notifies the components of those that changed, and last evaluates the
 * culling groups. Since callbacks can change the world, references are looked up again before use.
 */
#include "engine/render/RenderingSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderingSystem::RenderingSystem(World& world) : m_world(world) {}

RenderingSystem& RenderingSystem::Of(World& world) {
    return world.EnsureFacility<RenderingSystem>();
}

void RenderingSystem::AddCamera(Camera& camera) {
    m_cameras.Add(camera);
}
void RenderingSystem::RemoveCamera(Camera& camera) {
    m_cameras.Remove(camera);
}

// Builds a new list on each call, leaving out cameras that are gone or inactive.
std::vector<Camera*> RenderingSystem::Cameras() const {
    std::vector<Camera*> out;
    for (const auto& c : m_cameras.Snapshot()) {
        if (c && c->IsActiveAndEnabled()) {
            out.push_back(c.Get());
        }
    }
    return out;
}

Camera* RenderingSystem::MainCamera() const {
    for (Camera* c : Cameras()) {
        if (c->CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

void RenderingSystem::AddRenderer(Renderer& renderer) {
    m_renderers.Add(renderer);
}
void RenderingSystem::RemoveRenderer(Renderer& renderer) {
    m_renderers.Remove(renderer);
}

// Asks the cameras at the moment of the call and does not use the visibility flags stored by
// UpdateVisibility.
bool RenderingSystem::AnyCameraSees(Vector3 center, float radius, int layer) const {
    return std::ranges::any_of(Cameras(), [&](Camera* c) { return c->SeesSphere(center, radius, layer); });
}

void RenderingSystem::OnPhase(FramePhase) {
    UpdateVisibility();
}

void RenderingSystem::UpdateVisibility() {
    // Work out every change first, then tell the objects: a callback may enable, move or destroy others.
    std::vector<std::pair<Ref<Renderer>, bool>> changes;
    // One view per camera is made up front and reused for all renderers in this pass.
    std::vector<CameraView> views;
    for (Camera* c : Cameras()) {
        views.emplace_back(*c);
    }
    for (const auto& ref : m_renderers.Snapshot()) {
        Renderer* r = ref.Get();
        if (!r) {
            continue;
        }
        // An inactive renderer or a world without active cameras counts as unseen before any
        // bounds are computed. Disabling a visible renderer therefore leads to OnBecameInvisible
        // on the next update.
        bool visible = r->IsActiveAndEnabled() && !views.empty() && [&] {
            const Vector3 center = r->BoundsWorldCenter();
            const float radius = r->BoundsWorldRadius();
            const int layer = r->GetGameObject().Layer();
            return std::ranges::any_of(views, [&](const CameraView& v) { return v.SeesSphere(center, radius, layer); });
        }();
        if (visible != r->m_visible) {
            // All flags are set before the first callback, so a callback that reads IsVisible on
            // another renderer gets this frame's result.
            r->m_visible = visible;
            changes.emplace_back(ref, visible);
        }
    }
    for (auto& [ref, visible] : changes) {
        Renderer* r = ref.Get();
        if (!r) {
            continue;
        }
        // Collected before calling, because a callback may add or remove components while the
        // object's own list would be iterated.
        std::vector<Ref<Component>> targets;
        for (const auto& c : r->GetGameObject().Components()) {
            targets.emplace_back(c.get());
        }
        for (auto& t : targets) {
            // An earlier callback in this loop may have destroyed this component.
            Component* c = t.Get();
            if (!c) {
                continue;
            }
            if (visible) {
                m_world.Guard(*c, "OnBecameVisible", [c] { c->OnBecameVisible(); });
            } else {
                m_world.Guard(*c, "OnBecameInvisible", [c] { c->OnBecameInvisible(); });
            }
        }
    }
    // Evaluate may change the registry, so the loop walks a copy; groups added meanwhile wait for
    // the next update.
    std::vector<CullingGroup*> groups = m_culling->groups;
    for (CullingGroup* g : groups) {
        // These are raw pointers. Membership in the live list is checked before the call, so a
        // group that was removed during the loop is not touched.
        if (std::find(m_culling->groups.begin(), m_culling->groups.end(), g) != m_culling->groups.end()) {
            g->Evaluate();
        }
    }
}

}  // namespace engine
