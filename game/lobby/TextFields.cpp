/*
 * Cuts a joined text into fields and reads a field as a number; the fields are views, so the
 * source text must outlive them.
 */
#include "game/lobby/TextFields.h"

#include <charconv>

namespace game {

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        // "3--1" gives "3", "" and "1": neighbouring separators keep their empty field.
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view field) {
    std::int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // Stopping early counts as failure, so "12a" gives nothing rather than 12.
    if (field.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace game
