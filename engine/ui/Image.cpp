/*
 * Registers the Image component with the engine under that same name.
 */
#include "engine/ui/Image.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::Image, "Image", 0);
