#pragma once
// Connections of a client world to a fireteam-server elsewhere: the relay and the chat service over UDP and the
// back end over HTTP, on real time.
#include "engine/net/NetworkEndpoints.h"
#include "services/Address.h"

namespace services {

engine::net::NetworkEndpoints RemoteEndpoints(const HostPort& relay, const HostPort& chat, const HostPort& backend);

}  // namespace services
