/*
 * Sends each line to the current world's log, or straight to spdlog when there is no world. The
 * public functions differ only in the level they pass.
 */
#include "engine/core/Debug.h"

#include <spdlog/spdlog.h>

#include "engine/core/World.h"

namespace engine::Debug {

static void Write(LogLevel level, std::string text) {
    if (World* w = World::CurrentOrNull()) {
        w->Log().Write(level, std::move(text));
        return;
    }
    // Text is passed as an argument, not as the format, so braces in it print literally.
    switch (level) {
        case LogLevel::Warning:
            spdlog::warn("{}", text);
            break;
        case LogLevel::Error:
            spdlog::error("{}", text);
            break;
        default:
            spdlog::info("{}", text);
            break;
    }
}

void Log(std::string text) {
    Write(LogLevel::Info, std::move(text));
}
void LogWarning(std::string text) {
    Write(LogLevel::Warning, std::move(text));
}
void LogError(std::string text) {
    Write(LogLevel::Error, std::move(text));
}

}  // namespace engine::Debug
