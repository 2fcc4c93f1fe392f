/*
 * Each helper tests its reference before use, so callers can write to or read from optional
 * widgets in a row without guarding every one.
 */
#pragma once
// The null-tolerant widget writes the interface hub's operations share: a widget the scene leaves unset is
// skipped.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game::hubwidgets {

inline void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

// An unset widget reads as an empty string, the same as a widget with no text.
inline std::string TextOf(const engine::Ref<engine::Text>& text) {
    return text ? text->GetText() : std::string();
}

inline std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

inline void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (group) {
        group->SetAlpha(alpha);
    }
}

}  // namespace game::hubwidgets
