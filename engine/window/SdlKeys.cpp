/*
 * Translates SDL keycodes into the engine's keys: letters, digits and F1 to F12 by their offset
 * inside a run, the others one by one through a switch. A key that matches nothing becomes
 * KeyCode::None, which WindowInput drops.
 */
#include "engine/window/SdlKeys.h"

#include <SDL_keycode.h>

namespace engine::window {

KeyCode KeyCodeOfSdl(int sdl) {
    // The offset carries over: SDLK_c lies 2 past SDLK_a, so it gives KeyCode::A + 2. This holds
    // only while KeyCode keeps its letters consecutive and in the same order; the digits and
    // function keys below lean on the same rule.
    if (sdl >= SDLK_a && sdl <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdl - SDLK_a));
    }
    if (sdl >= SDLK_0 && sdl <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdl - SDLK_0));
    }
    if (sdl >= SDLK_F1 && sdl <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdl - SDLK_F1));
    }
    switch (sdl) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine::window
