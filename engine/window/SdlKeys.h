#pragma once
// The engine's key for an SDL key; KeyCode::None for a key the engine does not name.
#include "engine/input/KeyCode.h"

namespace engine::window {

KeyCode KeyCodeOfSdl(int sdlKeycode);

}  // namespace engine::window
