/*
 * Registers engine::Outline as a component under the name "Outline".
 */
#include "engine/ui/Outline.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::Outline, "Outline", 0);
