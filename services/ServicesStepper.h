#pragma once
// Steps embedded services with one world's frames, at the end of each frame after the world's network has
// sent: how the client program runs them on real time (the harness steps them itself, on virtual time).
//
//     world.AddFacility<services::ServicesStepper>(services);
#include "engine/core/Facility.h"

namespace services {

class EmbeddedServices;

class ServicesStepper final : public engine::Facility {
public:
    explicit ServicesStepper(EmbeddedServices& services) : m_services(services) {}

    engine::PhaseMask Phases() const override { return {engine::FramePhase::Flush}; }
    // After the network's own flush.
    int Order() const override { return 1000; }
    void OnPhase(engine::FramePhase phase) override;

private:
    EmbeddedServices& m_services;
};

}  // namespace services
