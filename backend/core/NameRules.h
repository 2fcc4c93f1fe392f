#pragma once
// What the service accepts as names, keys and texts. Each check returns an InvalidRequest error or nothing.
#include <optional>
#include <string>
#include <string_view>

#include "backend/api/Error.h"

namespace backend {

// The form names are compared in: ASCII letters lower-cased, so "Ghost" and "ghost" are the same name.
std::string FoldName(std::string_view name);

bool IsValidUtf8(std::string_view text);

// Display and user names: 3 to 24 of A-Z a-z 0-9 _ - . (they also serve as relay and chat identities, and the
// game joins names with '%', '|' and '-' free separators, so nothing else is allowed).
std::optional<Error> CheckDisplayName(std::string_view name);
std::optional<Error> CheckEmail(std::string_view email);
std::optional<Error> CheckPassword(std::string_view password);
// Player-data keys: 1 to 64 of A-Z a-z 0-9 _ - . / (the game writes "Win/Lose").
std::optional<Error> CheckDataKey(std::string_view key);
// Statistic, group-object and title-data names: 1 to 64 of A-Z a-z 0-9 _ - .
std::optional<Error> CheckIdentifier(std::string_view what, std::string_view name);
// Group names: 3 to 32 characters of valid UTF-8 without control characters or outer spaces; quotes and the like
// are fine and kept as they are.
std::optional<Error> CheckGroupName(std::string_view name);
// Free texts (values, comments): valid UTF-8 of at most maxBytes.
std::optional<Error> CheckText(std::string_view what, std::string_view text, std::size_t maxBytes);
// An ISO 3166 alpha-2 code in upper case, or empty.
std::optional<Error> CheckCountry(std::string_view country);
// Ids the service hands out: 1 to 64 lower-case hex digits.
std::optional<Error> CheckId(std::string_view what, std::string_view id);

}  // namespace backend
