/*
 * Empties SDL's event queue once per call and passes what it finds to the world. Key events go two
 * ways, to InputSystem as plain keys and to m_fingers as presses; typed text goes only to the
 * first and the mouse only to the second. Closing and resizing act on the world and its display
 * settings. When the queue is empty, m_fingers is ticked.
 */
#include "engine/window/WindowInput.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DisplaySettings.h"
#include "engine/window/SdlKeys.h"

namespace engine::window {

WindowInput::WindowInput(World& world, std::shared_ptr<GlWindow> window, std::shared_ptr<const KeyTable> table)
    : m_world(world), m_window(std::move(window)), m_fingers(world, std::move(table)) {}

void WindowInput::OnPhase(FramePhase) {
    InputSystem& input = InputSystem::Of(m_world);
    // Asked before the events are read, so a change they bring about reaches the mouse mode at the
    // next call.
    m_window->SetRelativeMouse(m_fingers.FollowCursor());
    const float height = static_cast<float>(m_window->Height());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_world.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                // Only the size is replaced; the display mode is passed back as it was.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    DisplaySettings& display = m_world.Static<DisplaySettings>();
                    display.SetResolution(m_window->Width(), m_window->Height(), display.Mode());
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    m_world.RequestQuit();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const KeyCode key = KeyCodeOfSdl(e.key.keysym.sym);
                // Repeats from a held key are dropped, so holding it counts as one press until its
                // release. Keys the engine does not name stop here too.
                if (e.key.repeat || key == KeyCode::None) {
                    break;
                }
                const bool down = e.type == SDL_KEYDOWN;
                if (down) {
                    input.FeedKeyDown(key);
                } else {
                    input.FeedKeyUp(key);
                }
                m_fingers.Press(KeyInput::Key(key), down);
                break;
            }
            case SDL_TEXTINPUT:
                // Text comes separately from key presses, because layouts and input methods decide
                // which characters a key makes.
                input.FeedText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                // SDL counts y downwards from the top and the engine upwards from the bottom: in a
                // window 720 high, y = 20 becomes 700, and a move of 5 down becomes -5.
                m_fingers.MouseMotion({static_cast<float>(e.motion.x), height - static_cast<float>(e.motion.y)},
                                      {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL numbers the middle button before the right one, so the buttons are mapped by
                // name; further buttons give -1 and are ignored.
                const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
                if (button >= 0) {
                    // The position is passed on before the press, so that the click counts where
                    // it happened; the zero movement keeps it from being taken as motion.
                    m_fingers.MouseMotion({static_cast<float>(e.button.x), height - static_cast<float>(e.button.y)},
                                          Vector2::zero);
                    m_fingers.Press(KeyInput::Mouse(button), e.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            }
            default:
                break;
        }
    }
    // Runs after the loop so that it sees all of this call's presses, and on unscaled time, which
    // does not follow the game's time scale.
    m_fingers.Tick(m_world.Clock().UnscaledTime());
}

}  // namespace engine::window
