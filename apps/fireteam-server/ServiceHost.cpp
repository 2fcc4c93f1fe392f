/*
 * Starts the services in order and unwinds them in reverse; m_started counts those running, so a
 * repeated StopAll does nothing.
 */
#include <spdlog/spdlog.h>

#include "apps/fireteam-server/HostedService.h"

namespace fireteam {

void ServiceHost::StartAll() {
    try {
        // The count grows only after Start returns, so a service that threw is not stopped.
        for (; m_started < m_services.size(); ++m_started) {
            m_services[m_started]->Start();
            spdlog::info("{} started", m_services[m_started]->Name());
        }
    } catch (...) {
        StopAll();
        throw;
    }
}

void ServiceHost::StopAll() {
    while (m_started > 0) {
        HostedService& service = *m_services[--m_started];
        service.Stop();
        spdlog::info("{} stopped", service.Name());
    }
}

}  // namespace fireteam
