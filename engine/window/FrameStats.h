#pragma once
// What drawing one frame cost the GL: draw calls, counted by every pass.
namespace engine::window {

struct FrameStats {
    int drawCalls = 0;
};

}  // namespace engine::window
