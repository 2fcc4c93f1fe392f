#pragma once
// Clients of one room on the first map, operated through their match interface as a player would: fingers on the
// spawn menu's buttons, and what each screen reads back. On the harness's virtual time.
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "game/hud/SpawnMenuPaths.h"

namespace game {
class vx_PlayerDamageManager;
}

namespace hudtest {

using game::SpawnMenuPaths::kMenu;
using game::SpawnMenuPaths::kSpawnPanel;
using game::SpawnMenuPaths::kWindow0;
using game::SpawnMenuPaths::kWindow1;
using game::SpawnMenuPaths::kWindow2;
using game::SpawnMenuPaths::kWindow3;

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
    // Every client on the map whose spawn menu is open on its first step walks it (random location, operator 0);
    // the clients that did.
    std::vector<std::size_t> SpawnThroughOpenMenus();
    // The client's own soldier lives: its match manager holds one and its world counts the player alive.
    bool Alive(std::size_t client);
    // Every client's soldier lives, and every client sees every one alive.
    bool AllPlaying();
    // `viewer`'s copy of `owner`'s soldier, there and not dead; null when none.
    game::vx_PlayerDamageManager* LiveCopy(std::size_t viewer, std::size_t owner);
    // A lethal hit of the killer on the victim's soldier as the killer's client sees it, through the soldier's
    // own damage path; false when the killer's world holds no live soldier of the victim.
    bool Shoot(std::size_t killer, std::size_t victim, const std::string& weapon);
};

}  // namespace hudtest
