#pragma once
// The back end's reserved-names file ({"botNames": [...], "staffNames": [...]}), made from the game's own data: the
// bot names of vx_GameTexts and the staff table of the settings asset. The game's copy of that file
// (assets/backend/reserved-names.json) is written by the fireteam-reserved-names tool and checked by a test.
#include <string>

namespace game {

class vx_GameData;

// The file's text: two-space indented JSON and a final line break; staff names in table order, each once.
std::string ReservedNamesDocument(const vx_GameData& data);

}  // namespace game
