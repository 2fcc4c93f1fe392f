#pragma once
// The run command's local match: the local client and further headless clients in one process, each a world on
// the embedded relay, chat and back end, signed in with a fresh device account, in one room on the first map.
// Each client goes through the spawn menu with its fingers (random location, the first operator, confirm), plays
// to the end of the match and returns to "MainMenu"; then the run ends. The local client's screen is printed
// line by line. On real time, or on virtual time as fast as the machine allows.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/EmbeddedServices.h"

namespace engine {
class World;
}

namespace fireteam {

struct LocalMatchOptions {
    int players = 2;          // the local client included
    int fps = 60;
    bool virtualTime = false;  // frames of 1/fps s without waiting for the clock
    std::int32_t matchSeconds = 120;  // the action phase
    std::int32_t maxScore = 50;
    std::string assets;
    std::filesystem::path profileDir;
    std::uint64_t seed = 1;
    double timeoutSeconds = 600;  // of match time: the run gives up after it
    std::optional<std::uint64_t> frames;  // stop after this many frames
    std::optional<double> seconds;        // stop after this many seconds of match time
};

struct LocalMatchResult {
    bool finished = false;  // every client came back to the menu after its match
    bool stopped = false;   // a limit or a stop signal ended the run first
    std::uint64_t frames = 0;
};

class LocalMatch {
public:
    using Printer = std::function<void(const std::string&)>;
    LocalMatch(LocalMatchOptions options, Printer print);
    ~LocalMatch();
    LocalMatch(const LocalMatch&) = delete;
    LocalMatch& operator=(const LocalMatch&) = delete;

    LocalMatchResult Run();

private:
    class Pilot;
    void Step(double dt);

    LocalMatchOptions m_options;
    Printer m_print;
    std::unique_ptr<engine::services::EmbeddedServices> m_services;
    std::vector<std::unique_ptr<engine::World>> m_worlds;
    std::vector<std::unique_ptr<Pilot>> m_pilots;
    double m_time = 0;
};

}  // namespace fireteam
