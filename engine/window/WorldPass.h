#pragma once
// Draws the world as one camera sees it into the bound render target: its clear, its projection, the shapes on
// the layers its culling mask takes within its per-layer cull distances, shaded by the lights, then the
// particle clouds as point sprites.
#include <map>
#include <memory>

#include "engine/render/Rect.h"
#include "engine/window/FrameStats.h"
#include "engine/window/GlMesh.h"
#include "engine/window/GlProgram.h"
#include "engine/window/WorldContents.h"

namespace engine {
class Camera;
}

namespace engine::window {

struct WorldPassQuality {
    int sphereSegments = 16;
    int maxPointLights = 8;
};

class WorldPass {
public:
    WorldPass();
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    void SetQuality(const WorldPassQuality& quality);
    // `viewport`: the camera's pixels in the target.
    void Draw(const Camera& camera, const WorldContents& contents, const Rect& viewport, FrameStats& stats);

private:
    void DrawSolids(const Camera& camera, const WorldContents& contents, const Matrix4x4& viewProjection,
                    FrameStats& stats);
    void DrawParticles(const Camera& camera, const WorldContents& contents, const Matrix4x4& viewProjection,
                       const Rect& viewport, FrameStats& stats);
    const GlMesh& MeshOf(const SolidShape& shape);

    WorldPassQuality m_quality;
    GlProgram m_solid;
    GlProgram m_points;
    std::unique_ptr<GlMesh> m_box, m_sphere, m_cylinder;
    std::map<const TriangleMesh*, std::pair<std::weak_ptr<const TriangleMesh>, std::unique_ptr<GlMesh>>> m_meshes;
    unsigned m_pointVao = 0, m_pointVbo = 0;
};

}  // namespace engine::window
