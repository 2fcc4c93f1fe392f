#pragma once
// The relay server core, independent of the transport: peers and their login, regions, the lobby, rooms,
// friend presence and the limits against hostile peers. Single-threaded: the owner calls Service() in a loop
// (the program) or between virtual-time steps (tests and the embedded default).
#include <memory>

#include "relay/server/ServerSettings.h"
#include "relay/server/TicketVerifier.h"
#include "relay/transport/Clock.h"
#include "relay/transport/Transport.h"

namespace relay {

class RelayServer {
public:
    // The transport, verifier and clock must outlive the server.
    RelayServer(ServerSettings settings, ServerTransport& transport, TicketVerifier& verifier, const Clock& clock);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    // Handles everything that arrived, finished verifications and timeouts, tells the lobbies, and flushes.
    void Service();

    const ServerStats& Stats() const;
    size_t PeerCount() const;
    size_t RoomCount() const;
    // What every room holds in memory (caches, properties, players, objects), as the limits count it.
    size_t RetainedRoomBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace relay
