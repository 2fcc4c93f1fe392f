#pragma once
// The relay and the chat service as hosted services: each owns its ENet host and its server core and runs
// them on a thread of its own.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "apps/fireteam-server/HostedService.h"
#include "relay/chat/ChatServer.h"
#include "relay/server/RelayServer.h"
#include "relay/transport/EnetTransport.h"

namespace fireteam {

// Runs `Core` (RelayServer or ChatServer) over UDP.
template <class Core, class Settings>
class UdpService final : public HostedService {
public:
    UdpService(std::string name, uint16_t port, Settings settings, relay::EnetSettings enet,
               relay::TicketVerifier& verifier)
        : m_name(std::move(name)), m_port(port), m_settings(std::move(settings)), m_enet(enet), m_verifier(verifier) {}
    ~UdpService() override { Stop(); }

    std::string Name() const override { return m_name; }
    // The bound port, once started (useful when asked for port 0).
    uint16_t Port() const { return m_transport ? m_transport->Port() : m_port; }

    void Start() override {
        m_transport = std::make_unique<relay::EnetServerTransport>(m_port, m_enet);
        m_core = std::make_unique<Core>(m_settings, *m_transport, m_verifier, m_clock);
        m_running = true;
        m_thread = std::thread([this] {
            while (m_running) {
                m_transport->Wait(5);
                m_core->Service();
            }
        });
    }
    void Stop() override {
        if (!m_thread.joinable()) {
            return;
        }
        m_running = false;
        m_thread.join();
        m_core.reset();
        m_transport.reset();
    }

private:
    std::string m_name;
    uint16_t m_port;
    Settings m_settings;
    relay::EnetSettings m_enet;
    relay::TicketVerifier& m_verifier;
    relay::SteadyClock m_clock;
    std::unique_ptr<relay::EnetServerTransport> m_transport;
    std::unique_ptr<Core> m_core;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};

using RelayService = UdpService<relay::RelayServer, relay::ServerSettings>;
using ChatService = UdpService<relay::chat::ChatServer, relay::chat::ChatSettings>;

}  // namespace fireteam
