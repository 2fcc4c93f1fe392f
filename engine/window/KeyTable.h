#pragma once
// Which key or mouse button stands in for which on-screen control while the player is in play (asset
// "KeyBindings", assets/KeyBindings.json). The game's input is touch only: a key presses or drags the named
// control with a finger of its own, through the interface system, as a player's finger would.
//
//     {"Stick": {"Control": "MatchUI/TouchControls/Joystick", "Forward": "W", "Back": "S", "Left": "A",
//                "Right": "D", "Walk": 0.7, "Run": ["LeftShift", "RightShift"]},
//      "LookPad": "MatchUI/TouchControls/LookPad", "LookScale": 1,
//      "Controls": [{"Key": "MouseLeft", "Control": "MatchUI/TouchControls/FireButton", "Press": "Hold"},
//                   {"Key": "X", "Control": "MatchUI/TouchControls/WeaponButton", "Press": "Swipe",
//                    "Swipe": [120, 0]},
//                   {"Key": "Z", "Control": "MatchUI/TouchControls/StanceButton", "Press": "Long", "Seconds": 0.3}]}
//
// Keys are KeyCode names, or MouseLeft, MouseRight, MouseMiddle. A press is "Hold" (down while the key is),
// "Tap" (down and up at once), "Long" (down for "Seconds", however long the key is held) or "Swipe" (down,
// moved by "Swipe" pixels, up). The stick is dragged to the "Walk" share of its reach, the whole reach while a
// "Run" key is held. Control paths start at a root object of the scene.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine::window {

// A keyboard key or a mouse button (0 left, 1 right, 2 middle).
struct KeyInput {
    KeyCode key = KeyCode::None;
    int mouseButton = -1;
    bool operator==(const KeyInput&) const = default;
    static KeyInput Key(KeyCode k) { return {k, -1}; }
    static KeyInput Mouse(int button) { return {KeyCode::None, button}; }
};

// Nothing for a name that is neither a key nor a mouse button.
std::optional<KeyInput> ParseKeyInput(std::string_view name);

enum class KeyPress { Hold, Tap, Long, Swipe };

constexpr std::array<std::pair<KeyPress, std::string_view>, 4> EnumNames(KeyPress) {
    return {{{KeyPress::Hold, "Hold"}, {KeyPress::Tap, "Tap"}, {KeyPress::Long, "Long"}, {KeyPress::Swipe, "Swipe"}}};
}

struct KeyBinding {
    std::string Key;
    std::string Control;
    KeyPress Press = KeyPress::Hold;
    float Seconds = 0.3f;
    Vector2 Swipe{120, 0};
    KeyInput input;  // Key, read

    template <class V>
    void Fields(V& v) {
        v("Key", Key);
        v("Control", Control);
        v("Press", Press);
        v("Seconds", Seconds);
        v("Swipe", Swipe);
        if constexpr (requires { v.Context(); }) {
            Check(v.Context());
        }
    }
    template <class C>
    void Check(C& context) {
        if (auto parsed = ParseKeyInput(Key)) {
            input = *parsed;
        } else {
            context.Error("Key: no key or mouse button is named \"" + Key + "\"");
        }
        if (Control.empty()) {
            context.Error("Control: the path of the control the key presses");
        }
        if (Press == KeyPress::Long && !(Seconds > 0 && Seconds < 10)) {
            context.Error("Seconds: a long press lasts more than 0 and less than 10 seconds");
        }
    }
};

struct StickKeys {
    std::string Control;
    std::string Forward = "W", Back = "S", Left = "A", Right = "D";
    float Walk = 0.7f;
    std::vector<std::string> Run;
    // Forward, Back, Left, Right, then the run keys, read.
    std::vector<KeyInput> inputs;

    template <class V>
    void Fields(V& v) {
        v("Control", Control);
        v("Forward", Forward);
        v("Back", Back);
        v("Left", Left);
        v("Right", Right);
        v("Walk", Walk);
        v("Run", Run);
        if constexpr (requires { v.Context(); }) {
            inputs.clear();
            std::vector<std::string> names{Forward, Back, Left, Right};
            names.insert(names.end(), Run.begin(), Run.end());
            for (const std::string& name : names) {
                auto parsed = ParseKeyInput(name);
                if (!parsed) {
                    v.Context().Error("Stick: no key or mouse button is named \"" + name + "\"");
                }
                inputs.push_back(parsed.value_or(KeyInput{}));
            }
            if (!(Walk > 0 && Walk <= 1)) {
                v.Context().Error("Stick.Walk: a share of the stick's reach, above 0 and at most 1");
            }
        }
    }
};

struct KeyTable {
    StickKeys Stick;
    std::string LookPad;
    float LookScale = 1;
    std::vector<KeyBinding> Controls;

    template <class V>
    void Fields(V& v) {
        v("Stick", Stick);
        v("LookPad", LookPad);
        v("LookScale", LookScale);
        v("Controls", Controls);
    }
};

}  // namespace engine::window
