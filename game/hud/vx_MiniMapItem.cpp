/*
 * Registers the mini-map mark with the engine under the name vx_MiniMapItem.
 */
#include "game/hud/vx_MiniMapItem.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(game::vx_MiniMapItem, "vx_MiniMapItem", 0);
