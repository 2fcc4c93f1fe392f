#pragma once
// Texts from other players (names, clan names) shown inside the interface's rich text.
#include <string>
#include <string_view>

namespace game {

// `text` with '<' and '>' replaced by the look-alike angle quotes U+2039 and U+203A, so that it can neither open
// nor close a tag whatever the surrounding markup. Escaping an escaped text changes nothing.
std::string EscapeRichText(std::string_view text);

}  // namespace game
