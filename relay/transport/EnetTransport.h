#pragma once
// The relay's transports over UDP with ENet: channel 0 carries reliable ordered traffic, channel 1 unreliable
// sequenced traffic. Packets above the size limit are refused by ENet itself before they are buffered. A server
// bounds what one IP address may hold of its connection slots, so a flood from one address, of finished or of
// half-open connections, cannot keep other players out.
#include <cstdint>
#include <memory>
#include <string>

#include "relay/transport/Transport.h"

namespace relay {

struct EnetSettings {
    size_t maxPeers = 4000;  // a server keeps a few slots beyond it to tell a connection that it is full
    size_t maxPacketBytes = size_t{64} * 1024;
    uint32_t timeoutMs = 10000;            // a silent peer is dropped after this
    size_t maxConnectionsPerAddress = 32;  // a server's connections from one IP address, finished or not
    size_t maxPendingPerAddress = 4;       // of those, the ones whose handshake is not finished yet
};

class EnetServerTransport final : public ServerTransport {
public:
    // Binds 0.0.0.0:port (port 0: any free port, see Port()). Throws std::runtime_error when it cannot.
    EnetServerTransport(uint16_t port, const EnetSettings& settings = {});
    ~EnetServerTransport() override;

    uint16_t Port() const;
    // Blocks up to `timeoutMs` until traffic arrives; what arrived is returned by the next Poll.
    void Wait(uint32_t timeoutMs);
    // Connection slots taken, handshakes under way and closings included.
    size_t SlotsInUse() const;
    // Connection requests refused at an address's limits.
    uint64_t RefusedConnectRequests() const;

    bool Poll(TransportEvent& event) override;
    void Send(PeerId peer, std::span<const uint8_t> data, Delivery delivery) override;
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

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

ClientTransportFactory EnetClientFactory(std::string host, uint16_t port, EnetSettings settings = {});

}  // namespace relay
