#pragma once
// Draws a world's frame in its Render phase (after the rendering system has worked out visibility): every
// enabled camera by depth into the screen or its render texture, with its image effects, then the canvases.
// The picture is kept in a frame of the screen's size, which the window shows and DisplaySettings hands to
// screen capture. The display settings take effect here: the resolution (the window follows it), full screen,
// vertical sync, and the quality level with the level-of-detail bias (how round curved shapes are drawn and how
// many point lights shade them).
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Facility.h"
#include "engine/render/PixelImage.h"
#include "engine/window/CanvasPass.h"
#include "engine/window/EffectPass.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/GlWindow.h"
#include "engine/window/RenderTarget.h"
#include "engine/window/WorldPass.h"

namespace engine {
class RenderTexture;
class World;
}  // namespace engine

namespace engine::window {

class WindowRenderer final : public Facility {
public:
    WindowRenderer(World& world, std::shared_ptr<GlWindow> window);
    ~WindowRenderer() override;

    PhaseMask Phases() const override { return {FramePhase::Render}; }
    int Order() const override { return 100; }
    void OnPhase(FramePhase phase) override;

    // The last frame's cost; none drawn yet: zeros.
    const FrameStats& LastFrameStats() const { return m_stats; }
    // The last picture; none before the first frame.
    std::optional<PixelImage> LastFrame() const;
    int FramesDrawn() const { return m_frames; }

private:
    void ApplySettings();
    RenderTarget& TargetFor(const std::shared_ptr<RenderTexture>& texture);
    unsigned TextureOf(const RenderTexture* texture) const;

    World& m_world;
    std::shared_ptr<GlWindow> m_window;
    RenderTarget m_screen;
    FontAtlas m_fonts;
    WorldPass m_worldPass;
    EffectPass m_effects;
    CanvasPass m_canvas;
    std::map<const RenderTexture*, std::pair<std::weak_ptr<RenderTexture>, std::unique_ptr<RenderTarget>>> m_targets;
    int m_appliedWidth = 0, m_appliedHeight = 0;
    int m_quality = -1;
    float m_lodBias = -1;
    FrameStats m_stats;
    int m_frames = 0;
};

}  // namespace engine::window
