#pragma once
// What drawing one frame cost: the GL's draw calls, counted by every pass, and the time from the start of the
// frame's drawing until the GL has finished it.
namespace engine::window {

struct FrameStats {
    int drawCalls = 0;
    double seconds = 0;
};

}  // namespace engine::window
