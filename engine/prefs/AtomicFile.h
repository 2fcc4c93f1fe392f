#pragma once
// Writing a whole file so that a crash leaves either the old or the new contents, never a mix: the text goes
// to a temporary file beside it, is flushed to disk, and then replaces the file in one rename.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False with `error` (naming the file) when the file could not be written; the old file is then untouched.
// `mode` is the permission of the new file (0600 keeps it to its owner).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& error,
                         unsigned mode = 0644);
// Nothing (and no error) when the file does not exist.
bool ReadWholeFile(const std::filesystem::path& file, std::string& contents, std::string& error,
                   std::size_t maxBytes = 16u << 20);

}  // namespace engine
