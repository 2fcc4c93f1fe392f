/*
 * Applies a camera's enabled screen effects to the picture already in the bound framebuffer, one
 * full-viewport draw per effect. Apply chooses the effects and sets their uniforms; Pass copies
 * the current picture into a texture and draws it back through the shader. Each effect therefore
 * works on the result of the one before, and the order in Apply is part of the look. One program
 * serves all effects, with uMode choosing the branch.
 */
#include "engine/window/EffectPass.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/CameraEffects.h"
#include "engine/window/Gl.h"

namespace engine::window {

namespace {

// A triangle over the whole viewport, made from the vertex index alone.
const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The numbers compared with uMode must stay in step with the values of Mode, which Pass sends as
// an integer. uAmount means something different in each branch: a blend weight for grading and
// heat, a gain for night vision, a strength for bloom, glitch and vignette. Bloom averages 25
// samples and counts only what exceeds 0.7 in each channel, so 0.9 contributes 0.2. In the
// vignette, the factor 1.4142 scales the distance from the centre to 1 at the corners.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform int uMode;
uniform float uAmount;
uniform vec4 uTint;
uniform float uTime;
uniform float uSpeed;
uniform float uRange;
out vec4 fragColor;
float Hash(float n) { return fract(sin(n) * 43758.5453); }
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uMode == 0) {
        vec3 graded = (c - 0.5) * 1.15 + 0.5;
        graded = mix(vec3(Luma(graded)), graded, 1.25) * vec3(1.04, 1.0, 0.96);
        c = mix(c, clamp(graded, 0.0, 1.0), uAmount);
    } else if (uMode == 1) {
        float grain = Hash(dot(floor(vUv / uTexel), vec2(12.9898, 78.233)) + uTime) * 0.08;
        c = uTint.rgb * (Luma(c) * uAmount + grain);
    } else if (uMode == 2) {
        float l = Luma(c);
        vec3 heat = l < 0.33 ? mix(vec3(0.0, 0.0, 0.3), vec3(0.6, 0.0, 0.7), l / 0.33)
                  : l < 0.66 ? mix(vec3(0.6, 0.0, 0.7), vec3(1.0, 0.3, 0.0), (l - 0.33) / 0.33)
                             : mix(vec3(1.0, 0.3, 0.0), vec3(1.0, 1.0, 0.6), (l - 0.66) / 0.34);
        c = mix(c, heat, uAmount);
    } else if (uMode == 3) {
        vec3 glow = vec3(0.0);
        for (int x = -2; x <= 2; ++x) {
            for (int y = -2; y <= 2; ++y) {
                vec3 s = texture(uScene, vUv + vec2(x, y) * uTexel * 3.0).rgb;
                glow += max(s - 0.7, 0.0);
            }
        }
        c += glow / 25.0 * uAmount * 2.0;
    } else if (uMode == 4) {
        float band = fract(uTime * uSpeed / max(uRange, 1e-3));
        float d = abs(vUv.y - (1.0 - band));
        c += vec3(0.2, 0.8, 1.0) * smoothstep(0.04, 0.0, d) * 0.6;
    } else if (uMode == 5) {
        float row = floor(vUv.y * 48.0);
        float shift = (Hash(row + floor(uTime * 12.0)) - 0.5) * step(0.8, Hash(row * 1.7 + floor(uTime * 8.0)));
        vec2 uv = vUv + vec2(shift * 0.08 * uAmount, 0.0);
        float split = 0.006 * uAmount;
        c = vec3(texture(uScene, uv + vec2(split, 0.0)).r, texture(uScene, uv).g, texture(uScene, uv - vec2(split, 0.0)).b);
    } else if (uMode == 6) {
        c *= 1.0 - uAmount * smoothstep(0.35, 0.9, length(vUv - 0.5) * 1.4142);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// The camera's effect of this type, or null when it is absent or disabled, so callers need a
// single test.
template <class T>
const T* On(const GameObject& object) {
    const T* effect = object.GetComponent<T>();
    return effect && effect->Enabled() ? effect : nullptr;
}

}  // namespace

// Needs a current GL context, as does the destructor. The texture gets its storage only in Pass,
// when the size is known.
EffectPass::EffectPass() : m_program(kVertex, kFragment) {
    glGenVertexArrays(1, &m_vao);
    glGenTextures(1, &m_copy);
}

EffectPass::~EffectPass() {
    glDeleteTextures(1, &m_copy);
    glDeleteVertexArrays(1, &m_vao);
}

void EffectPass::Apply(const GameObject& camera, const Rect& viewport, float time, FrameStats& stats) {
    // Also protects the divisions by width and height in Pass: a side of at least 1 still rounds
    // to at least 1.
    if (viewport.width < 1 || viewport.height < 1) {
        return;
    }
    // Pass doesn't bind the program itself, so this binding holds for all the passes below.
    m_program.Use();
    m_program.Set("uTime", time);
    if (const auto* grading = On<ColorGrading>(camera); grading && grading->Intensity() > 0) {
        m_program.Set("uAmount", grading->Intensity());
        Pass(Mode::Grading, viewport, stats);
    }
    // Not skipped at a gain of 0: the shader replaces the colours with tinted brightness plus
    // grain, so the picture changes even then.
    if (const auto* night = On<NightVision>(camera)) {
        m_program.Set("uAmount", night->Gain());
        m_program.Set("uTint", night->Tint());
        Pass(Mode::NightVision, viewport, stats);
    }
    if (const auto* heat = On<HeatVision>(camera); heat && heat->Intensity() > 0) {
        m_program.Set("uAmount", heat->Intensity());
        Pass(Mode::HeatVision, viewport, stats);
    }
    // Fetched once but used twice, because bloom comes before the scan and glitch passes and the
    // vignette after them.
    const auto* post = On<PostProcessor>(camera);
    if (post && post->Bloom() && post->BloomIntensity() > 0) {
        m_program.Set("uAmount", post->BloomIntensity());
        Pass(Mode::Bloom, viewport, stats);
    }
    if (const auto* scan = On<ScanEffect>(camera)) {
        m_program.Set("uSpeed", scan->Speed());
        m_program.Set("uRange", scan->Range());
        Pass(Mode::Scan, viewport, stats);
    }
    if (const auto* glitch = On<GlitchEffect>(camera); glitch && glitch->Intensity() > 0) {
        m_program.Set("uAmount", glitch->Intensity());
        Pass(Mode::Glitch, viewport, stats);
    }
    // Last, so the darkened edges also cover what the scan and glitch passes added.
    if (post && post->Vignette() && post->VignetteIntensity() > 0) {
        m_program.Set("uAmount", post->VignetteIntensity());
        Pass(Mode::Vignette, viewport, stats);
    }
}

void EffectPass::Pass(Mode mode, const Rect& viewport, FrameStats& stats) {
    // Rounded to whole pixels, and the same four numbers serve the copy and the draw, so the
    // result lands exactly on the area it was read from.
    const auto x = static_cast<GLint>(std::lround(viewport.x)), y = static_cast<GLint>(std::lround(viewport.y));
    const auto w = static_cast<GLsizei>(std::lround(viewport.width));
    const auto h = static_cast<GLsizei>(std::lround(viewport.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_copy);
    // Storage is made again only when the size changes; passes of the same size reuse it. Clamping
    // to the edge matters because bloom and glitch sample beyond the picture's border.
    if (w != m_copyWidth || h != m_copyHeight) {
        m_copyWidth = w;
        m_copyHeight = h;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The picture so far, as the pass's input.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, w, h);
    // A shader must not sample the image it is drawing into, so the pass reads the copy, bound to
    // texture unit 0 above.
    m_program.Set("uScene", 0);
    m_program.Set("uMode", static_cast<int>(mode));
    // The size of one pixel in texture coordinates: 800 by 600 gives 0.00125 and about 0.00167.
    m_program.Set("uTexel", Vector2(1.f / static_cast<float>(w), 1.f / static_cast<float>(h)));
    glViewport(x, y, w, h);
    // The triangle must replace every pixel, whatever depth or blending was used before. Neither
    // state nor the viewport is restored here, so later drawing has to set what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The core profile requires a bound vertex array even though the vertices come from
    // gl_VertexID and no buffer is read.
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

}  // namespace engine::window
