#pragma once
// The small stored texts of the game are decimal integers joined by one separator ("3-0-1-5-3", "10%5%1200").
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// The fields between the separators; an empty text is one empty field.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);
// A whole decimal number within 32 bits (an optional '-' and digits only); nothing for anything else.
std::optional<std::int32_t> ParseWholeNumber(std::string_view field);

}  // namespace game
