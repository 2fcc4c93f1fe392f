/*
 * Steps the services by unscaled frame time, so game time scaling doesn't slow them.
 */
#include "services/ServicesStepper.h"

#include "engine/core/Time.h"
#include "services/EmbeddedServices.h"

namespace services {

void ServicesStepper::OnPhase(engine::FramePhase) {
    m_services.Step(engine::Time::UnscaledDeltaTime());
}

}  // namespace services
