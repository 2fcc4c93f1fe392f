#pragma once
// Where the spawn menu's elements lie in the map's interface, for whatever drives it with fingers (the headless
// clients of a match run, tests): the menu, its windows, the spawn-location panel, and the presses that spawn.
#include <string>
#include <vector>

namespace game::SpawnMenuPaths {

inline const std::string kMenu = "MatchUI/SpawnMenu";
inline const std::string kWindow0 = kMenu + "/Windows/Window0";
inline const std::string kWindow1 = kMenu + "/Windows/Window1";
inline const std::string kWindow2 = kMenu + "/Windows/Window2";
inline const std::string kWindow3 = kMenu + "/Windows/Window3";
inline const std::string kSpawnPanel = kMenu + "/SpawnPointList/SpawnPanel";

// The buttons a player presses to spawn, in order: the spawn location (0 the random one), on to the operators, the
// operator's button in the defender panel, on to the loadout, confirm.
inline std::vector<std::string> SpawnPresses(int location, int operatorId) {
    return {kSpawnPanel + "/Location" + std::to_string(location), kWindow0 + "/Next",
            kWindow1 + "/DefenderPanel/Operator" + std::to_string(operatorId), kWindow1 + "/Next",
            kWindow2 + "/Confirm"};
}

}  // namespace game::SpawnMenuPaths
