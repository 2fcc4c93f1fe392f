/*
 * Builds a set of ENet hosts, each with its transport, relay server and thread, and runs them in
 * timed passes. The hosts share the directory, the clock and, where there are several, the census.
 * Each thread publishes a copy of its server's counters after a pass, and the summing methods read
 * those copies.
 */
#include "relay/server/UdpRelay.h"

#include <pthread.h>

#include <ctime>
#include <string>

#include "relay/transport/ConnectionCensus.h"
#include "relay/transport/PassTimer.h"

namespace relay {

struct UdpRelay::Host {
    std::unique_ptr<EnetServerTransport> transport;
    std::unique_ptr<RelayServer> server;
    std::thread thread;
    pthread_t handle{};        // of the running thread, for its CPU clock
    mutable std::mutex mutex;  // guards the two below
    ServerStats stats;
    size_t peers = 0;
};

UdpRelay::UdpRelay(UdpRelaySettings settings, TicketVerifier& verifier) : m_settings(std::move(settings)) {
    const size_t count = std::max<size_t>(1, m_settings.hosts);
    // A lone host counts its own slots exactly, so it gets a null census and skips the shared
    // lock.
    if (count > 1) {
        m_census = std::make_unique<ConnectionCensus>(count);
    }
    m_directory = std::make_unique<RelayDirectory>(m_settings.server, m_clock);
    for (size_t i = 0; i < count; ++i) {
        const uint16_t port = m_settings.port == 0 ? 0 : static_cast<uint16_t>(m_settings.port + i);
        auto host = std::make_unique<Host>();
        host->transport = std::make_unique<EnetServerTransport>(port, m_settings.enet, m_census.get(), i);
        // The transport is bound by now, so Port() gives the real port even when the setting was 0
        // and the system chose one.
        const size_t index = m_directory->AddHost(host->transport->Port());
        host->server = std::make_unique<RelayServer>(m_settings.server, *host->transport, verifier, m_clock,
                                                     m_directory.get(), index);
        m_hosts.push_back(std::move(host));
    }
}

UdpRelay::~UdpRelay() {
    Stop();
}

void UdpRelay::Start() {
    if (m_running.exchange(true)) {
        return;
    }
    for (size_t i = 0; i < m_hosts.size(); ++i) {
        Host& host = *m_hosts[i];
        host.thread = std::thread([this, &host] { Run(host); });
        host.handle = host.thread.native_handle();
        // As top -H and profilers show it.
        pthread_setname_np(host.handle, ("relay-host-" + std::to_string(i)).substr(0, 15).c_str());
    }
}

void UdpRelay::Stop() {
    m_running = false;
    for (auto& host : m_hosts) {
        // Skips hosts that were not started or are already joined, so Stop may be repeated, as the
        // destructor does after an explicit call.
        if (host->thread.joinable()) {
            host->thread.join();
        }
    }
}

void UdpRelay::Run(Host& host) {
    PassTimer passes(kPassSeconds);
    while (m_running) {
        passes.WaitForNext();
        host.server->Service();
        // Taken after Service, so a reader waits for two assignments at most and not for a pass.
        // Both values come from the same pass.
        std::lock_guard lock(host.mutex);
        host.stats = host.server->Stats();
        host.peers = host.server->PeerCount();
    }
}

std::vector<uint16_t> UdpRelay::Ports() const {
    std::vector<uint16_t> ports;
    for (const auto& host : m_hosts) {
        ports.push_back(host->transport->Port());
    }
    return ports;
}

ServerStats UdpRelay::Stats() const {
    ServerStats total;
    for (const auto& host : m_hosts) {
        std::lock_guard lock(host->mutex);
        total += host->stats;
    }
    return total;
}

size_t UdpRelay::PeerCount() const {
    size_t total = 0;
    for (size_t peers : PeersByHost()) {
        total += peers;
    }
    return total;
}

std::vector<size_t> UdpRelay::PeersByHost() const {
    std::vector<size_t> out;
    for (const auto& host : m_hosts) {
        std::lock_guard lock(host->mutex);
        out.push_back(host->peers);
    }
    return out;
}

EnetTraffic UdpRelay::Traffic() const {
    EnetTraffic total;
    for (const auto& host : m_hosts) {
        const EnetTraffic t = host->transport->Traffic();
        total.datagramsSent += t.datagramsSent, total.bytesSent += t.bytesSent;
        total.datagramsReceived += t.datagramsReceived, total.bytesReceived += t.bytesReceived;
    }
    return total;
}

double UdpRelay::CpuSeconds() const {
    double seconds = 0;
    for (const auto& host : m_hosts) {
        clockid_t id;
        timespec ts{};
        // A joined thread has no CPU clock to ask, so after Stop this sum is 0.
        if (host->thread.joinable() && pthread_getcpuclockid(host->handle, &id) == 0 && clock_gettime(id, &ts) == 0) {
            seconds += static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
        }
    }
    return seconds;
}

size_t UdpRelay::SocketBufferBytes() const {
    // Every host is created with the same settings, and the constructor makes at least one, so the
    // first stands for the rest.
    return m_hosts.front()->transport->SocketBufferBytes();
}

}  // namespace relay
