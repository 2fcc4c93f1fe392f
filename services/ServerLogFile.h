#pragma once
// The servers of a client's process write to a file of their own: the relay, the chat and the back end log through
// the process's default logger, so while this object lives that logger writes every line to `file` (kept to a few
// MiB: it rotates into `file`.1 and `file`.2) and only warnings and errors to the console (stderr). The player's
// own output is left alone; the logger before it comes back when it goes. Make it before other threads log, and
// let it go after them.
#include <filesystem>
#include <memory>

namespace spdlog {
class logger;
}

namespace services {

class ServerLogFile {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    explicit ServerLogFile(const std::filesystem::path& file);
    ~ServerLogFile();
    ServerLogFile(const ServerLogFile&) = delete;
    ServerLogFile& operator=(const ServerLogFile&) = delete;

private:
    std::shared_ptr<spdlog::logger> m_previous;
};

}  // namespace services
