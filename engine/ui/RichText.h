#pragma once
// Rich text as text widgets read it: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA>, <size=N>, <b> and <i>,
// each closed by </color>, </size>, </b>, </i>; tag names in any case. A tag that is never closed runs to the
// end; a closing tag with nothing open, or anything else between < and >, is text. A colour value that is no
// colour leaves the colour as it was (the tag still goes). Escape() makes any text show as it is.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tools/Color.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    bool italic = false;
};

namespace RichText {

// The text cut into runs of one style, starting from `color` and `size`.
std::vector<TextRun> Parse(std::string_view text, Color color, int size);
// The text a person reads: the tags taken out.
std::string Strip(std::string_view text);
// User text that no tag in it can take effect: Strip(Escape(s)) == s for every s.
std::string Escape(std::string_view text);
// The named colours of rich text (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime,
// magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow), in any case.
std::optional<Color> NamedColor(std::string_view name);

}  // namespace RichText
}  // namespace engine
