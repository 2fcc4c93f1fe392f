#include "engine/services/ServicesStepper.h"

#include "engine/core/Time.h"
#include "engine/services/EmbeddedServices.h"

namespace engine::services {

void ServicesStepper::OnPhase(FramePhase) {
    m_services.Step(Time::UnscaledDeltaTime());
}

}  // namespace engine::services
