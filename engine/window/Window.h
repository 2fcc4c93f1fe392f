#pragma once
// Gives a world a window: its frames drawn (WindowRenderer, Render phase) and, on a screen, the player's keys and
// mouse as its input (WindowInput, with the key table "KeyBindings"). The screen's resolution becomes the
// window's. On SDL's offscreen driver nothing is shown and nothing is typed: the frames are there to be captured.
//
//     std::string error;
//     if (!engine::window::Attach(world, {.kind = engine::window::VideoKind::Offscreen}, error)) { ... }
//     ...
//     engine::ScreenCapture::CaptureScreenshot("match.png");
#include <string>

#include "engine/window/VideoSession.h"

namespace engine {
class World;
}

namespace engine::window {

class WindowRenderer;

struct WindowOptions {
    VideoKind kind = VideoKind::OnScreen;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Fireteam";
};

// The world's renderer; null with `error` naming what is missing (display, window, GL 3.3, font, key table).
WindowRenderer* Attach(World& world, const WindowOptions& options, std::string& error);

}  // namespace engine::window
