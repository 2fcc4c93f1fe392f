#pragma once
// A network inside one process, on virtual time: the owner advances the clock, packets arrive when their
// latency has passed. Latency, jitter and loss come from one seeded generator, so a seed gives the same run.
// Reliable traffic is never lost or reordered; unreliable traffic may be lost, and jitter may make it arrive
// out of order, in which case the older packet is dropped (sequenced delivery, as over ENet). A server's messages
// leave at its Flush, packed per peer as over UDP, each packet one "datagram" that is lost or not as a whole.
// Single-threaded: the owner calls everything from one thread.
#include <cstdint>
#include <memory>
#include <string>

#include "relay/transport/Clock.h"
#include "relay/transport/Transport.h"

namespace relay {

struct LinkConditions {
    double latency = 0;  // seconds, one way
    double jitter = 0;   // seconds added at random, 0..jitter
    double loss = 0;     // probability that one unreliable packet is lost
};

class InProcessNetwork {
public:
    explicit InProcessNetwork(uint64_t seed = 1);
    ~InProcessNetwork();
    InProcessNetwork(const InProcessNetwork&) = delete;
    InProcessNetwork& operator=(const InProcessNetwork&) = delete;

    const Clock& GetClock() const;
    double Now() const;
    void Advance(double seconds);

    // A server endpoint; null when the address is taken.
    std::unique_ptr<ServerTransport> Listen(const std::string& address);
    // A connection to `address`; it reports Disconnected when nobody listens there.
    std::unique_ptr<ClientTransport> Connect(const std::string& address, LinkConditions conditions = {});
    // Connections to `address`, or, for another port that a redirect names, to HostAddress(address, port).
    ClientTransportFactory Factory(const std::string& address, LinkConditions conditions = {});
    // Where another host of the server at `address` listens when clients are told its `port`: "address:port".
    static std::string HostAddress(const std::string& address, uint16_t port);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace relay
