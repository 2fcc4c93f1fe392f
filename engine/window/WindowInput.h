#pragma once
// The window's events as a world's input, at the start of each frame (before the input system takes in the
// frame's events): keys and typed text as they are, the mouse and keys as fingers on the touch controls
// (ControlFingers), the window's size as the screen's resolution, and closing the window as a request to quit.
// The cursor is locked in play and free on menus, as the game sets the cursor state.
#include <memory>

#include "engine/core/Facility.h"
#include "engine/window/ControlFingers.h"
#include "engine/window/GlWindow.h"

namespace engine::window {

class WindowInput final : public Facility {
public:
    WindowInput(World& world, std::shared_ptr<GlWindow> window, std::shared_ptr<const KeyTable> table);

    PhaseMask Phases() const override { return {FramePhase::Input}; }
    int Order() const override { return -2000; }  // before the input system
    void OnPhase(FramePhase phase) override;

private:
    World& m_world;
    std::shared_ptr<GlWindow> m_window;
    ControlFingers m_fingers;
};

}  // namespace engine::window
