/*
 * Holds a label's string and builds its plain or styled form anew on each call, so tint and group
 * alpha are current.
 */
#include "engine/ui/Text.h"

#include "engine/core/Registration.h"
#include "engine/ui/Visibility.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text.size() > kMaxLength) {
        std::size_t n = kMaxLength;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Backing up to its first byte
        // drops a character that straddles the limit whole instead of leaving half of it.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
            --n;
        }
        text.resize(n);
    }
    m_text = std::move(text);
}

std::string Text::ShownText() const {
    return m_richText ? RichText::Strip(m_text) : m_text;
}

std::vector<TextRun> Text::ShownRuns() const {
    std::vector<TextRun> runs;
    if (m_richText) {
        runs = RichText::Parse(m_text, GetColor(), m_fontSize);
    } else if (!m_text.empty()) {
        runs.push_back({m_text, GetColor(), m_fontSize, false, false});
    }
    float alpha = ui::GroupAlpha(GetGameObject());
    for (TextRun& r : runs) {
        r.color = r.color * FadeTint();
        r.color.a *= alpha;
    }
    return runs;
}

ENGINE_REGISTER_COMPONENT(engine::Text, "Text", 0);

}  // namespace engine
