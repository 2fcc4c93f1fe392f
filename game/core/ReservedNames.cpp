/*
 * Builds the reserved-names text from two sources: bot names are copied as they stand, staff names
 * are filtered for repeats.
 */
#include "game/core/ReservedNames.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/core/vx_GameData.h"
#include "game/core/vx_GameTexts.h"

namespace game {

std::string ReservedNamesDocument(const vx_GameData& data) {
    std::vector<std::string> bots(vx_GameTexts::RandomNames.begin(), vx_GameTexts::RandomNames.end());
    std::vector<std::string> staff;
    for (const GameTeamInfo& user : data.GameTeam) {
        // A linear search keeps first-seen order; names match by exact, case-sensitive text.
        if (std::find(staff.begin(), staff.end(), user.UserName) == staff.end()) {
            staff.push_back(user.UserName);
        }
    }
    nlohmann::ordered_json document;
    document["botNames"] = bots;
    document["staffNames"] = staff;
    return document.dump(2) + "\n";
}

}  // namespace game
