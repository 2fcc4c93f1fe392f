/*
 * Edits one string: typed and assigned text passes through Filtered, and Change stores it, redraws
 * and then notifies. Focus follows the selection in InterfaceSystem: a press selects the object,
 * OnSelect starts the edit, and OnUpdateSelected reads the keyboard while it lasts. Submit,
 * cancel, deselection and disabling all end in DeactivateInputField. The helpers work on UTF-8
 * characters, because the limit, the password stars and Backspace count characters and not bytes.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

// The next character of UTF-8 text at `i` (advancing it); U+FFFD for a malformed sequence.
char32_t NextCharacter(std::string_view s, std::size_t& i) {
    // Needs i < s.size(). At least one byte is consumed per call, so loops over malformed text
    // still end.
    auto b = static_cast<unsigned char>(s[i++]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
    // For C3 A9, 0xC3 gives 3, and (3 << 6) | 0x29 is U+00E9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // The offending byte is not consumed, so the next call starts a new character with it.
            return 0xFFFD;
        }
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

void AppendCharacter(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t CountCharacters(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        NextCharacter(s, i);
        ++n;
    }
    return n;
}

// Removes trailing continuation bytes and then the byte before them: 61 C3 A9 loses A9 and C3,
// leaving 61.
void DropLastCharacter(std::string& s) {
    while (!s.empty()) {
        bool continuation = (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80;
        s.pop_back();
        if (!continuation) {
            return;
        }
    }
}

}  // namespace

bool InputField::Accepts(char32_t c, const std::string& before) const {
    // Control characters are refused for all content types, so a tab or line break cannot enter
    // the text.
    if (c < 0x20 || c == 0x7F) {
        return false;
    }
    bool digit = c >= '0' && c <= '9';
    switch (m_contentType) {
        case InputContentType::IntegerNumber:
            return digit || (c == '-' && before.empty());
        case InputContentType::DecimalNumber:
            // A minus fits only at the very start and a point only once: "-1.5.2" is kept as
            // "-1.52".
            return digit || (c == '-' && before.empty()) || (c == '.' && before.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case InputContentType::Standard:
        case InputContentType::Password:
            return true;
    }
    return true;
}

// Appends to `before`, which is itself not filtered again. A refused character is skipped, while
// reaching a limit stops the loop.
std::string InputField::Filtered(std::string_view typed, const std::string& before) const {
    std::string out = before;
    std::size_t count = CountCharacters(before);
    for (std::size_t i = 0; i < typed.size();) {
        char32_t c = NextCharacter(typed, i);
        if (m_characterLimit > 0 && count >= static_cast<std::size_t>(m_characterLimit)) {
            break;
        }
        if (!Accepts(c, out)) {
            continue;
        }
        std::string next = out;
        AppendCharacter(next, c);
        // This limit is in bytes, unlike the character limit. Testing a copy with the whole
        // character added means none is cut in half.
        if (next.size() > kMaxLength) {
            break;
        }
        out = std::move(next);
        ++count;
    }
    return out;
}

void InputField::Change(std::string text, bool notify) {
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    // Redrawn before the event, so listeners see the new text already on screen.
    Show();
    if (notify) {
        m_onValueChanged.Invoke(m_text);
    }
}

void InputField::SetText(std::string_view text) {
    Change(Filtered(text, {}), true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Change(Filtered(text, {}), false);
}

void InputField::Show() {
    if (Text* shown = m_textComponent.Get()) {
        std::string visible = m_text;
        if (m_contentType == InputContentType::Password) {
            // One star per character, not per byte: "né" is three bytes but shows two stars.
            visible.assign(CountCharacters(m_text), '*');
        }
        // What was typed shows as typed, tags and all.
        shown->SetText(shown->SupportRichText() ? RichText::Escape(visible) : visible);
    }
    if (Graphic* placeholder = m_placeholder.Get()) {
        placeholder->SetEnabled(m_text.empty());
    }
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        InterfaceSystem::Of(GetWorld()).SetSelected(&GetGameObject());
    }
}

void InputField::OnSelect() {
    if (IsInteractable()) {
        ActivateInputField();
    }
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (m_focused) {
        return;
    }
    // Set before SetSelected, so an OnSelect that follows from it returns at once instead of
    // restarting the edit.
    m_focused = true;
    m_wasCanceled = false;
    m_original = m_text;
    InterfaceSystem& ui = InterfaceSystem::Of(GetWorld());
    if (ui.Selected() != &GetGameObject()) {
        ui.SetSelected(&GetGameObject());
    }
}

void InputField::DeactivateInputField() {
    if (!m_focused) {
        return;
    }
    // Cleared before the event and the deselection, so a nested call returns early and OnEndEdit
    // is raised once per edit.
    m_focused = false;
    m_onEndEdit.Invoke(m_text);
    InterfaceSystem& ui = InterfaceSystem::Of(GetWorld());
    if (ui.Selected() == &GetGameObject()) {
        ui.SetSelected(nullptr);
    }
}

void InputField::OnUpdateSelected() {
    if (!m_focused || !IsInteractable()) {
        return;
    }
    InputSystem& input = InputSystem::Of(GetWorld());
    // Typed text is taken before the keys below, so characters arriving in the same frame as
    // Return are part of what is submitted.
    if (!input.InputString().empty()) {
        Change(Filtered(input.InputString(), m_text), true);
    }
    if (input.GetKeyDown(KeyCode::Backspace) && !m_text.empty()) {
        std::string shorter = m_text;
        DropLastCharacter(shorter);
        Change(std::move(shorter), true);
    }
    if (input.GetKeyDown(KeyCode::Escape)) {
        Change(m_original, true);
        // Set before the edit ends, so OnEndEdit listeners can ask WasCanceled.
        m_wasCanceled = true;
        DeactivateInputField();
    } else if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)) {
        // A submit listener may destroy this field; the reference tells whether it still exists
        // before it is used again.
        Ref<InputField> self(this);
        m_onSubmit.Invoke(m_text);
        if (self) {
            DeactivateInputField();
        }
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
}

ENGINE_REGISTER_COMPONENT(engine::InputField, "InputField", 0);

}  // namespace engine
