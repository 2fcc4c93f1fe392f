/*
 * Fills a client world's endpoints from three addresses, with ENet factories for the relay and the
 * chat and an HTTP transport for the back end; the clock and the app ids are left at their
 * defaults.
 */
#include "services/RemoteEndpoints.h"

#include "backend/client/HttpTransport.h"
#include "relay/transport/EnetTransport.h"

namespace services {

engine::net::NetworkEndpoints RemoteEndpoints(const HostPort& relay, const HostPort& chat, const HostPort& backend) {
    engine::net::NetworkEndpoints endpoints;
    endpoints.relay = relay::EnetClientFactory(relay.host, relay.port);
    endpoints.chat = relay::EnetClientFactory(chat.host, chat.port);
    backend::client::HttpTransportSettings http;
    http.host = backend.host;
    http.port = backend.port;
    endpoints.backend = std::make_unique<backend::client::HttpTransport>(http);
    return endpoints;
}

}  // namespace services
