#pragma once
// SDL's video for the whole process, started once with the kind of driver asked for:
// - OnScreen: a real display, X11 or Wayland only. SDL would otherwise fall back silently to its offscreen or
//   dummy driver when no display is reachable, and a window nobody sees would "work".
// - Offscreen: SDL's offscreen driver (EGL, Mesa's software rasteriser: no display, no X server).
// It stays up, with its GL library loaded, until the process ends: taking the GL driver down and up again per
// window would gain nothing, and the driver unloaded before exit would hide what it still holds from the leak
// checker of the sanitizer build.
#include <string>

namespace engine::window {

enum class VideoKind { OnScreen, Offscreen };

// True once video runs on a driver of that kind; false with `error` naming what is missing (no display, or
// video already started here on the other kind).
bool StartVideo(VideoKind kind, std::string& error);

}  // namespace engine::window
