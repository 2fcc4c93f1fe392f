/*
 * Walks a slash-separated name segment by segment and returns the first reason to refuse it, or an
 * empty string.
 */
#include "engine/files/AssetNames.h"

namespace engine {

std::string InvalidAssetName(std::string_view name) {
    if (name.empty()) {
        return "the name is empty";
    }
    if (name.size() > 200) {
        return "the name is longer than 200 characters";
    }
    std::size_t start = 0;
    // The `<=` lets a trailing slash be seen: for "a/" start becomes 2, equal to the size, and the
    // empty last segment is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return "the name has an empty or dot segment";
        }
        for (char c : segment) {
            // Backslash, colon and non-ASCII bytes fail here.
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                      c == '_' || c == '-' || c == '.';
            if (!ok) {
                return "the name has a character other than letters, digits, space, '_', '-' and '.'";
            }
        }
        start = end + 1;
    }
    return {};
}

}  // namespace engine
