#pragma once
// A one-line text entry. Pressing it gives it the keyboard focus; while focused it takes the frame's typed text
// (Input::InputString), Backspace deletes the last character, Return or keypad Enter submits (OnSubmit, then
// OnEndEdit, and the focus goes), Escape puts back the text it had when the focus came and ends the edit. Losing
// the focus otherwise (a press elsewhere) ends the edit too. Every change of the text raises OnValueChanged. The
// "TextComponent" shows the text (stars for a password), the "Placeholder" shows while it is empty.
//
// Scene fields: "Text", "CharacterLimit" (0: none), "ContentType" (Standard, IntegerNumber, DecimalNumber,
// Alphanumeric, Password), "TextComponent", "Placeholder", "OnValueChanged", "OnEndEdit", "OnSubmit", plus
// Selectable's.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

constexpr std::array<std::pair<InputContentType, std::string_view>, 5> EnumNames(InputContentType) {
    return {{{InputContentType::Standard, "Standard"},
             {InputContentType::IntegerNumber, "IntegerNumber"},
             {InputContentType::DecimalNumber, "DecimalNumber"},
             {InputContentType::Alphanumeric, "Alphanumeric"},
             {InputContentType::Password, "Password"}}};
}

class InputField : public Selectable,
                   public PointerClickHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public UpdateSelectedHandler {
public:
    static constexpr std::size_t kMaxLength = 4096;

    const std::string& GetText() const { return m_text; }
    // Kept to the content type and the limit; a change raises OnValueChanged.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit < 0 ? 0 : limit; }
    InputContentType ContentType() const { return m_contentType; }
    void SetContentType(InputContentType type) { m_contentType = type; }

    Text* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text) {
        m_textComponent = text;
        Show();
    }
    Graphic* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder) {
        m_placeholder = placeholder;
        Show();
    }

    bool IsFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    bool WasCanceled() const { return m_wasCanceled; }

    WidgetEvent<std::string>& OnValueChanged() { return m_onValueChanged; }
    WidgetEvent<std::string>& OnEndEdit() { return m_onEndEdit; }
    WidgetEvent<std::string>& OnSubmit() { return m_onSubmit; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("Text", m_text);
        v("CharacterLimit", m_characterLimit);
        v("ContentType", m_contentType);
        v("TextComponent", m_textComponent);
        v("Placeholder", m_placeholder);
        v("OnValueChanged", m_onValueChanged);
        v("OnEndEdit", m_onEndEdit);
        v("OnSubmit", m_onSubmit);
    }

    void Start() override { Show(); }
    void OnDisable() override;

private:
    // The text that fits the content type and the limit (characters that do not fit are left out).
    std::string Filtered(std::string_view typed, const std::string& before) const;
    bool Accepts(char32_t c, const std::string& before) const;
    void Change(std::string text, bool notify);
    void Show();
    void EndEdit();

    std::string m_text;
    int m_characterLimit = 0;
    InputContentType m_contentType = InputContentType::Standard;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    WidgetEvent<std::string> m_onValueChanged, m_onEndEdit, m_onSubmit;
    bool m_focused = false;
    bool m_wasCanceled = false;
    std::string m_original;
};

}  // namespace engine
