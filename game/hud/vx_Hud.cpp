/*
 * Registers the marker and, on waking, makes its own transform the target when none is set.
 */
#include "game/hud/vx_Hud.h"

#include "engine/core/Registration.h"

namespace game {

void vx_Hud::Awake() {
    if (!HudInfo.m_Target) {
        HudInfo.m_Target = &GetTransform();
    }
    if (HudInfo.ShowDynamically) {
        HudInfo.Hide = true;
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_Hud, "vx_Hud", 0);
