/*
 * Tracks which spheres one camera sees and reports the changes. The constructor puts a raw pointer
 * to the group in the world's culling registry and Dispose takes it out, while the weak reference
 * lets the group outlive that registry. Evaluate compares each sphere with its stored visibility
 * and runs the callback only after the whole pass.
 */
#include "engine/render/CullingGroup.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderingSystem.h"

namespace engine {

CullingGroup::CullingGroup() : CullingGroup(World::Current()) {}

CullingGroup::CullingGroup(World& world) {
    auto registry = RenderingSystem::Of(world).Culling();
    registry->groups.push_back(this);
    m_registry = registry;
}

CullingGroup::~CullingGroup() {
    Dispose();
}

void CullingGroup::Dispose() {
    if (auto registry = m_registry.lock()) {
        std::erase(registry->groups, this);
    }
    m_registry.reset();
}

void CullingGroup::SetBoundingSpheres(std::vector<BoundingSphere> spheres) {
    m_spheres = std::move(spheres);
    m_count = m_spheres.size();
    // Resetting raises no event; a new sphere already in view is reported by the next Evaluate.
    m_visible.assign(m_spheres.size(), false);
}

void CullingGroup::SetBoundingSphereCount(int count) {
    // Spheres past the count keep their stored visibility, and Evaluate compares against it if the
    // count grows again.
    m_count = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(m_spheres.size())));
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_count && m_visible[static_cast<std::size_t>(index)];
}

void CullingGroup::Evaluate() {
    if (!m_enabled) {
        return;
    }
    Camera* camera = m_camera.Get();
    bool cameraOn = camera && camera->IsActiveAndEnabled();
    std::vector<CullingGroupEvent> events;
    for (std::size_t i = 0; i < m_count; ++i) {
        bool now = cameraOn && camera->SeesSphere(m_spheres[i].position, m_spheres[i].radius);
        if (now == m_visible[i]) {
            continue;
        }
        events.push_back({static_cast<int>(i), now, static_cast<bool>(m_visible[i])});
        m_visible[i] = now;
    }
    // The callback may dispose of this group; it is kept as it was for the rest of the calls.
    auto callback = m_onStateChanged;
    if (callback) {
        for (const auto& e : events) {
            callback(e);
        }
    }
}

}  // namespace engine
