#pragma once
// The relay over UDP in one process: one or more hosts, each an ENet host on its own UDP port with its own
// thread and rooms, serviced in passes of at most kPassSeconds. The hosts share one RelayDirectory (sessions,
// rooms, the lobby, friends, moves) and one ConnectionCensus (the limits per address), so the process holds
// every limit as a whole. Host 0 listens on the given port, host i on the port i after it (any free ports for
// port 0); clients connect to host 0 and are moved to the host of their room.
//
//     relay::UdpRelay relay({.port = 5055, .hosts = 4}, verifier);
//     relay.Start();   // ... relay.Stop() (or destroy it)
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "relay/server/RelayServer.h"
#include "relay/transport/EnetTransport.h"

namespace relay {

class ConnectionCensus;

// How long messages gather before a pass relays them (and so the most any waits at the server).
inline constexpr double kPassSeconds = 0.005;

struct UdpRelaySettings {
    uint16_t port = 5055;
    size_t hosts = 1;
    ServerSettings server;  // maxPeers per host
    EnetSettings enet;      // likewise
};

class UdpRelay {
public:
    // Binds every host; throws std::runtime_error (or std::invalid_argument for a peer limit past one host's)
    // when one cannot be bound.
    UdpRelay(UdpRelaySettings settings, TicketVerifier& verifier);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    void Start();
    void Stop();

    // The hosts' ports, host 0 first.
    std::vector<uint16_t> Ports() const;
    // What the hosts did, summed, as of their last pass; these and the rest may be read on any thread.
    ServerStats Stats() const;
    size_t PeerCount() const;
    // The same by host, host 0 first.
    std::vector<size_t> PeersByHost() const;
    EnetTraffic Traffic() const;
    // CPU time the hosts' threads have taken.
    double CpuSeconds() const;
    // The receive buffer the system gave each host's socket.
    size_t SocketBufferBytes() const;

private:
    struct Host;
    void Run(Host& host);

    UdpRelaySettings m_settings;
    SteadyClock m_clock;
    std::unique_ptr<ConnectionCensus> m_census;
    std::unique_ptr<RelayDirectory> m_directory;
    std::vector<std::unique_ptr<Host>> m_hosts;
    std::atomic<bool> m_running{false};
};

}  // namespace relay
