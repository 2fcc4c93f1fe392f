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

// What one packet a server sends holds at most, unless one message is larger (it then goes alone): small enough
// that a packet of each delivery fits one UDP datagram of ENet's MTU.
inline constexpr size_t kFrameBytes = 1200;

struct TransportEvent {
    enum class Kind : uint8_t { Connected, Disconnected, Received };
    Kind kind = Kind::Received;
    PeerId peer = 0;  // the server's name for the connection; 0 on a client
    Delivery delivery = Delivery::Reliable;
    std::vector<uint8_t> data;  // a packet: one or more messages
};

// A server's side of the network, serviced in passes: Poll until it has nothing more, then Flush. Everything
// sent to one peer in a pass leaves at the Flush, packed into as few packets as kFrameBytes allows.
class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    // The next event that is due, false when there is none in this pass. The event's data may keep its memory
    // from the last call, so a caller that polls into one event allocates nothing for it.
    virtual bool Poll(TransportEvent& event) = 0;
    // Queues one message for the peer until the pass's Flush.
    virtual void Send(PeerId peer, std::span<const uint8_t> message, Delivery delivery) = 0;
    // Closes the connection after what was already sent to it; the peer gets no Disconnected event here.
    virtual void Disconnect(PeerId peer) = 0;
    // Sends what this pass queued and ends the pass.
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

// Makes a new connection to one server; a client calls it on every Connect. `port` 0 is the server's address as
// given to the factory; another port is another host of the same server (a Redirect names it).
using ClientTransportFactory = std::function<std::unique_ptr<ClientTransport>(uint16_t port)>;

}  // namespace relay
