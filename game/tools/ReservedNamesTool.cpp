// fireteam-reserved-names: writes the back end's reserved-names file from the game's bot names and staff table,
// so that the back end reserves exactly the names the game uses.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/World.h"
#include "game/core/ReservedNames.h"
#include "game/core/vx_GameData.h"

// Returns 0 once the file is written and 1 when loading, writing or an exception stops it, so a
// build script can rely on the exit code.
int main(int argc, char** argv) {
    try {
        CLI::App app("Writes the back end's reserved-names file from the game's data");
        std::filesystem::path assets = "assets";
        std::filesystem::path out = "assets/backend/reserved-names.json";
        app.add_option("--assets", assets, "the game's assets folder (holds GameData.json)");
        app.add_option("--out", out, "the file to write");
        // This macro returns from main itself, for the help option as well as for bad arguments,
        // so nothing is loaded or written then.
        CLI11_PARSE(app, argc, argv);

        engine::WorldOptions options;
        options.name = "reserved-names";
        options.assetsRoot = assets;
        options.logToConsole = false;
        engine::World world(options);
        // The scope must be declared after the world, so that it is destroyed first.
        engine::World::Scope scope(world);
        const game::vx_GameData* data = game::vx_GameData::Instance();
        if (!data) {
            // Console logging is off, so the collected lines are printed here to show why loading
            // failed.
            for (const engine::LogLine& line : world.Log().Lines()) {
                std::cerr << line.text << "\n";
            }
            std::cerr << "fireteam-reserved-names: the settings asset could not be loaded\n";
            return 1;
        }
        // Built before the file is opened, because opening truncates it; an exception here leaves
        // the old file intact.
        const std::string document = game::ReservedNamesDocument(*data);
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        // The flush forces buffered bytes out now, so a full disk is reported instead of being
        // lost in the destructor.
        if (!(file << document) || !file.flush()) {
            std::cerr << "fireteam-reserved-names: cannot write " << out << "\n";
            return 1;
        }
        std::cout << "wrote " << out << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "fireteam-reserved-names: " << e.what() << "\n";
        return 1;
    } catch (...) {
        std::cerr << "fireteam-reserved-names: unknown failure\n";
        return 1;
    }
}
