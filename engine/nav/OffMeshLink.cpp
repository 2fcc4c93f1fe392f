/*
 * Works out a link's end points, with its own object standing in for a missing transform, and
 * passes its switch on to the loaded mesh.
 */
#include "engine/nav/OffMeshLink.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

Vector3 OffMeshLink::StartPosition() const {
    return m_startTransform ? m_startTransform->Position() : GetTransform().Position();
}

Vector3 OffMeshLink::EndPosition() const {
    return m_endTransform ? m_endTransform->Position() : GetTransform().Position();
}

void OffMeshLink::SetActivated(bool activated) {
    m_activated = activated;
    // GetFacility, unlike NavigationSystem::Of, creates no navigation just for a switch.
    if (auto* nav = GetWorld().GetFacility<NavigationSystem>()) {
        nav->LinkActivationChanged(*this);
    }
}

}  // namespace engine
