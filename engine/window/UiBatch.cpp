/*
 * Gathers triangles in one vertex list and sends them to OpenGL when the texture, its kind or the
 * clip changes. SetTexture and SetClip only note what comes next; Triangle compares that with what
 * the gathered vertices use and calls Flush before taking over the new state. Calls go between
 * Begin, which sets up blending and the shader, and End, which draws the remainder. Flush does not
 * set these again, so other GL code in between must leave the program and blending as they were.
 */
#include "engine/window/UiBatch.h"

#include <cmath>
#include <cstddef>

#include "engine/window/Gl.h"

namespace engine::window {

namespace {

// Maps pixels to clip space: x = 960 in a picture 1280 wide becomes 960 / 1280 * 2 - 1 = 0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// A coverage texture holds its value in red, which scales only the alpha; a colour texture
// multiplies all four channels.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Two missing clips are equal, and the rectangles are compared only when both exist.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

// Needs a current GL context. The buffer is bound before the attribute pointers are set, because
// each pointer records the buffer bound at that moment into the vertex array.
UiBatch::UiBatch() : m_program(kVertex, kFragment) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them this texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiBatch::~UiBatch() {
    glDeleteTextures(1, &m_white);
    glDeleteBuffers(1, &m_vbo);
    glDeleteVertexArrays(1, &m_vao);
}

// `stats` is kept by address and must live until End. Vertices left from an earlier picture are
// discarded.
void UiBatch::Begin(int width, int height, FrameStats& stats) {
    m_stats = &stats;
    m_width = width;
    m_height = height;
    m_vertices.clear();
    m_texture = m_nextTexture = 0;
    m_coverage = m_nextCoverage = false;
    m_clip.reset();
    m_nextClip.reset();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it builds up in the target: 0.5 over 0.5 gives 0.75, where
    // the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program.Use();
    m_program.Set("uSize", Vector2(static_cast<float>(width), static_cast<float>(height)));
    m_program.Set("uTexture", 0);
}

void UiBatch::SetClip(std::optional<Rect> clip) {
    m_nextClip = clip;
}

void UiBatch::SetTexture(unsigned texture, bool coverage) {
    m_nextTexture = texture;
    m_nextCoverage = coverage;
}

void UiBatch::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    // Changing the state back before a triangle arrives costs no draw call. For the first triangle
    // Flush finds nothing and returns.
    if (m_nextTexture != m_texture || m_nextCoverage != m_coverage || !SameClip(m_nextClip, m_clip)) {
        Flush();
        m_texture = m_nextTexture;
        m_coverage = m_nextCoverage;
        m_clip = m_nextClip;
    }
    m_vertices.insert(m_vertices.end(), {a, b, c});
}

void UiBatch::Quad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color) {
    const UiVertex v[4] = {{corners[0], uvs[0], color},
                           {corners[1], uvs[1], color},
                           {corners[2], uvs[2], color},
                           {corners[3], uvs[3], color}};
    // Both triangles share the diagonal from corner 0 to corner 2.
    Triangle(v[0], v[1], v[2]);
    Triangle(v[0], v[2], v[3]);
}

void UiBatch::Flush() {
    if (m_vertices.empty()) {
        return;
    }
    if (m_clip) {
        glEnable(GL_SCISSOR_TEST);
        // The clip is widened to whole pixels: x = 10.4 with width 20.2 covers 10 to 31. A
        // negative size would be a GL error that leaves the old scissor in force, hence the clamp
        // to 0.
        const auto x0 = static_cast<GLint>(std::floor(m_clip->x)), y0 = static_cast<GLint>(std::floor(m_clip->y));
        const auto x1 = static_cast<GLint>(std::ceil(m_clip->x + m_clip->width));
        const auto y1 = static_cast<GLint>(std::ceil(m_clip->y + m_clip->height));
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture ? m_texture : m_white);
    m_program.Set("uCoverage", m_coverage ? 1 : 0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Replaces the buffer's whole store, so its size follows the batch.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(UiVertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    ++m_stats->drawCalls;
    m_vertices.clear();
}

// The scissor is switched off only after the last draw, since it would also limit later clears.
// Depth test and face culling stay off for whoever draws next.
void UiBatch::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace engine::window
