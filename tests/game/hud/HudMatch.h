#pragma once
// Clients of one room on the first map, operated through their match interface as a player would: fingers on the
// spawn menu's buttons, and what each screen reads back. On the harness's virtual time.
#include <string>

#include "MatchFixture.h"

namespace hudtest {

// Paths of the match interface.
inline const std::string kMenu = "MatchUI/SpawnMenu";
inline const std::string kWindow0 = kMenu + "/Windows/Window0";
inline const std::string kWindow1 = kMenu + "/Windows/Window1";
inline const std::string kWindow2 = kMenu + "/Windows/Window2";
inline const std::string kWindow3 = kMenu + "/Windows/Window3";
inline const std::string kSpawnPanel = kMenu + "/SpawnPointList/SpawnPanel";

class HudMatch : public matchtest::MatchFixture {
public:
    using MatchFixture::MatchFixture;

    // A finger down on the element's centre for one frame of the match, then up.
    void Tap(std::size_t client, const std::string& path);
    bool Visible(std::size_t client, const std::string& path);
    bool Interactable(std::size_t client, const std::string& path);
    std::string Text(std::size_t client, const std::string& path);
    // The spawn menu walked as a player walks it: the spawn-location button at `location` (0 the random one),
    // on to the operators, the operator's button (in the defender panel), on to the loadout and confirm.
    void SpawnThroughMenu(std::size_t client, int location, int operatorId);
};

}  // namespace hudtest
