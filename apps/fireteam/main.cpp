// The Fireteam client: starts a world, loads the login scene and runs in real time until interrupted.
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <optional>

#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/runtime/RealTimeRunner.h"

static int Run(int argc, char** argv) {
    CLI::App app{"Fireteam: an online team first-person shooter (client, headless)"};
    std::string profile = "default";
    int fps = 60;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::string assets = "assets";
    std::uint64_t seed = 1;
    app.add_option("--profile", profile, "Profile name; its files live under $XDG_DATA_HOME/fireteam/<profile>")
        ->capture_default_str();
    app.add_option("--fps", fps, "Target frame rate")->capture_default_str()->check(CLI::Range(1, 1000));
    app.add_option("--frames", frames, "Stop after this many frames");
    app.add_option("--seconds", seconds, "Stop after this many seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--assets", assets, "Folder of the authored data")->capture_default_str();
    app.add_option("--seed", seed, "Seed of the world's random generator")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::string error;
    auto profileDir = engine::ProfileDirectory(profile, error);
    if (!profileDir) {
        spdlog::error("--profile {}: {}", profile, error);
        return 2;
    }

    engine::WorldOptions options;
    options.name = "client";
    options.seed = seed;
    options.assetsRoot = assets;
    options.profileDir = *profileDir;
    engine::World world(options);

    engine::RealTimeRunner::InstallStopSignals();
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
