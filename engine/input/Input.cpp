/*
 * Gives game code free functions for input and the cursor, each passed to the InputSystem of the
 * world that is current at the call. Nothing is stored here, so changing the current world changes
 * which input is read.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {

namespace {
InputSystem& Current() {
    return InputSystem::Of(World::Current());
}
}  // namespace

namespace Input {
bool GetKey(KeyCode key) {
    return Current().GetKey(key);
}
bool GetKeyDown(KeyCode key) {
    return Current().GetKeyDown(key);
}
bool GetKeyUp(KeyCode key) {
    return Current().GetKeyUp(key);
}
bool AnyKey() {
    return Current().AnyKey();
}
bool AnyKeyDown() {
    return Current().AnyKeyDown();
}
int TouchCount() {
    return static_cast<int>(Current().Touches().size());
}
Touch GetTouch(int index) {
    // The index is a place in the list, not a finger id. Places shift when an ended touch is
    // removed, so follow a finger across frames by its fingerId.
    const auto& touches = Current().Touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}
// Passes on a reference to the system's touches; copy what has to outlast the frame.
const std::vector<Touch>& Touches() {
    return Current().Touches();
}
Vector2 MousePosition() {
    return Current().MousePosition();
}
bool GetMouseButton(int button) {
    return Current().GetMouseButton(button);
}
bool GetMouseButtonDown(int button) {
    return Current().GetMouseButtonDown(button);
}
bool GetMouseButtonUp(int button) {
    return Current().GetMouseButtonUp(button);
}
const std::string& InputString() {
    return Current().InputString();
}
float GetAxis(std::string_view axis) {
    return Current().GetAxis(axis);
}
float GetAxisRaw(std::string_view axis) {
    return Current().GetAxisRaw(axis);
}
}  // namespace Input

namespace Cursor {
CursorLockMode LockState() {
    return Current().CursorLock();
}
void SetLockState(CursorLockMode mode) {
    Current().SetCursorLock(mode);
}
bool Visible() {
    return Current().CursorVisible();
}
void SetVisible(bool visible) {
    Current().SetCursorVisible(visible);
}
}  // namespace Cursor

}  // namespace engine
