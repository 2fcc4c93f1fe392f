#pragma once
// The relay's transports over UDP with ENet: channel 0 carries reliable ordered traffic, channel 1 unreliable
// sequenced traffic. Packets above the size limit are refused by ENet itself before they are buffered. A server
// bounds what one IP address may hold of its connection slots, so a flood from one address, of finished or of
// half-open connections, cannot keep other players out; several hosts of one process share those bounds
// through a ConnectionCensus.
//
// A server host is serviced in passes (ServerTransport): the first Poll of a pass reads the socket, the Flush
// sends what the pass queued, one datagram per peer in the common case. Between two passes nothing is read or
// sent, so the owner decides how long messages gather (relay/server/UdpRelay.h: at most 5 ms).
#include <cstdint>
#include <memory>
#include <string>

#include "relay/transport/Transport.h"

namespace relay {

class ConnectionCensus;

// The most connections one ENet host holds (its protocol numbers peers in 12 bits).
inline constexpr size_t kMaxPeersPerHost = 4095;

struct EnetSettings {
    size_t maxPeers = 4000;  // a server keeps a few slots beyond it to tell a connection that it is full
    size_t maxPacketBytes = size_t{64} * 1024;
    uint32_t timeoutMs = 10000;            // a silent peer is dropped after this
    size_t maxConnectionsPerAddress = 32;  // a server's connections from one IP address, finished or not
    size_t maxPendingPerAddress = 4;       // of those, the ones whose handshake is not finished yet
    // A server's socket buffers for each direction; 0: enough for a pass in which every peer sends a datagram
    // or two. The system may hold them smaller (net.core.rmem_max, wmem_max): SocketBufferBytes() says.
    size_t socketBufferBytes = 0;
};

// UDP datagrams and their payload bytes (without the IP and UDP headers) as the socket saw them.
struct EnetTraffic {
    uint64_t datagramsSent = 0, bytesSent = 0;
    uint64_t datagramsReceived = 0, bytesReceived = 0;
};

class EnetServerTransport final : public ServerTransport {
public:
    // Binds 0.0.0.0:port (port 0: any free port, see Port()). Throws std::invalid_argument when maxPeers is
    // more than one host holds, std::runtime_error when it cannot bind. With a census, this is host `host` of
    // the hosts that share it.
    EnetServerTransport(uint16_t port, const EnetSettings& settings = {}, ConnectionCensus* census = nullptr,
                        size_t host = 0);
    ~EnetServerTransport() override;

    uint16_t Port() const;
    // Connection slots taken, handshakes under way and closings included.
    size_t SlotsInUse() const;
    // Connection requests refused at an address's limits.
    uint64_t RefusedConnectRequests() const;
    // The receive buffer the system gave the socket.
    size_t SocketBufferBytes() const;
    // Counted at each Flush; may be read from another thread.
    EnetTraffic Traffic() const;

    bool Poll(TransportEvent& event) override;
    void Send(PeerId peer, std::span<const uint8_t> message, Delivery delivery) override;
    void Disconnect(PeerId peer) override;
    void Flush() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class EnetClientTransport final : public ClientTransport {
public:
    // Starts connecting to host:port. Throws std::runtime_error when the address cannot be resolved.
    EnetClientTransport(const std::string& host, uint16_t port, const EnetSettings& settings = {});
    ~EnetClientTransport() override;

    bool Poll(TransportEvent& event) override;
    void Send(std::span<const uint8_t> data, Delivery delivery) override;
    void Disconnect() override;
    void Flush() override;

    // Counted as Poll and Flush run.
    const EnetTraffic& Traffic() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Connects to host:port, or to another port of the same host when a redirect names one.
ClientTransportFactory EnetClientFactory(std::string host, uint16_t port, EnetSettings settings = {});

}  // namespace relay
