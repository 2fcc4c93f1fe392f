/*
 * Starts SDL's video subsystem on a named driver and remembers the kind for the rest of the
 * process. StartVideo picks the candidates and TryDriver brings one up completely or undoes it, so
 * that a failed X11 attempt leaves the way open for Wayland.
 */
#include "engine/window/VideoSession.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include <fmt/format.h>

namespace engine::window {

namespace {

// Empty until a start succeeds, so a failed one may be tried again, with either kind.
std::optional<VideoKind> g_started;

bool TryDriver(const char* driver, std::string& error) {
    // The hint has to be set before the subsystem starts, as the driver is chosen then.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    // An environment variable for the driver outranks this hint, so SDL can succeed with another
    // driver than the one asked for.
    if (current == nullptr || std::string(current) != driver) {
        error = fmt::format("SDL started the {} driver instead", current ? current : "no");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        // The message is built before the subsystem is shut down, while SDL's error still belongs
        // to the failed load.
        error = fmt::format("no OpenGL library for the {} driver: {}", driver, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

}  // namespace

bool StartVideo(VideoKind kind, std::string& error) {
    if (g_started) {
        if (*g_started == kind) {
            return true;
        }
        error = kind == VideoKind::OnScreen ? "video already runs offscreen in this process"
                                            : "video already runs on a display in this process";
        return false;
    }
    if (kind == VideoKind::Offscreen) {
        std::string why;
        if (!TryDriver("offscreen", why)) {
            error = "no offscreen rendering (SDL's offscreen driver with EGL): " + why;
            return false;
        }
    } else {
        // Only a display the environment names; X11 first, as SDL itself prefers it.
        auto named = [](const char* variable) {
            const char* value = std::getenv(variable);
            return value != nullptr && *value != '\0';
        };
        const bool x11 = named("DISPLAY");
        const bool wayland = named("WAYLAND_DISPLAY");
        if (!x11 && !wayland) {
            error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        std::string x11Error = "DISPLAY not set", waylandError = "WAYLAND_DISPLAY not set";
        // Wayland is tried only if X11 is not named or fails. A driver that was not tried keeps
        // its "not set" text in the error.
        if (!(x11 && TryDriver("x11", x11Error)) && !(wayland && TryDriver("wayland", waylandError))) {
            error = fmt::format("no usable display (x11: {}; wayland: {})", x11Error, waylandError);
            return false;
        }
    }
    g_started = kind;
    return true;
}

}  // namespace engine::window
