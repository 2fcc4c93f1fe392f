#include "game/modes/vx_ItemManager.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(game::vx_ItemManager, "vx_ItemManager", 0);
