#pragma once
// Whether the match holds the input: the cursor is hidden, or shown and confined to the window (the in-match
// menu frees it while it is open).
#include "engine/input/Input.h"

namespace game {

inline bool IsCursorCaptured() {
    return !engine::Cursor::Visible() || engine::Cursor::LockState() == engine::CursorLockMode::Confined;
}

}  // namespace game
