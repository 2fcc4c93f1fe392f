/*
 * Opens an SDL window with a GL context and wraps its size, fullscreen, swap and mouse state. Open
 * starts the video driver, sets the context attributes, creates the window and then the context;
 * each step needs the one before, and a failure returns null with the reason in error. The setters
 * remember the last state so that repeated requests cost no SDL call.
 */
#include "engine/window/GlWindow.h"

#include <SDL.h>

#include <fmt/format.h>

#include "engine/window/Gl.h"

namespace engine::window {

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options, std::string& error) {
    if (!StartVideo(options.kind, error)) {
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.kind == VideoKind::OnScreen) {
        flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    } else {
        flags |= SDL_WINDOW_HIDDEN;
    }
    // From here on an early return runs the destructor, which skips whichever handles are still
    // null.
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->m_kind = options.kind;
    window->m_fullscreen = options.fullscreen && options.kind == VideoKind::OnScreen;
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (!window->m_window) {
        error = fmt::format("cannot open a {}x{} window: {}", options.width, options.height, SDL_GetError());
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) {
        error = fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->m_description = fmt::format("{} on {}", version ? version : "?", renderer ? renderer : "?");
    // m_swapInterval starts at -1, so this first 0 counts as a change and reaches SDL instead of
    // leaving the driver's default.
    window->SetSwapInterval(0);
    return window;
}

// Relative mouse mode is global to SDL, so it is switched off here, and the context goes before
// the window it was made for.
GlWindow::~GlWindow() {
    if (m_relative) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
}

// On a high-density display the drawable can have more pixels than the window size passed to
// Resize.
int GlWindow::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int GlWindow::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

void GlWindow::Resize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
}

void GlWindow::SetFullscreen(bool on) {
    if (!OnScreen() || on == m_fullscreen) {
        return;
    }
    m_fullscreen = on;
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GlWindow::SetSwapInterval(int interval) {
    // Any positive interval becomes 1 and the rest 0, so a negative one does not ask for adaptive
    // sync.
    interval = interval > 0 ? 1 : 0;
    if (interval != m_swapInterval) {
        m_swapInterval = interval;
        SDL_GL_SetSwapInterval(interval);
    }
}

void GlWindow::SetRelativeMouse(bool on) {
    if (!OnScreen() || on == m_relative) {
        return;
    }
    m_relative = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(m_window);
}

std::uint32_t GlWindow::Id() const {
    return SDL_GetWindowID(m_window);
}

}  // namespace engine::window
