#pragma once
// Where a profile's files live: $XDG_DATA_HOME/fireteam/<profile>, or ~/.local/share/fireteam/<profile>.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nothing (and `error`) for a profile name that is not a plain name, or when no home folder is known.
std::optional<std::filesystem::path> ProfileDirectory(std::string_view profile, std::string& error);

}  // namespace engine
