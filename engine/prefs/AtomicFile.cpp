/*
 * Writes a file by filling a temporary one beside it and renaming that over the target, so a
 * reader finds either the old contents or the new, not a part. The other function reads a file
 * whole, up to a size limit. Both return false with a message in error when they fail.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& error,
                         unsigned mode) {
    std::error_code ec;
    // A failure here is not reported on its own: without the folder, the open below fails and
    // gives the message.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string temp = file.string() + ".tmp";
    // The umask can take bits from the mode given to open; the fchmod after it sets the mode
    // exactly.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    // The mode of an existing temporary file is not changed by open.
    ::fchmod(fd, mode);
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // write may take only part of the data, so p and left move on by what was taken.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the file's name on
    // incomplete contents.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = file.string() + ": cannot be replaced (" + std::strerror(errno) + ")";
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is made durable with the folder.
    int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& contents, std::string& error, std::size_t maxBytes) {
    contents.clear();
    std::error_code ec;
    // A file that does not exist reads as empty and is no error.
    if (!std::filesystem::exists(file, ec)) {
        return true;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read (" + ec.message() + ")";
        return false;
    }
    if (size > maxBytes) {
        error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    contents.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

}  // namespace engine
