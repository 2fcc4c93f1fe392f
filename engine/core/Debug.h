#pragma once
// Logging of World::Current(): to spdlog and to the world's own log, which tests read.
// Outside any world the line still goes to spdlog.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine::Debug {

void Log(std::string text);
void LogWarning(std::string text);
void LogError(std::string text);

template <class... A>
void Log(fmt::format_string<A...> f, A&&... a) {
    Log(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
    LogWarning(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
    LogError(fmt::format(f, std::forward<A>(a)...));
}

}  // namespace engine::Debug
