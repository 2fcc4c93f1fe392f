/*
 * Swaps the process's default logger for one with a file and a console sink, and puts the earlier
 * one back on destruction.
 */
#include "services/ServerLogFile.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <stdexcept>

namespace services {

namespace {
constexpr std::size_t kFileBytes = std::size_t{2} * 1024 * 1024;
// With the current file that makes three of 2 MiB each, so about 6 MiB on disk at most.
constexpr std::size_t kOlderFiles = 2;
}  // namespace

ServerLogFile::ServerLogFile(const std::filesystem::path& file) : m_previous(spdlog::default_logger()) {
    std::shared_ptr<spdlog::sinks::sink> toFile;
    try {
        toFile = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kFileBytes, kOlderFiles);
    } catch (const spdlog::spdlog_ex& e) {
        throw std::runtime_error("cannot write the servers' log " + file.string() + ": " + e.what());
    }
    auto toConsole = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    // The sink's own level narrows the console alone; the logger's level below applies to both
    // sinks and drops debug and trace lines.
    toConsole->set_level(spdlog::level::warn);
    auto logger = std::make_shared<spdlog::logger>("services", spdlog::sinks_init_list{toFile, toConsole});
    logger->set_level(spdlog::level::info);
    // Few lines, and the last ones before a crash are the ones wanted.
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(std::move(logger));
}

ServerLogFile::~ServerLogFile() {
    spdlog::set_default_logger(m_previous);
}

}  // namespace services
