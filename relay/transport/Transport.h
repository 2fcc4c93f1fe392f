#pragma once
// What the relay's server and client need of a network: connections, whole messages and two kinds of
// delivery. Implemented in-process (virtual time) and over ENet (UDP).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace relay {

using PeerId = uint32_t;

enum class Delivery : uint8_t {
    Reliable,    // arrives, in send order
    Unreliable,  // may be lost; never arrives after a newer one (sequenced)
};

struct TransportEvent {
    enum class Kind : uint8_t { Connected, Disconnected, Received };
    Kind kind = Kind::Received;
    PeerId peer = 0;  // the server's name for the connection; 0 on a client
    Delivery delivery = Delivery::Reliable;
    std::vector<uint8_t> data;
};

class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    // The next event that is due, false when there is none now.
    virtual bool Poll(TransportEvent& event) = 0;
    virtual void Send(PeerId peer, std::span<const uint8_t> data, Delivery delivery) = 0;
    // Closes the connection after what was already sent to it; the peer gets no Disconnected event here.
    virtual void Disconnect(PeerId peer) = 0;
    virtual void Flush() = 0;
};

// A client connection; it starts connecting when created and reports Connected or Disconnected.
class ClientTransport {
public:
    virtual ~ClientTransport() = default;
    virtual bool Poll(TransportEvent& event) = 0;
    virtual void Send(std::span<const uint8_t> data, Delivery delivery) = 0;
    virtual void Disconnect() = 0;
    virtual void Flush() = 0;
};

// Makes a new connection to one server; a client calls it on every Connect.
using ClientTransportFactory = std::function<std::unique_ptr<ClientTransport>()>;

}  // namespace relay
