/*
 * Sends each line to an optional spdlog console logger, then to a bounded in-memory queue, then to
 * an optional sink. Searches look only at the queue, so a line pushed out by newer ones no longer
 * counts.
 */
#include "engine/core/WorldLog.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// A capacity of 0 becomes 1, so Write never pops from an empty queue.
WorldLog::WorldLog(std::string name, bool console, std::size_t capacity)
    : m_name(std::move(name)), m_capacity(capacity ? capacity : 1) {
    if (console) {
        // One console logger per world name; worlds of one process share the console itself.
        m_console = spdlog::get(m_name);
        // spdlog throws when a name is registered twice, so an existing logger is reused; two
        // worlds with the same name share one.
        if (!m_console) {
            m_console = spdlog::stderr_color_mt(m_name);
        }
    }
}

WorldLog::~WorldLog() = default;

void WorldLog::Write(LogLevel level, std::string text) {
    if (m_console) {
        switch (level) {
            case LogLevel::Debug:
                // The text is passed as an argument, not as the format, so braces in it print as
                // they are.
                m_console->debug("{}", text);
                break;
            case LogLevel::Info:
                m_console->info("{}", text);
                break;
            case LogLevel::Warning:
                m_console->warn("{}", text);
                break;
            case LogLevel::Error:
                m_console->error("{}", text);
                break;
        }
    }
    if (m_lines.size() >= m_capacity) {
        m_lines.pop_front();
    }
    m_lines.push_back({level, std::move(text)});
    if (m_sink) {
        m_sink(m_lines.back());
    }
}

bool WorldLog::Contains(std::string_view text) const {
    return CountOf(text) > 0;
}

std::size_t WorldLog::CountOf(std::string_view text) const {
    std::size_t n = 0;
    for (const LogLine& l : m_lines) {
        // An empty text matches every kept line.
        if (l.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

}  // namespace engine
