#pragma once
// The image effects that are on for a camera, each drawn as one full-screen pass over the camera's part of the
// picture, in a fixed order: colour grading (its intensity), night vision, heat vision, bloom (a simple glow
// around bright parts), scan, glitch, vignette.
#include "engine/render/Rect.h"
#include "engine/window/FrameStats.h"
#include "engine/window/GlProgram.h"

namespace engine {
class GameObject;
}

namespace engine::window {

class EffectPass {
public:
    EffectPass();
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    // Over `viewport` of the bound target; `time`: seconds, for the moving effects.
    void Apply(const GameObject& camera, const Rect& viewport, float time, FrameStats& stats);

private:
    enum class Mode { Grading, NightVision, HeatVision, Bloom, Scan, Glitch, Vignette };
    void Pass(Mode mode, const Rect& viewport, FrameStats& stats);

    GlProgram m_program;
    unsigned m_vao = 0, m_copy = 0;
    int m_copyWidth = 0, m_copyHeight = 0;
};

}  // namespace engine::window
