/*
 * Registers the CanvasGroup component with the engine under that same name.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::CanvasGroup, "CanvasGroup", 0);
