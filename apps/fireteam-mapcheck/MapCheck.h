#pragma once
// The checks of one map, in a world of its own: what the map holds and what is wrong with it.
//
// Conventions a map follows: spawn points are the children of "SpawnPoints/Delta" and "SpawnPoints/Recon";
// a spawn point stands on the navigation mesh (within half a metre across, a metre up or down) with room for
// a standing player (a 0.4 m by 1.8 m capsule touching no solid collider); every off-mesh link reaches the
// mesh at both ends.
#include <filesystem>
#include <string>
#include <vector>

namespace mapcheck {

struct Options {
    int players = 10;          // the room size: each team needs half as many spawn points
    float runningSpeed = 6.f;  // m/s, for the crossing time between the two teams' spawn points
};

struct Report {
    std::vector<std::string> lines;     // what the map holds
    std::vector<std::string> problems;  // empty for a good map
    bool loaded = false;                // false when the map could not be read at all
};

Report CheckMap(const std::filesystem::path& assets, const std::string& map, const Options& options);

}  // namespace mapcheck
