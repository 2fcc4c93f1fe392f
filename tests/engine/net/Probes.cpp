/*
 * Registers the probe components by type name, which lets the fixture's scene and template JSON
 * ask for them; SoldierBridge is no component and so has no entry here.
 */
#include "Probes.h"

#include "engine/core/Registration.h"

ENGINE_REGISTER_COMPONENT(nettest::CallProbe, "test.CallProbe", 0);
ENGINE_REGISTER_COMPONENT(nettest::OtherProbe, "test.OtherProbe", 0);
ENGINE_REGISTER_COMPONENT(nettest::Bystander, "test.Bystander", 0);
ENGINE_REGISTER_COMPONENT(nettest::HealthStream, "test.HealthStream", 0);
ENGINE_REGISTER_COMPONENT(nettest::LabelStream, "test.LabelStream", 0);
ENGINE_REGISTER_COMPONENT(nettest::SetupProbe, "test.SetupProbe", 0);
ENGINE_REGISTER_COMPONENT(nettest::CallbackRecorder, "test.CallbackRecorder", 0);
ENGINE_REGISTER_COMPONENT(nettest::ThrowingCallbacks, "test.ThrowingCallbacks", 0);
