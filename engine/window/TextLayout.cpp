/*
 * Turns runs of styled text into textured rectangles, one for each visible glyph. LayOutText
 * decodes each run, gathers letters into a current line and passes it to Finish at a newline, at a
 * wrap and at the end; only then, with the total height known, does it place the lines from the
 * top down. Measuring is done in screen pixels with y growing upwards, and the quads are divided
 * back into the text's local units at the end.
 */
#include "engine/window/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/window/FontAtlas.h"

namespace engine::window {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell the length; 0 means a byte that cannot start a character.
        // A sequence cut off by the end of the text is refused before its missing bytes are read,
        // and E2 82 alone gives two U+FFFD.
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for C3 A9 that is 3, and the loop makes it 3 << 6 |
        // 0x29 = 0xE9.
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so C3 41 reads as U+FFFD and then A.
        i += ok ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

namespace {

// The face is held by address, so the references FontAtlas::Face returns must stay valid while
// later runs ask for other faces.
struct Letter {
    char32_t code;
    const FontFace* face;
    Color color;
};

struct Line {
    std::vector<Letter> letters;
    float width = 0, ascent = 0, height = 0;
};

float Advance(const std::vector<Letter>& letters, std::size_t from, std::size_t to) {
    float w = 0;
    for (std::size_t i = from; i < to; ++i) {
        w += letters[i].face->Of(letters[i].code).advance;
    }
    return w;
}

// Spaces at the end are dropped first, or they would push centred and right-aligned lines to the
// left. The fallback face sets the least height, which also gives an empty line its room.
void Finish(std::vector<Line>& lines, std::vector<Letter> letters, const FontFace& fallback) {
    while (!letters.empty() && letters.back().code == U' ') {
        letters.pop_back();
    }
    Line line;
    line.ascent = fallback.Ascent();
    line.height = fallback.LineHeight();
    for (const Letter& l : letters) {
        line.ascent = std::max(line.ascent, l.face->Ascent());
        line.height = std::max(line.height, l.face->LineHeight());
    }
    line.width = Advance(letters, 0, letters.size());
    line.letters = std::move(letters);
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<GlyphQuad> LayOutText(const std::vector<TextRun>& runs, const Rect& rect, TextAnchor alignment,
                                  float pixelsPerUnit, FontAtlas& fonts) {
    std::vector<GlyphQuad> out;
    if (runs.empty() || pixelsPerUnit <= 0) {
        return out;
    }
    const FontFace& base = fonts.Face(static_cast<int>(std::lround(runs.front().size * pixelsPerUnit)), false);
    const float maxWidth = rect.width * pixelsPerUnit;
    std::vector<Line> lines;
    std::vector<Letter> current;
    for (const TextRun& run : runs) {
        const FontFace& face = fonts.Face(static_cast<int>(std::lround(run.size * pixelsPerUnit)), run.bold);
        for (char32_t code : DecodeUtf8(run.text)) {
            if (code == U'\n') {
                Finish(lines, std::move(current), base);
                // A moved-from vector has no promised content, so it is emptied before it is used
                // again.
                current.clear();
                continue;
            }
            if (code == U'\r') {
                continue;
            }
            current.push_back({code == U'\t' ? U' ' : code, &face, run.color});
            // A rectangle without width turns wrapping off. A single letter stays even when too
            // wide, which guarantees that every wrapped line takes at least one letter.
            if (maxWidth <= 0 || Advance(current, 0, current.size()) <= maxWidth || current.size() == 1) {
                continue;
            }
            // Over the width: break after the last space, or before this letter inside a word too long.
            std::size_t cut = current.size() - 1;
            // With "ab cd" too wide at the d, the space at index 2 gives cut = 3: "ab " is
            // finished and "cd" starts the next line.
            for (std::size_t i = current.size() - 1; i > 0; --i) {
                if (current[i - 1].code == U' ') {
                    cut = i;
                    break;
                }
            }
            std::vector<Letter> rest(current.begin() + static_cast<std::ptrdiff_t>(cut), current.end());
            current.resize(cut);
            Finish(lines, std::move(current), base);
            current = std::move(rest);
            // Spaces at a wrap vanish, while those after a newline in the text are kept as
            // indentation.
            while (!current.empty() && current.front().code == U' ') {
                current.erase(current.begin());
            }
        }
    }
    // The last line is added even when empty, so "a\n" counts as two lines in the height.
    Finish(lines, std::move(current), base);

    float total = 0;
    for (const Line& line : lines) {
        total += line.height;
    }
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // The upper edge of the block of lines. With a height of 100 and lines totalling 40 it lies
    // 100, 70 or 40 above the rectangle's lower edge.
    const float top = rect.y * pixelsPerUnit + (row == 0   ? rect.height * pixelsPerUnit
                                                : row == 1 ? (rect.height * pixelsPerUnit + total) * 0.5f
                                                           : total);
    float lineTop = top;
    for (const Line& line : lines) {
        float pen = rect.x * pixelsPerUnit + (column == 0   ? 0
                                              : column == 1 ? (maxWidth - line.width) * 0.5f
                                                            : maxWidth - line.width);
        // Each line starts on whole screen pixels, both along and across.
        const float baseline = std::round(lineTop - line.ascent);
        pen = std::round(pen);
        for (const Letter& l : line.letters) {
            const Glyph& g = l.face->Of(l.code);
            // A glyph without a picture, such as a space, still moves the pen.
            if (g.x1 > g.x0 && l.color.a > 0) {
                const float x0 = pen + g.x0, x1 = pen + g.x1;
                // Glyph boxes are measured downwards from the baseline: y0 = -10 and y1 = 2 at
                // baseline 50 span 48 to 60. The v coordinates are swapped below to match.
                const float y0 = baseline - g.y1, y1 = baseline - g.y0;
                out.push_back(
                    {Rect(x0 / pixelsPerUnit, y0 / pixelsPerUnit, (x1 - x0) / pixelsPerUnit, (y1 - y0) / pixelsPerUnit),
                     g.u0, g.v1, g.u1, g.v0, l.color, l.face->Texture()});
            }
            pen += g.advance;
        }
        lineTop -= line.height;
    }
    return out;
}

}  // namespace engine::window
