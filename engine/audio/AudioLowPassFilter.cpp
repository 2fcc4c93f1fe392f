/*
 * Registers the filter component; its settings live in the header.
 */
#include "engine/audio/AudioLowPassFilter.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::AudioLowPassFilter, "AudioLowPassFilter", 0);
