// The Fireteam client, headless unless asked for a window. With its relay, chat and back end inside the process (the
// back end's database in the profile) it plays a local match: the local client and --players - 1 further headless
// clients in one room, to the end of the match and back to the menu, printing what the local player sees. On a
// fireteam-server given with --relay, --chat and --backend it plays one match there in the room --room, making it
// if it is not there yet. With --window the local client is drawn in a window and played with keyboard and mouse;
// with --screenshot it is drawn offscreen and its last frame written as a picture.
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/World.h"
#include "engine/files/AssetNames.h"
#include "engine/files/EnumNames.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/RealTimeRunner.h"
#include "engine/window/Window.h"
#include "services/Address.h"
#include "services/RemoteEndpoints.h"
#include "MatchRun.h"

namespace {

// A scene of the authored data that is not the login or the menu scene.
bool IsMap(const std::filesystem::path& assets, const std::string& name) {
    // The name is checked before it becomes part of a path, since && stops at the first part that
    // is false.
    return name != "UserLogin" && name != "MainMenu" && engine::InvalidAssetName(name).empty() &&
           std::filesystem::is_regular_file(assets / "scenes" / (name + ".json"));
}

}  // namespace

// Reads and checks the options, then builds the match, attaches a picture if one is wanted, and
// runs it. Returns 2 for a value refused after parsing, 1 for a later failure, and success for a
// match that finished or was stopped. Exceptions pass through to main.
static int Run(int argc, char** argv) {
    CLI::App app{"Fireteam: an online team first-person shooter (client; headless unless --window)"};
    std::string profile = "default";
    fireteam::MatchRunOptions match;
    // Started from another folder, the client still finds the authored data of the tree it was built from.
    match.assets = std::filesystem::is_directory("assets") ? "assets" : FIRETEAM_SOURCE_ASSETS;
    // Set before the options are registered, because capture_default_str copies the value of that
    // moment into the help text.
    match.settings.timeRoom = 120;
    match.room = "Fireteam";
    app.add_option("--profile", profile, "Profile name; its files live under $XDG_DATA_HOME/fireteam/<profile>")
        ->capture_default_str();
    // The lower bound of 1 matters: the frame length is computed as 1.0 / fps.
    app.add_option("--fps", match.fps, "Target frame rate")->capture_default_str()->check(CLI::Range(1, 1000));
    // Without this option match.frames stays empty, which means no limit; the same holds for
    // --seconds.
    auto* framesOption = app.add_option("--frames", match.frames, "Stop after this many frames");
    app.add_option("--seconds", match.seconds, "Stop after this many seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--assets", match.assets, "Folder of the authored data")->capture_default_str();
    app.add_option("--seed", match.seed, "Seed of the world's random generator")->capture_default_str();
    std::string relayAddress, chatAddress, backendUrl;
    auto* relayOption =
        app.add_option("--relay", relayAddress, "A fireteam-server's relay (host:port) instead of the embedded one");
    auto* chatOption = app.add_option("--chat", chatAddress,
                                      "A fireteam-server's chat service (host:port) instead of the embedded one");
    auto* backendOption = app.add_option("--backend", backendUrl,
                                         "A fireteam-server's back end (http://host:port) instead of the embedded one");
    // The pointer is kept so that count() can later tell a typed --players 2 from the default of
    // 2.
    auto* playersOption =
        app.add_option("--players", match.players, "Clients in the local match, the local one included")
            ->capture_default_str()
            ->check(CLI::Range(1, 10));
    auto* virtualOption = app.add_flag("--virtual", match.virtualTime,
                                       "Run the local match on virtual time, as fast as the machine allows");
    auto* nameOption =
        app.add_option("--name", match.displayName, "Display name on a fireteam-server (kept by its back end)");
    app.add_option("--room", match.room, "Room to play in; made with the options below if it is not there yet")
        ->capture_default_str();
    // Map and mode are taken as plain text and checked after parsing, since a map is looked up in
    // the --assets folder, which may come later on the command line.
    std::string map = "Outpost";
    app.add_option("--map", map, "Map of a room this client makes")->capture_default_str();
    std::string mode = "TDM";
    app.add_option("--mode", mode,
                   "Game mode of a room this client makes: TDM, HR, CP, SND, GR, HCTDM, Conquest or NightOps")
        ->capture_default_str();
    app.add_option("--match-seconds", match.settings.timeRoom, "Length of the match's action phase (of each round)")
        ->capture_default_str()
        ->check(CLI::Range(10, 3600));
    // Has no default to show in the help, because the default depends on the mode and is filled in
    // after parsing.
    auto* maxScoreOption =
        app.add_option("--max-score", match.settings.maxScore,
                       "Kills, points or rounds that end the match (by default 3 rounds in a round mode, 500 points "
                       "in Conquest, 50 otherwise)")
            ->check(CLI::Range(1, 1000));
    bool window = false, fullscreen = false;
    int width = 1280, height = 720;
    std::string screenshot;
    auto* windowOption =
        app.add_flag("--window", window, "Draw the local client in a window and play it with keyboard and mouse");
    auto* widthOption = app.add_option("--width", width, "Width of the window or the screenshot, in pixels")
                            ->capture_default_str()
                            ->check(CLI::Range(64, 8192));
    auto* heightOption = app.add_option("--height", height, "Height of the window or the screenshot, in pixels")
                             ->capture_default_str()
                             ->check(CLI::Range(64, 8192));
    auto* fullscreenOption = app.add_flag("--fullscreen", fullscreen, "The window covers the whole screen");
    auto* screenshotOption =
        app.add_option("--screenshot", screenshot,
                       "Draw the local client offscreen (no display needed) and write its last frame as PNG");
    fullscreenOption->needs(windowOption);
    // A window is played by a person, so it runs on real time, and one run draws either on screen
    // or offscreen.
    windowOption->excludes(screenshotOption, virtualOption);
    // The picture is taken after the run has ended, so the frame limit decides which moment of the
    // match it shows.
    screenshotOption->needs(framesOption);
    // A fullscreen window takes its size from the screen, so a size given beside it is refused
    // rather than ignored.
    widthOption->excludes(fullscreenOption);
    heightOption->excludes(fullscreenOption);
    std::string bots = "on";
    app.add_option("--bots", bots, "Bots fill the empty places of a room this client makes (never in the round modes)")
        ->capture_default_str()
        ->check(CLI::IsMember({"on", "off"}));
    match.settings.botDifficulty = 1;
    app.add_option("--bot-difficulty", match.settings.botDifficulty,
                   "How fast the bots turn and aim: 0 slow, 1 normal, 2 fast")
        ->capture_default_str()
        ->check(CLI::Range(0, 2));
    // The three addresses come together or not at all. The code below relies on this when it looks
    // at relayAddress alone to choose between the embedded services and a server.
    relayOption->needs(chatOption, backendOption);
    chatOption->needs(relayOption, backendOption);
    backendOption->needs(relayOption, chatOption);
    // A server run has one client here and follows the server's clock. Excluding on --relay is
    // enough, since --chat and --backend cannot be given without it.
    relayOption->excludes(playersOption, virtualOption);
    nameOption->needs(relayOption);
    // The macro returns from this function on a parse error and also after --help, so nothing
    // below runs in those cases.
    CLI11_PARSE(app, argc, argv);

    std::string error;
    auto profileDir = engine::ProfileDirectory(profile, error);
    if (!profileDir) {
        spdlog::error("--profile {}: {}", profile, error);
        return 2;
    }
    // Comes before the map check, so that a wrong folder is reported as such and not as an unknown
    // map.
    if (!std::filesystem::is_directory(match.assets)) {
        spdlog::error("--assets {}: not a folder", match.assets);
        return 2;
    }
    if (!IsMap(match.assets, map)) {
        spdlog::error("--map {}: not a map of {}", map, match.assets);
        return 2;
    }
    const std::optional<game::GameMode> gameMode = engine::EnumFromName<game::GameMode>(mode);
    if (!gameMode) {
        spdlog::error("--mode {}: not a game mode", mode);
        return 2;
    }
    match.settings.mode = *gameMode;
    // As casual matchmaking makes rooms: bots on, except in the round modes, and the mode's score limit.
    match.settings.withBots = bots == "on" && !game::IsRoundMode(*gameMode);
    // Asks whether the option was typed, not what it holds: --max-score 50 in Conquest stays 50,
    // while leaving it out gives 500.
    if (maxScoreOption->count() == 0) {
        match.settings.maxScore = game::IsRoundMode(*gameMode) ? 3 : *gameMode == game::GameMode::Conquest ? 500 : 50;
    }
    match.settings.map = map;
    match.profileDir = *profileDir;

    auto print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    if (relayAddress.empty()) {
        print("network: embedded relay, chat and back end");
    } else {
        // An address is parsed only if the one before it was good. So error keeps the text of the
        // first failure, and testing backend covers all three.
        const auto relay = services::ParseHostPort(relayAddress, error);
        const auto chat = relay ? services::ParseHostPort(chatAddress, error) : std::nullopt;
        const auto backend = chat ? services::ParseHttpUrl(backendUrl, error) : std::nullopt;
        if (!backend) {
            spdlog::error("fireteam: {}", error);
            return 2;
        }
        // Captures copies of the parsed values, because the function is called later, in the
        // constructor of MatchRun, when these locals are gone.
        match.server = [relay = *relay, chat = *chat, backend = *backend] {
            return services::RemoteEndpoints(relay, chat, backend);
        };
        print("network: relay " + relayAddress + ", chat " + chatAddress + ", back end " + backendUrl);
    }
    // The folder has to be there before MatchRun is built, which puts services.log into it. A
    // folder that already exists is no error and leaves ec clear.
    std::error_code ec;
    std::filesystem::create_directories(*profileDir, ec);
    if (ec) {
        spdlog::error("cannot make the profile folder {}: {}", profileDir->string(), ec.message());
        return 1;
    }

    if (!screenshot.empty()) {
        // Relative to where the program was started, not to the profile.
        screenshot = std::filesystem::absolute(screenshot).string();
    }
    // The loop in MatchRun::Run asks for the signal before each frame, so a stop ends the run in
    // order, with the worlds shut down.
    engine::RealTimeRunner::InstallStopSignals();
    // Keeps the local pilot from pressing through the spawn menu and from fighting; it still signs
    // in and enters the room.
    match.localPlayerPlays = window;
    if (!screenshot.empty()) {
        match.faceNearestSoldier = true;
        // A picture gets a full room of 10 unless --players was typed. On a server the number has
        // no effect, as MatchRun makes one client there.
        if (playersOption->count() == 0) {
            match.players = 10;
        }
    }
    // The constructor already makes the worlds, so the local one can be attached to a window
    // below, before Run loads its first scene.
    fireteam::MatchRun run(match, print);
    if (window || !screenshot.empty()) {
        engine::window::WindowOptions options;
        // The two options exclude each other, so without a window this can only be the screenshot
        // case.
        options.kind = window ? engine::window::VideoKind::OnScreen : engine::window::VideoKind::Offscreen;
        options.width = width;
        options.height = height;
        options.fullscreen = fullscreen;
        std::string error;
        if (!engine::window::Attach(run.LocalWorld(), options, error)) {
            spdlog::error("fireteam: cannot draw {}: {}", window ? "in a window" : "offscreen", error);
            return 1;
        }
    }
    // The rate shown is the one asked for; the loop changes to the game's own target once that is
    // above zero.
    print(std::string(window                ? "running in a window"
                      : !screenshot.empty() ? "running offscreen"
                                            : "running headless") +
          " at " + std::to_string(match.fps) + " frames per second" + (match.virtualTime ? " of virtual time" : "") +
          "; profile " + profileDir->string());
    const fireteam::MatchRunResult result = run.Run();
    // Comes before the results are looked at, so a run ended by --frames still gets its picture.
    // The local world is alive here because run is destroyed only when this function returns.
    if (!screenshot.empty()) {
        engine::World::Scope scope(run.LocalWorld());
        if (engine::ScreenCapture::CaptureScreenshot(screenshot) != engine::CaptureResult::Written) {
            spdlog::error("fireteam: cannot write the screenshot {} (see the lines above)", screenshot);
            return 1;
        }
        print("screenshot: " + screenshot + " after " + std::to_string(result.frames) + " frames");
    }
    if (result.finished) {
        print("match over: back in the main menu");
        return EXIT_SUCCESS;
    }
    // Reaching a limit counts as success: --frames 600 ends with exit code 0 after 600 frames.
    if (result.stopped) {
        print("stopped after " + std::to_string(result.frames) + " frames");
        return EXIT_SUCCESS;
    }
    // Left for a login scene that did not load, a pilot that failed, or a local client that ended
    // outside the menu.
    print("the match did not finish");
    return 1;
}

int main(int argc, char** argv) {
    try {
        // Among what arrives here is the constructor's error about the device account; run and its
        // worlds are already unwound by then.
        return Run(argc, argv);
    } catch (const std::exception& e) {
        spdlog::error("fireteam: {}", e.what());
        return 1;
    }
}
