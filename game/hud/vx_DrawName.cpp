/*
 * Registers the name tag with the engine under the name vx_DrawName.
 */
#include "game/hud/vx_DrawName.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(game::vx_DrawName, "vx_DrawName", 0);
