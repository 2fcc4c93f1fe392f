/*
 * Registers the Light component under its scene name with order 0.
 */
#include "engine/render/Light.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::Light, "Light", 0);
