#pragma once
// Worlds for the game tests: quiet, reading the shipped assets or a test's own folder.
#include <filesystem>
#include <string>

#include "engine/core/World.h"

namespace gametest {

// The shipped assets: the tests run from the source folder.
inline const std::filesystem::path kShippedAssets = "assets";

inline engine::WorldOptions QuietWorld(std::filesystem::path assets = kShippedAssets, std::string name = "world") {
    engine::WorldOptions options;
    options.name = std::move(name);
    options.logToConsole = false;
    options.assetsRoot = std::move(assets);
    return options;
}

// The world's error lines, one per line, for failure messages.
inline std::string ErrorsOf(engine::World& world) {
    std::string out;
    for (const engine::LogLine& line : world.Log().Lines()) {
        if (line.level == engine::LogLevel::Error) {
            out += line.text + "\n";
        }
    }
    return out;
}

}  // namespace gametest
