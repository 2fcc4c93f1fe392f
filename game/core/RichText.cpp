/*
 * Replaces angle brackets byte by byte; in UTF-8 no multi-byte character contains those byte
 * values, so other letters pass unchanged.
 */
#include "game/core/RichText.h"

namespace game {

std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') {
            out += "\u2039";
        } else if (c == '>') {
            out += "\u203A";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace game
