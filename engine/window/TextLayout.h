#pragma once
// Lays rich-text runs out in a text's rectangle as a person reads them: words wrapped to the rectangle's width,
// new lines where the text has them, lines as tall as their largest glyphs, placed by the text's alignment.
// Text that does not fit runs over the rectangle's bottom rather than being cut.
#include <vector>

#include "engine/render/Rect.h"
#include "engine/tools/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::window {

class FontAtlas;

struct GlyphQuad {
    Rect rect;  // in the text's local space
    float u0, v0, u1, v1;
    Color color;
    unsigned texture;
};

// `pixelsPerUnit`: screen pixels per unit of the text's local space (glyphs are rasterised at that size).
std::vector<GlyphQuad> LayOutText(const std::vector<TextRun>& runs, const Rect& rect, TextAnchor alignment,
                                  float pixelsPerUnit, FontAtlas& fonts);

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::window
