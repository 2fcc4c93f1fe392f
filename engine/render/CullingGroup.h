#pragma once
// A set of bounding spheres tested against one camera once a frame (Render phase); a callback hears each
// sphere whose visibility changed. Spheres start invisible. Made in a world (World::Current() by default) and
// checked until Dispose or destruction; it may outlive its world, which then simply stops checking it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class World;
struct CullingRegistry;

struct BoundingSphere {
    Vector3 position;
    float radius = 0;
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    bool HasBecomeVisible() const { return isVisible && !wasVisible; }
    bool HasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup {
public:
    CullingGroup();
    explicit CullingGroup(World& world);
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    void Dispose();
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    Camera* TargetCamera() const { return m_camera.Get(); }
    void SetTargetCamera(Camera* camera) { m_camera = camera; }
    // The spheres are copied; only the first `count` are tested (all of them by default).
    void SetBoundingSpheres(std::vector<BoundingSphere> spheres);
    void SetBoundingSphereCount(int count);
    void SetOnStateChanged(std::function<void(const CullingGroupEvent&)> callback) {
        m_onStateChanged = std::move(callback);
    }
    bool IsVisible(int index) const;

    // Tests every sphere against the camera (no camera, or a disabled one, sees nothing) and reports changes.
    void Evaluate();

private:
    std::weak_ptr<CullingRegistry> m_registry;
    Ref<Camera> m_camera;
    std::vector<BoundingSphere> m_spheres;
    std::vector<bool> m_visible;
    std::size_t m_count = 0;
    bool m_enabled = true;
    std::function<void(const CullingGroupEvent&)> m_onStateChanged;
};

}  // namespace engine
