#pragma once
// The small widget and room-entry helpers the login and menu scenes share.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "relay/wire/Value.h"

namespace game::lobbywidgets {

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

inline std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// A listed or room property of that type; null when absent or of another type.
template <class T>
const T* Prop(const relay::Table& props, std::string_view key) {
    const auto it = props.find(std::string(key));
    return it == props.end() ? nullptr : it->second.As<T>();
}

}  // namespace game::lobbywidgets
