/*
 * Passes the night vision switch on to the referenced effect, doing nothing when none is set, and
 * registers the component.
 */
#include "game/core/CameraEffect.h"

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/Registration.h"
#include "engine/render/CameraEffects.h"

namespace game {

void CameraEffect::OnNVGActive(bool active) {
    if (NightVision) {
        NightVision->SetEnabled(active);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CameraEffect, "CameraEffect", 0);
