#pragma once
// The client's run of one match, headless. On the embedded relay, chat and back end it is the local match: the
// local client and further headless clients in one process, each a world of its own, in one room. On a
// fireteam-server it is this client alone, joining the named room or making it when it is not there yet. Each
// client signs in with its device account, goes through the spawn menu with its fingers (random location, the
// first operator, confirm), fights with the touch controls (MatchFighter; not a local client that a person plays
// or that turns for a screenshot), plays to the end of the match and returns to "MainMenu"; then the run ends.
// The local client's screen is printed line by line. On real time, or (local match only) on virtual time as fast
// as the machine allows; paced by the local world's target frame rate once the game sets one. Closing the local
// client's window stops the run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/NetworkEndpoints.h"
#include "game/core/MatchEntry.h"
#include "services/EmbeddedServices.h"

namespace engine {
class World;
}

namespace fireteam {

class MatchPilot;

struct MatchRunOptions {
    // Connections to a fireteam-server; empty: the embedded services.
    std::function<engine::net::NetworkEndpoints()> server;
    int players = 2;          // of the local match, the local client included
    std::string displayName;  // on a server; empty keeps the account's own. The local match names its players.
    std::string room = "Fireteam";
    game::MatchRoomSettings settings;  // of the room, if this client makes it
    int fps = 60;
    bool virtualTime = false;  // frames of 1/fps s without waiting for the clock
    std::string assets;
    std::filesystem::path profileDir;
    std::uint64_t seed = 1;
    std::optional<std::uint64_t> frames;  // stop after this many frames
    std::optional<double> seconds;        // stop after this many seconds of match time
    bool localPlayerPlays = false;        // a person at a window goes through the local client's spawn menu
    bool faceNearestSoldier = false;      // the local client turns to the nearest soldier once in play
};

struct MatchRunResult {
    bool finished = false;  // every client came back to the menu after its match
    bool stopped = false;   // a limit or a stop signal ended the run first
    std::uint64_t frames = 0;
};

class MatchRun {
public:
    using Printer = std::function<void(const std::string&)>;
    MatchRun(MatchRunOptions options, Printer print);
    ~MatchRun();
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    MatchRunResult Run();
    // The local client's world (to draw it in a window, or to capture its screen).
    engine::World& LocalWorld() const { return *m_worlds.front(); }

private:
    void Step(double dt);

    MatchRunOptions m_options;
    Printer m_print;
    std::unique_ptr<services::EmbeddedServices> m_services;
    std::vector<std::unique_ptr<engine::World>> m_worlds;
    std::vector<std::unique_ptr<MatchPilot>> m_pilots;
    double m_time = 0;
};

}  // namespace fireteam
