/*
 * Turns a binding's name into a key or mouse button, trying the three mouse names before the key
 * names.
 */
#include "engine/window/KeyTable.h"

#include "engine/files/EnumNames.h"

namespace engine::window {

std::optional<KeyInput> ParseKeyInput(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 3> kMouse{
        {{"MouseLeft", 0}, {"MouseRight", 1}, {"MouseMiddle", 2}}};
    for (auto [mouseName, button] : kMouse) {
        if (name == mouseName) {
            return KeyInput::Mouse(button);
        }
    }
    // KeyCode::None is refused because KeyInput uses it to mean that no key is set.
    if (auto key = EnumFromName<KeyCode>(name); key && *key != KeyCode::None) {
        return KeyInput::Key(*key);
    }
    return std::nullopt;
}

}  // namespace engine::window
