/*
 * Each frame is drawn into an offscreen target of the display's size and only then copied to the
 * window, so a capture can read the same picture afterwards. OnPhase applies the settings, gathers
 * the world once, lets each camera draw and apply its effects into the screen or a target kept for
 * its render texture, and lays the canvases over the screen last. The canvases find those targets
 * through TextureOf, so a texture filled by a camera can be shown in the same frame.
 */
#include "engine/window/WindowRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DisplaySettings.h"
#include "engine/window/Gl.h"

namespace engine::window {

WindowRenderer::WindowRenderer(World& world, std::shared_ptr<GlWindow> window)
    : m_world(world),
      m_window(std::move(window)),
      m_screen(world.Static<DisplaySettings>().Width(), world.Static<DisplaySettings>().Height()),
      m_canvas(m_fonts, [this](const RenderTexture* texture) { return TextureOf(texture); }) {
    // The source captures this object, so the destructor has to take it back before the object
    // goes.
    m_world.Static<DisplaySettings>().SetFrameSource([this] { return LastFrame(); });
}

WindowRenderer::~WindowRenderer() {
    m_world.Static<DisplaySettings>().SetFrameSource(nullptr);
}

std::optional<PixelImage> WindowRenderer::LastFrame() const {
    if (m_frames == 0) {
        return std::nullopt;
    }
    return m_screen.Read();
}

void WindowRenderer::ApplySettings() {
    const DisplaySettings& display = m_world.Static<DisplaySettings>();
    if (m_window->OnScreen()) {
        m_window->SetFullscreen(display.Mode() != FullScreenMode::Windowed);
        // A size the game set; one the window reported is already the window's.
        if (display.Width() != m_appliedWidth || display.Height() != m_appliedHeight) {
            if (display.Width() != m_window->Width() || display.Height() != m_window->Height()) {
                m_window->Resize(display.Width(), display.Height());
            }
        }
    }
    m_appliedWidth = display.Width();
    m_appliedHeight = display.Height();
    m_screen.Resize(display.Width(), display.Height());
    m_window->SetSwapInterval(display.VSyncCount());
    if (display.QualityLevel() != m_quality || display.LodBias() != m_lodBias) {
        m_quality = display.QualityLevel();
        m_lodBias = display.LodBias();
        WorldPassQuality quality;
        // Level 2 with bias 1 gives 16 segments and 4 point lights; level 5 with bias 2 gives 56,
        // cut to 48. The remembered values start at -1, so an ordinary first setting is seen as a
        // change.
        quality.sphereSegments =
            std::clamp(static_cast<int>(std::lround((8.f + 4.f * static_cast<float>(m_quality)) * m_lodBias)), 6, 48);
        quality.maxPointLights = 2 * m_quality;
        m_worldPass.SetQuality(quality);
    }
}

RenderTarget& WindowRenderer::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
    auto& entry = m_targets[texture.get()];
    // The key is a bare address, which a new texture may get after an old one is freed. The weak
    // pointer tells the two apart, and an expired entry gets a fresh target.
    if (!entry.second || entry.first.expired()) {
        entry.first = texture;
        entry.second = std::make_unique<RenderTarget>(texture->Width(), texture->Height());
    }
    entry.second->Resize(texture->Width(), texture->Height());
    return *entry.second;
}

unsigned WindowRenderer::TextureOf(const RenderTexture* texture) const {
    auto it = m_targets.find(texture);
    // Zero, GL's name for no texture, stands for one that no camera has drawn into or that is
    // gone.
    return it == m_targets.end() || it->second.first.expired() ? 0 : it->second.second->Texture();
}

void WindowRenderer::OnPhase(FramePhase) {
    const auto start = std::chrono::steady_clock::now();
    ApplySettings();
    m_stats = {};
    const WorldContents contents = WorldContents::Gather(m_world);
    const float time = static_cast<float>(m_world.Clock().UnscaledTime());
    m_screen.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (Camera* camera : Camera::AllCameras()) {
        RenderTarget& target = camera->TargetTexture() ? TargetFor(camera->TargetTexture()) : m_screen;
        target.Bind();
        const Rect viewport = camera->PixelRect();
        m_worldPass.Draw(*camera, contents, viewport, m_stats);
        m_effects.Apply(camera->GetGameObject(), viewport, time, m_stats);
    }
    // The last camera may have left its render texture's target bound.
    m_screen.Bind();
    m_canvas.Draw(m_world, m_screen.Width(), m_screen.Height(), m_stats);
    if (m_window->OnScreen()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The sizes can differ, and then the picture is stretched with linear filtering.
        glBlitFramebuffer(0, 0, m_screen.Width(), m_screen.Height(), 0, 0, m_window->Width(), m_window->Height(),
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        m_window->Swap();
    } else {
        glFinish();  // the frame is done when the phase ends, as a swap would see to on a screen
    }
    m_stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++m_frames;
}

}  // namespace engine::window
