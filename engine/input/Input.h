#pragma once
// The input of World::Current(), read the way game code reads it. See InputSystem.h for how devices feed it.
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"

namespace engine::Input {

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool AnyKey();
bool AnyKeyDown();
int TouchCount();
// Touch `index` of this frame; a default touch for an index out of range.
Touch GetTouch(int index);
const std::vector<Touch>& Touches();
Vector2 MousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
const std::string& InputString();
float GetAxis(std::string_view axis);
float GetAxisRaw(std::string_view axis);

}  // namespace engine::Input

namespace engine::Cursor {

CursorLockMode LockState();
void SetLockState(CursorLockMode mode);
bool Visible();
void SetVisible(bool visible);

}  // namespace engine::Cursor
