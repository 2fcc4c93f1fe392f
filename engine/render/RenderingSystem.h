#pragma once
// The rendering side of one world: its enabled cameras, its renderers and culling groups. Once a frame (Render
// phase) it works out which renderers a camera sees and tests the culling groups. Added on first use.
#include <memory>
#include <vector>

#include "engine/core/Facility.h"
#include "engine/core/RefList.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class CullingGroup;
class Renderer;
class World;

// The culling groups of a world; shared with the groups so that either may go first.
struct CullingRegistry {
    std::vector<CullingGroup*> groups;
};

class RenderingSystem final : public Facility {
public:
    explicit RenderingSystem(World& world);
    static RenderingSystem& Of(World& world);

    PhaseMask Phases() const override { return {FramePhase::Render}; }
    void OnPhase(FramePhase phase) override;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // Enabled cameras, in the order they were enabled.
    std::vector<Camera*> Cameras() const;
    Camera* MainCamera() const;

    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    // A sphere on `layer` that some enabled camera sees.
    bool AnyCameraSees(Vector3 center, float radius, int layer) const;
    // Renderer visibility and culling groups, as the Render phase does them.
    void UpdateVisibility();

    const std::shared_ptr<CullingRegistry>& Culling() const { return m_culling; }

private:
    World& m_world;
    RefList<Camera> m_cameras;
    RefList<Renderer> m_renderers;
    std::shared_ptr<CullingRegistry> m_culling = std::make_shared<CullingRegistry>();
};

}  // namespace engine
