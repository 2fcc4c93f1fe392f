#pragma once
// The client's run, headless. On the embedded relay, chat and back end it is the local match: the local client and
// further headless clients in one process, each a world of its own with its own profile folder. On a
// fireteam-server it is this client alone. Every client starts at "UserLogin" and presses through the screens
// (MatchPilot): it signs in (registering a new profile's account on the form), passes a new account's tutorial
// room, enters a match from the menu (the local client quick-plays and so makes the casual room, the others search
// once it is listed; or a named room through the browser or the creation panel), goes through the spawn menu,
// fights with the touch controls (MatchFighter; not a local client that a person plays or that turns for a
// screenshot), plays to the end and returns to the menu, as many matches as asked; then the run ends. The local
// client's screen is printed line by line. On real time, or (local match only) on virtual time as fast as the machine
// allows; paced by the local world's target frame rate once the game sets one. Closing the local client's window
// stops the run.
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
    std::string displayName;  // on a server: the name a new profile registers under. The local match names its own.
    std::string room;         // empty: quick play (the local match's others search); else this room
    game::MatchRoomSettings settings;  // the mode; the time and limit of a room made on the creation panel
    int matches = 1;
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
    bool finished = false;  // every client came back to the menu after its matches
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
