#pragma once
// The relay and the chat service as hosted services: the relay on one or more hosts of its own threads
// (relay::UdpRelay), the chat on one ENet host and thread, both serviced in passes of relay::kPassSeconds.
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "apps/fireteam-server/HostedService.h"
#include "relay/chat/ChatServer.h"
#include "relay/server/UdpRelay.h"
#include "relay/transport/EnetTransport.h"
#include "relay/transport/PassTimer.h"

namespace fireteam {

class RelayService final : public HostedService {
public:
    RelayService(std::string name, relay::UdpRelaySettings settings, relay::TicketVerifier& verifier)
        : m_name(std::move(name)), m_settings(std::move(settings)), m_verifier(verifier) {}
    ~RelayService() override { Stop(); }

    std::string Name() const override { return m_name; }
    // The bound ports once started, host 0 first (useful when asked for port 0).
    std::vector<uint16_t> Ports() const { return m_relay ? m_relay->Ports() : std::vector<uint16_t>{}; }

    void Start() override {
        m_relay = std::make_unique<relay::UdpRelay>(m_settings, m_verifier);
        m_relay->Start();
        // The system may hold the buffers below what was asked for (net.core.rmem_max); then a burst is lost.
        spdlog::info("{}: {} host(s), each with a {} KiB receive buffer", m_name, m_relay->Ports().size(),
                     m_relay->SocketBufferBytes() / 1024);
    }
    void Stop() override { m_relay.reset(); }

    const relay::UdpRelay* Relay() const { return m_relay.get(); }

private:
    std::string m_name;
    relay::UdpRelaySettings m_settings;
    relay::TicketVerifier& m_verifier;
    std::unique_ptr<relay::UdpRelay> m_relay;
};

class ChatService final : public HostedService {
public:
    ChatService(std::string name, uint16_t port, relay::chat::ChatSettings settings, relay::EnetSettings enet,
                relay::TicketVerifier& verifier)
        : m_name(std::move(name)), m_port(port), m_settings(std::move(settings)), m_enet(enet), m_verifier(verifier) {}
    ~ChatService() override { Stop(); }

    std::string Name() const override { return m_name; }
    // The bound port, once started (useful when asked for port 0).
    uint16_t Port() const { return m_transport ? m_transport->Port() : m_port; }

    void Start() override {
        m_transport = std::make_unique<relay::EnetServerTransport>(m_port, m_enet);
        m_core = std::make_unique<relay::chat::ChatServer>(m_settings, *m_transport, m_verifier, m_clock);
        m_running = true;
        m_thread = std::thread([this] {
            relay::PassTimer passes(relay::kPassSeconds);
            while (m_running) {
                passes.WaitForNext();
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
    relay::chat::ChatSettings m_settings;
    relay::EnetSettings m_enet;
    relay::TicketVerifier& m_verifier;
    relay::SteadyClock m_clock;
    std::unique_ptr<relay::EnetServerTransport> m_transport;
    std::unique_ptr<relay::chat::ChatServer> m_core;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};

}  // namespace fireteam
