#pragma once
// The log of one world: every line goes to spdlog and is kept (the most recent ones) for tests and traces.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class WorldLog {
public:
    // `name` prefixes the console lines; `console` false keeps the lines in memory only.
    WorldLog(std::string name, bool console, std::size_t capacity = 4096);
    ~WorldLog();

    void Write(LogLevel level, std::string text);
    void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    const std::deque<LogLine>& Lines() const { return m_lines; }
    // True when a kept line contains `text`.
    bool Contains(std::string_view text) const;
    std::size_t CountOf(std::string_view text) const;
    void Clear() { m_lines.clear(); }
    // Receives every line as it is written (the harness records traces with it).
    void SetSink(std::function<void(const LogLine&)> sink) { m_sink = std::move(sink); }

private:
    std::string m_name;
    std::size_t m_capacity;
    std::deque<LogLine> m_lines;
    std::shared_ptr<spdlog::logger> m_console;
    std::function<void(const LogLine&)> m_sink;
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
