/*
 * Registers the concrete effects as components under the names scenes use. IntensityEffect is not
 * registered, as it serves only as a base for the effects with a single strength.
 */
#include "engine/render/CameraEffects.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::ColorGrading, "ColorGrading", 0);
ENGINE_REGISTER_COMPONENT(engine::MotionBlur, "MotionBlur", 0);
ENGINE_REGISTER_COMPONENT(engine::PostProcessor, "PostProcessor", 0);
ENGINE_REGISTER_COMPONENT(engine::NightVision, "NightVision", 0);
ENGINE_REGISTER_COMPONENT(engine::HeatVision, "HeatVision", 0);
ENGINE_REGISTER_COMPONENT(engine::ScanEffect, "ScanEffect", 0);
ENGINE_REGISTER_COMPONENT(engine::GlitchEffect, "GlitchEffect", 0);
ENGINE_REGISTER_COMPONENT(engine::Exposure, "Exposure", 0);
