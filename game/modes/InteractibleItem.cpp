/*
 * Registers the component under its name; its behaviour sits in the header.
 */
#include "game/modes/InteractibleItem.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(game::InteractibleItem, "InteractibleItem", 0);
