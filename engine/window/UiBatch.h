#pragma once
// Flat triangles in screen pixels (lower-left origin), textured and tinted, drawn in the order they come and
// gathered into as few draw calls as the changes of texture and clip allow. A texture is either a colour picture
// (render targets, the white of plain shapes) or a font's coverage.
#include <optional>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/tools/Color.h"
#include "engine/window/FrameStats.h"
#include "engine/window/GlProgram.h"

namespace engine::window {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Starts a picture of this size, nothing clipped; its draw calls count in `stats`.
    void Begin(int width, int height, FrameStats& stats);
    // Pixels outside the clip are not drawn; none: the whole picture.
    void SetClip(std::optional<Rect> clip);
    // A texture for what follows; 0 is plain white.
    void SetTexture(unsigned texture, bool coverage);
    // Corners counter-clockwise from the lower left.
    void Quad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color);
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    void End();

private:
    void Flush();

    GlProgram m_program;
    unsigned m_vao = 0, m_vbo = 0, m_white = 0;
    int m_width = 1, m_height = 1;
    std::vector<UiVertex> m_vertices;
    // State of what is gathered, and what comes next.
    unsigned m_texture = 0;
    bool m_coverage = false;
    std::optional<Rect> m_clip;
    unsigned m_nextTexture = 0;
    bool m_nextCoverage = false;
    std::optional<Rect> m_nextClip;
    FrameStats* m_stats = nullptr;
};

}  // namespace engine::window
