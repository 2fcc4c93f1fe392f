#pragma once
// A mesh in GL buffers: positions at attribute 0, normals at attribute 1, drawn as indexed triangles.
#include "engine/window/ShapeMeshes.h"

namespace engine::window {

class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;

private:
    unsigned m_vao = 0, m_vbo = 0, m_ebo = 0;
    int m_count = 0;
};

}  // namespace engine::window
