#pragma once
// Where one world's network goes: connections to a relay and a chat service, and a back-end transport. The
// embedded services give in-process ones on their virtual clock (services/); a client pointed at a
// fireteam-server gives ENet and HTTP ones on real time.
#include <memory>

#include "backend/client/Transport.h"
#include "relay/chat/ChatClient.h"
#include "relay/client/RelayClient.h"
#include "relay/transport/Clock.h"
#include "relay/transport/Transport.h"

namespace engine::net {

struct NetworkEndpoints {
    relay::ClientTransportFactory relay;
    relay::ClientTransportFactory chat;
    std::unique_ptr<backend::client::Transport> backend;
    // The relay client's clock; it must outlive the world. Null: real time.
    const relay::Clock* clock = nullptr;
    relay::ClientSettings relaySettings;
    relay::chat::ChatClientSettings chatSettings;
};

}  // namespace engine::net
