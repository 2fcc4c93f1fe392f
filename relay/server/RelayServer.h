#pragma once
// The relay server core, independent of the transport: peers and their login, regions, the lobby, rooms,
// friend presence and the limits against hostile peers. Single-threaded: the owner calls Service() in a loop
// (UdpRelay, one thread per host) or between virtual-time steps (tests and the embedded default).
//
// One process may run several servers, each a host of its own transport and thread, sharing one
// RelayDirectory: a room lives on one host, and a player whose room is on another is told to move there
// (wire::Redirect); logins go to the host with the fewest players. Alone, a server has a directory of its own.
#include <memory>

#include "relay/server/RelayDirectory.h"
#include "relay/server/ServerSettings.h"
#include "relay/server/TicketVerifier.h"
#include "relay/transport/Clock.h"
#include "relay/transport/Transport.h"

namespace relay {

class RelayServer {
public:
    // The transport, verifier and clock (and the directory) must outlive the server. With a directory, the
    // server is host `host` of it (RelayDirectory::AddHost).
    RelayServer(ServerSettings settings, ServerTransport& transport, TicketVerifier& verifier, const Clock& clock,
                RelayDirectory* directory = nullptr, size_t host = 0);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    // One pass: what the other hosts asked, everything that arrived, finished verifications and timeouts, the
    // lobby's changes; then everything due to each peer leaves at once (transport Flush).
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
