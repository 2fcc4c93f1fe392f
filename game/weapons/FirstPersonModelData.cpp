/*
 * Looks up a model template by weapon id, then blueprint index, with a bad id giving null and a
 * bad index falling back.
 */
#include "game/weapons/FirstPersonModelData.h"

namespace game {

const engine::TemplateRef* FirstPersonModelData::GetWeapon(std::int32_t ID, std::int32_t BluePrintID) const {
    if (ID < 0 || static_cast<std::size_t>(ID) >= AllWeapons.size()) {
        return nullptr;
    }
    const std::vector<engine::TemplateRef>& models = AllWeapons[static_cast<std::size_t>(ID)].FPSTemplate;
    if (models.empty()) {
        return nullptr;
    }
    // In a row of two models, index 5 or -1 gives model 0.
    if (BluePrintID < 0 || static_cast<std::size_t>(BluePrintID) >= models.size()) {
        BluePrintID = 0;
    }
    return &models[static_cast<std::size_t>(BluePrintID)];
}

}  // namespace game
