/*
 * Clears PressingE on both edges, so a hold begun on one prompt does not carry into the next.
 */
#include "game/player/PressE.h"

#include "engine/core/Registration.h"
#include "game/player/vx_TouchHelper.h"

namespace game {

void PressE::OnEnable() {
    if (TouchHelper) {
        TouchHelper->PressingE = false;
    }
}

void PressE::OnDisable() {
    if (TouchHelper) {
        TouchHelper->PressingE = false;
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::PressE, "PressE", 0);
