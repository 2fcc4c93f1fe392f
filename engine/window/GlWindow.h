#pragma once
// One SDL window with an OpenGL 3.3 core context current on it. On SDL's offscreen driver the window is a
// surface nobody sees; the picture is read back from what is drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/window/VideoSession.h"

struct SDL_Window;

namespace engine::window {

struct GlWindowOptions {
    VideoKind kind = VideoKind::OnScreen;
    std::string title = "Fireteam";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

class GlWindow {
public:
    // Null with `error` naming what is missing: the display, the window, or a GL 3.3 core context.
    static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    VideoKind Kind() const { return m_kind; }
    bool OnScreen() const { return m_kind == VideoKind::OnScreen; }
    // The drawable size in pixels.
    int Width() const;
    int Height() const;
    void Resize(int width, int height);
    void SetFullscreen(bool on);
    // 0: no wait for the vertical blank; otherwise one.
    void SetSwapInterval(int interval);
    void SetRelativeMouse(bool on);
    void Swap();
    // The GL driver's name and version, for logs.
    const std::string& Description() const { return m_description; }
    std::uint32_t Id() const;

private:
    GlWindow() = default;

    VideoKind m_kind = VideoKind::OnScreen;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_swapInterval = -1;
    bool m_fullscreen = false;
    bool m_relative = false;
    std::string m_description;
};

}  // namespace engine::window
