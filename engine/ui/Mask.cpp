/*
 * Registers engine::Mask as a component under the name "Mask".
 */
#include "engine/ui/Mask.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::Mask, "Mask", 0);
