/*
 * Checks a profile name and builds its folder path from the environment, without creating the
 * folder.
 */
#include "engine/prefs/ProfilePaths.h"

#include <cstdlib>

namespace engine {

std::optional<std::filesystem::path> ProfileDirectory(std::string_view profile, std::string& error) {
    // The name becomes a single path component. "." and ".." would pass the character test below,
    // so they are excluded by name.
    bool plain = !profile.empty() && profile.size() <= 64 && profile != "." && profile != "..";
    for (char c : profile) {
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-' || c == '.');
    }
    if (!plain) {
        error = "a profile name is 1 to 64 letters, digits, '_', '-' or '.'";
        return std::nullopt;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // A relative or empty XDG_DATA_HOME is ignored and HOME is tried instead.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        error = "neither XDG_DATA_HOME nor HOME is set";
        return std::nullopt;
    }
    return base / "fireteam" / std::string(profile);
}

}  // namespace engine
