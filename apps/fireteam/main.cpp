// The Fireteam client. With its relay, chat and back end inside the process (the back end's database in the
// profile) it plays a local match: the local client and --players - 1 further headless clients in one room on
// the first map, to the end of the match and back to the menu, printing what the local player sees. On a
// fireteam-server given with --relay, --chat and --backend it loads the login scene and runs until interrupted.
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"
#include "engine/net/Network.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/runtime/RealTimeRunner.h"
#include "engine/services/Address.h"
#include "engine/services/RemoteEndpoints.h"
#include "LocalMatch.h"

static int Run(int argc, char** argv) {
    CLI::App app{"Fireteam: an online team first-person shooter (client, headless)"};
    std::string profile = "default";
    int fps = 60;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    // Started from another folder, the client still finds the authored data of the tree it was built from.
    std::string assets = std::filesystem::is_directory("assets") ? "assets" : FIRETEAM_SOURCE_ASSETS;
    std::uint64_t seed = 1;
    app.add_option("--profile", profile, "Profile name; its files live under $XDG_DATA_HOME/fireteam/<profile>")
        ->capture_default_str();
    app.add_option("--fps", fps, "Target frame rate")->capture_default_str()->check(CLI::Range(1, 1000));
    app.add_option("--frames", frames, "Stop after this many frames");
    app.add_option("--seconds", seconds, "Stop after this many seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--assets", assets, "Folder of the authored data")->capture_default_str();
    app.add_option("--seed", seed, "Seed of the world's random generator")->capture_default_str();
    std::string relayAddress, chatAddress, backendUrl;
    auto* relayOption =
        app.add_option("--relay", relayAddress, "A fireteam-server's relay (host:port) instead of the embedded one");
    auto* chatOption = app.add_option("--chat", chatAddress,
                                      "A fireteam-server's chat service (host:port) instead of the embedded one");
    auto* backendOption = app.add_option("--backend", backendUrl,
                                         "A fireteam-server's back end (http://host:port) instead of the embedded one");
    int players = 2;
    bool virtualTime = false;
    std::int32_t matchSeconds = 120;
    app.add_option("--players", players, "Clients in the local match, the local one included")
        ->capture_default_str()
        ->check(CLI::Range(1, 10));
    app.add_flag("--virtual", virtualTime, "Run the local match on virtual time, as fast as the machine allows");
    app.add_option("--match-seconds", matchSeconds, "Length of the local match's action phase")
        ->capture_default_str()
        ->check(CLI::Range(10, 3600));
    relayOption->needs(chatOption, backendOption);
    chatOption->needs(relayOption, backendOption);
    backendOption->needs(relayOption, chatOption);
    CLI11_PARSE(app, argc, argv);

    std::string error;
    auto profileDir = engine::ProfileDirectory(profile, error);
    if (!profileDir) {
        spdlog::error("--profile {}: {}", profile, error);
        return 2;
    }

    engine::RealTimeRunner::InstallStopSignals();
    if (relayAddress.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(*profileDir, ec);
        if (ec) {
            spdlog::error("cannot make the profile folder {}: {}", profileDir->string(), ec.message());
            return 1;
        }
        fireteam::LocalMatchOptions match;
        match.players = players;
        match.fps = fps;
        match.virtualTime = virtualTime;
        match.matchSeconds = matchSeconds;
        match.assets = assets;
        match.profileDir = *profileDir;
        match.seed = seed;
        match.frames = frames;
        match.seconds = seconds;
        auto print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        fireteam::LocalMatch local(match, print);
        print("network: embedded relay, chat and back end");
        print("running headless at " + std::to_string(fps) + " frames per second" + (virtualTime ? " of virtual time" : "") +
              "; profile " + profileDir->string());
        const fireteam::LocalMatchResult result = local.Run();
        if (result.finished) {
            print("local match over: back in the main menu");
            return EXIT_SUCCESS;
        }
        if (result.stopped) {
            print("stopped after " + std::to_string(result.frames) + " frames");
            return EXIT_SUCCESS;
        }
        print("local match did not finish");
        return 1;
    }

    const auto relay = engine::services::ParseHostPort(relayAddress, error);
    const auto chat = relay ? engine::services::ParseHostPort(chatAddress, error) : std::nullopt;
    const auto backend = chat ? engine::services::ParseHttpUrl(backendUrl, error) : std::nullopt;
    if (!backend) {
        spdlog::error("fireteam: {}", error);
        return 2;
    }
    engine::net::NetworkEndpoints endpoints = engine::services::RemoteEndpoints(*relay, *chat, *backend);
    const std::string where = "relay " + relayAddress + ", chat " + chatAddress + ", back end " + backendUrl;

    engine::WorldOptions options;
    options.name = "client";
    options.seed = seed;
    options.assetsRoot = assets;
    options.profileDir = *profileDir;
    engine::World world(options);
    engine::net::Network::Attach(world, std::move(endpoints));
    world.Log().Info("network: " + where);

    if (!world.Static<engine::SceneSystem>().LoadScene("UserLogin")) {
        return 1;
    }
    world.Log().Info("running headless at " + std::to_string(fps) + " frames per second; profile " +
                     profileDir->string());
    engine::RealTimeRunner runner(world, fps);
    std::uint64_t ran = runner.Run({frames, seconds});
    world.Shutdown();
    world.Log().Info("stopped after " + std::to_string(ran) + " frames");
    return EXIT_SUCCESS;
}

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        spdlog::error("fireteam: {}", e.what());
        return 1;
    }
}
