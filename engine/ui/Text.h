#pragma once
// A text label: the string (rich text unless turned off), font size, alignment and font name.
//
// Scene fields: "Text", "FontSize", "Alignment" (UpperLeft ... LowerRight), "RichText", "Font", plus Graphic's.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> EnumNames(TextAnchor) {
    using A = TextAnchor;
    return {{{A::UpperLeft, "UpperLeft"},
             {A::UpperCenter, "UpperCenter"},
             {A::UpperRight, "UpperRight"},
             {A::MiddleLeft, "MiddleLeft"},
             {A::MiddleCenter, "MiddleCenter"},
             {A::MiddleRight, "MiddleRight"},
             {A::LowerLeft, "LowerLeft"},
             {A::LowerCenter, "LowerCenter"},
             {A::LowerRight, "LowerRight"}}};
}

class Text : public Graphic {
public:
    static constexpr std::size_t kMaxLength = 65536;

    const std::string& GetText() const { return m_text; }
    // Texts longer than kMaxLength bytes are cut there (between characters).
    void SetText(std::string text);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size < 1 ? 1 : size; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool on) { m_richText = on; }
    const std::string& Font() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); }

    // What a person reads (tags taken out when rich text is on).
    std::string ShownText() const;
    // The runs as shown: each run's colour x the fade tint x the groups' alpha.
    std::vector<TextRun> ShownRuns() const;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("Text", m_text);
        v("FontSize", m_fontSize);
        v("Alignment", m_alignment);
        v("RichText", m_richText);
        v("Font", m_font);
        if constexpr (requires { v.Context(); }) {
            if (m_text.size() > kMaxLength) {
                v.Context().Error("Text: longer than 65536 bytes");
            }
        }
    }

private:
    std::string m_text;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    std::string m_font = "Arial";
};

}  // namespace engine
