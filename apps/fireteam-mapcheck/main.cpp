// fireteam-mapcheck MAP: loads a map, bakes its navigation mesh and reports what it holds and what is wrong.
// MAP is a map name (looked up under --assets) or the path of its scene file (<assets>/scenes/<name>.json).
// Exit status: 0 for a good map, 1 when it has problems, 2 when it cannot be read.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "MapCheck.h"
#include "engine/files/AssetNames.h"

namespace {

int Run(int argc, char** argv) {
    CLI::App app{"Checks a Fireteam map: size, colliders, walkable area, spawn points"};
    std::string map;
    std::string assets = "assets";
    mapcheck::Options options;
    app.add_option("MAP", map, "Map name, or the path of its scene file")->required();
    app.add_option("--assets", assets, "Folder of the authored data (for a map given by name)")->capture_default_str();
    app.add_option("--players", options.players, "Room size; each team needs half as many spawn points")
        ->capture_default_str()
        ->check(CLI::Range(2, 64));
    app.add_option("--speed", options.runningSpeed, "Running speed for the crossing time, m/s")
        ->capture_default_str()
        ->check(CLI::Range(0.1, 50.0));
    CLI11_PARSE(app, argc, argv);

    std::filesystem::path file(map);
    if (file.extension() == ".json") {
        // <assets>/scenes/<name>.json
        std::filesystem::path scenes = file.parent_path();
        if (scenes.filename() != "scenes") {
            std::fprintf(stderr, "%s: a map file lives in the scenes folder of its assets\n", map.c_str());
            return 2;
        }
        assets = scenes.parent_path().empty() ? "." : scenes.parent_path().string();
        map = file.stem().string();
    }
    if (std::string why = engine::InvalidAssetName(map); !why.empty()) {
        std::fprintf(stderr, "%s: not a map name: %s\n", map.c_str(), why.c_str());
        return 2;
    }

    mapcheck::Report report = mapcheck::CheckMap(assets, map, options);
    for (const std::string& line : report.lines) {
        std::printf("%s\n", line.c_str());
    }
    if (!report.loaded) {
        for (const std::string& p : report.problems) {
            std::fprintf(stderr, "%s\n", p.c_str());
        }
        return 2;
    }
    if (report.problems.empty()) {
        std::printf("problems: none\n");
        return 0;
    }
    std::printf("problems: %zu\n", report.problems.size());
    for (const std::string& p : report.problems) {
        std::printf("  %s\n", p.c_str());
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fireteam-mapcheck: %s\n", e.what());
        return 2;
    }
}
