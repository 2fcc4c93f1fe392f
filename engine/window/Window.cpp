/*
 * Assembles a world's window in steps that can each fail: the options are checked, the key table
 * is loaded, the window is opened, then the renderer and the input are added as facilities. The
 * window is held by shared pointer, so the facilities share it, and it closes by itself if a step
 * fails before anyone keeps it.
 */
#include "engine/window/Window.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/files/AssetStore.h"
#include "engine/render/DisplaySettings.h"
#include "engine/window/WindowInput.h"
#include "engine/window/WindowRenderer.h"

namespace engine::window {

WindowRenderer* Attach(World& world, const WindowOptions& options, std::string& error) {
    if (world.GetFacility<WindowRenderer>()) {
        error = "this world has a window already";
        return nullptr;
    }
    DisplaySettings& display = world.Static<DisplaySettings>();
    // Both limits are allowed: a side of 1 or of kMaxSide passes, 0 does not.
    if (options.width < 1 || options.height < 1 || options.width > DisplaySettings::kMaxSide ||
        options.height > DisplaySettings::kMaxSide) {
        error = "a window is 1 to " + std::to_string(DisplaySettings::kMaxSide) + " pixels wide and high";
        return nullptr;
    }
    // Stays null offscreen, which later means that no WindowInput is added. On a screen it is
    // loaded before the window opens, so a missing table shows no window.
    std::shared_ptr<const KeyTable> keys;
    if (options.kind == VideoKind::OnScreen) {
        World::Scope scope(world);
        keys = world.Static<AssetStore>().Load<KeyTable>("KeyBindings");
        if (!keys) {
            error = "no key table (assets/KeyBindings.json): see the world's log";
            return nullptr;
        }
    }
    GlWindowOptions glOptions;
    glOptions.kind = options.kind;
    glOptions.title = options.title;
    glOptions.width = options.width;
    glOptions.height = options.height;
    glOptions.fullscreen = options.fullscreen;
    std::shared_ptr<GlWindow> window = GlWindow::Open(glOptions, error);
    if (!window) {
        return nullptr;
    }
    // Takes the size the window really has, which may differ from the one requested.
    display.SetResolution(window->Width(), window->Height(),
                          options.fullscreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
    WindowRenderer* renderer = nullptr;
    // The renderer's constructor reports failure by throwing; here that becomes the null and
    // `error` that callers expect.
    try {
        renderer = &world.AddFacility<WindowRenderer>(world, window);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (keys) {
        world.AddFacility<WindowInput>(world, window, keys);
    }
    world.Log().Info("Window: " + std::to_string(window->Width()) + "x" + std::to_string(window->Height()) + ", " +
                     window->Description());
    return renderer;
}

}  // namespace engine::window
