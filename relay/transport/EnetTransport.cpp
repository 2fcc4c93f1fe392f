#include "relay/transport/EnetTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace relay {

namespace {

constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kUnreliableChannel = 1;
constexpr size_t kChannels = 2;
// Slots beyond the server's peer limit, in which a connection is told that the server is full instead of
// waiting for a handshake that never comes.
constexpr size_t kFullAnswerSlots = 32;

void InitializeEnetOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) {
            throw std::runtime_error("ENet could not be initialized");
        }
        std::atexit(enet_deinitialize);
    });
}

void SendPacket(ENetPeer* peer, std::span<const uint8_t> data, Delivery delivery) {
    const bool reliable = delivery == Delivery::Reliable;
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(peer, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0) {
        enet_packet_destroy(packet);
    }
}

void Limit(ENetHost* host, const EnetSettings& settings) {
    host->maximumPacketSize = settings.maxPacketBytes;
    // Enough for a burst of full packets, not for a flood.
    host->maximumWaitingData = settings.maxPacketBytes * 16;
}

TransportEvent Received(ENetEvent& e, PeerId peer) {
    TransportEvent event;
    event.kind = TransportEvent::Kind::Received;
    event.peer = peer;
    event.delivery = e.channelID == kReliableChannel ? Delivery::Reliable : Delivery::Unreliable;
    event.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
    enet_packet_destroy(e.packet);
    return event;
}

TransportEvent StatusEvent(TransportEvent::Kind kind, PeerId peer) {
    TransportEvent event;
    event.kind = kind;
    event.peer = peer;
    return event;
}

}  // namespace

struct EnetServerTransport::Impl {
    ENetHost* host = nullptr;
    EnetSettings settings;
    PeerId nextPeer = 1;
    std::unordered_map<PeerId, ENetPeer*> peers;
    std::unordered_map<ENetPeer*, PeerId> ids;  // peers the server has not closed
    std::deque<TransportEvent> pending;
    uint64_t refusedConnects = 0;

    // The host being serviced on this thread: ENet's receive hook carries no pointer of its own.
    static thread_local Impl* t_servicing;

    bool Service(uint32_t timeoutMs) {
        ENetEvent e;
        t_servicing = this;
        const int serviced = enet_host_service(host, &e, timeoutMs);
        t_servicing = nullptr;
        if (serviced <= 0) {
            return false;
        }
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const PeerId id = nextPeer++;
                enet_peer_timeout(e.peer, 0, settings.timeoutMs, settings.timeoutMs);
                peers[id] = e.peer;
                ids[e.peer] = id;
                pending.push_back(StatusEvent(TransportEvent::Kind::Connected, id));
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                auto it = ids.find(e.peer);
                if (it != ids.end()) {
                    pending.push_back(Received(e, it->second));
                } else {
                    enet_packet_destroy(e.packet);
                }
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                // Peers closed by Disconnect() were already forgotten and are not reported.
                auto it = ids.find(e.peer);
                if (it != ids.end()) {
                    pending.push_back(StatusEvent(TransportEvent::Kind::Disconnected, it->second));
                    peers.erase(it->second);
                    ids.erase(it);
                }
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
        return true;
    }

    // Sees every datagram before ENet does; drops a connection request from an address that already holds its
    // share of the slots. ENet walks every slot for a connection request anyway, so one more walk there costs
    // what the request already costs.
    static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
        Impl* self = t_servicing;
        if (!self || !IsConnectRequest(*host)) {
            return 0;
        }
        size_t connections = 0, unfinished = 0;
        for (const ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {
            if (peer->state == ENET_PEER_STATE_DISCONNECTED || peer->state == ENET_PEER_STATE_CONNECTING ||
                peer->address.host != host->receivedAddress.host) {
                continue;
            }
            ++connections;
            if (peer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                peer->state == ENET_PEER_STATE_CONNECTION_PENDING ||
                peer->state == ENET_PEER_STATE_CONNECTION_SUCCEEDED) {
                ++unfinished;
            }
        }
        if (connections >= self->settings.maxConnectionsPerAddress ||
            unfinished >= self->settings.maxPendingPerAddress) {
            ++self->refusedConnects;
            return 1;
        }
        return 0;
    }

    // A datagram that asks for a new connection: addressed to no peer yet, its first command a connect.
    static bool IsConnectRequest(const ENetHost& host) {
        if (host.receivedDataLength < sizeof(enet_uint16)) {
            return false;
        }
        enet_uint16 peerId;
        std::memcpy(&peerId, host.receivedData, sizeof(peerId));
        peerId = ENET_NET_TO_HOST_16(peerId);
        const enet_uint16 flags = peerId & ENET_PROTOCOL_HEADER_FLAG_MASK;
        peerId &= ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
        if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID || (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED)) {
            return false;
        }
        size_t headerBytes = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader)
                                                                           : offsetof(ENetProtocolHeader, sentTime);
        if (host.checksum) {
            headerBytes += sizeof(enet_uint32);
        }
        if (host.receivedDataLength <= headerBytes) {
            return false;
        }
        const enet_uint8 command = host.receivedData[headerBytes] & ENET_PROTOCOL_COMMAND_MASK;
        return command == ENET_PROTOCOL_COMMAND_CONNECT;
    }
};

thread_local EnetServerTransport::Impl* EnetServerTransport::Impl::t_servicing = nullptr;

EnetServerTransport::EnetServerTransport(uint16_t port, const EnetSettings& settings)
    : m_impl(std::make_unique<Impl>()) {
    InitializeEnetOnce();
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    m_impl->settings = settings;
    // The answer slots only as far as one host holds them; a larger maxPeers fails here as it always did.
    const size_t slots = std::max(
        settings.maxPeers, std::min<size_t>(settings.maxPeers + kFullAnswerSlots, ENET_PROTOCOL_MAXIMUM_PEER_ID));
    m_impl->host = enet_host_create(&address, slots, kChannels, 0, 0);
    if (!m_impl->host) {
        throw std::runtime_error("cannot bind UDP port " + std::to_string(port));
    }
    Limit(m_impl->host, settings);
    m_impl->host->duplicatePeers = settings.maxConnectionsPerAddress;
    m_impl->host->intercept = &Impl::Intercept;
}

EnetServerTransport::~EnetServerTransport() {
    for (auto& [id, peer] : m_impl->peers) {
        enet_peer_disconnect_now(peer, 0);
    }
    enet_host_flush(m_impl->host);
    enet_host_destroy(m_impl->host);
}

uint16_t EnetServerTransport::Port() const {
    return m_impl->host->address.port;
}

size_t EnetServerTransport::SlotsInUse() const {
    const ENetHost* host = m_impl->host;
    return static_cast<size_t>(std::count_if(host->peers, host->peers + host->peerCount, [](const ENetPeer& peer) {
        return peer.state != ENET_PEER_STATE_DISCONNECTED;
    }));
}

uint64_t EnetServerTransport::RefusedConnectRequests() const {
    return m_impl->refusedConnects;
}

void EnetServerTransport::Wait(uint32_t timeoutMs) {
    if (m_impl->pending.empty()) {
        m_impl->Service(timeoutMs);
    }
}

bool EnetServerTransport::Poll(TransportEvent& event) {
    while (m_impl->pending.empty()) {
        if (!m_impl->Service(0)) {
            return false;
        }
    }
    event = std::move(m_impl->pending.front());
    m_impl->pending.pop_front();
    return true;
}

void EnetServerTransport::Send(PeerId peer, std::span<const uint8_t> data, Delivery delivery) {
    auto it = m_impl->peers.find(peer);
    if (it != m_impl->peers.end()) {
        SendPacket(it->second, data, delivery);
    }
}

void EnetServerTransport::Disconnect(PeerId peer) {
    auto it = m_impl->peers.find(peer);
    if (it == m_impl->peers.end()) {
        return;
    }
    enet_peer_disconnect_later(it->second, 0);
    m_impl->ids.erase(it->second);
    m_impl->peers.erase(it);
}

void EnetServerTransport::Flush() {
    enet_host_flush(m_impl->host);
}

struct EnetClientTransport::Impl {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
};

EnetClientTransport::EnetClientTransport(const std::string& host, uint16_t port, const EnetSettings& settings)
    : m_impl(std::make_unique<Impl>()) {
    InitializeEnetOnce();
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        throw std::runtime_error("cannot resolve " + host);
    }
    address.port = port;
    m_impl->host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!m_impl->host) {
        throw std::runtime_error("cannot create an ENet client host");
    }
    Limit(m_impl->host, settings);
    m_impl->peer = enet_host_connect(m_impl->host, &address, kChannels, 0);
    if (!m_impl->peer) {
        enet_host_destroy(m_impl->host);
        throw std::runtime_error("cannot start an ENet connection");
    }
    enet_peer_timeout(m_impl->peer, 0, settings.timeoutMs, settings.timeoutMs);
}

EnetClientTransport::~EnetClientTransport() {
    if (m_impl->peer) {
        enet_peer_disconnect_now(m_impl->peer, 0);
        enet_host_flush(m_impl->host);
    }
    enet_host_destroy(m_impl->host);
}

bool EnetClientTransport::Poll(TransportEvent& event) {
    if (!m_impl->peer) {
        return false;
    }
    ENetEvent e;
    while (enet_host_service(m_impl->host, &e, 0) > 0) {
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT:
                m_impl->connected = true;
                event = StatusEvent(TransportEvent::Kind::Connected, 0);
                return true;
            case ENET_EVENT_TYPE_RECEIVE:
                event = Received(e, 0);
                return true;
            case ENET_EVENT_TYPE_DISCONNECT:
                m_impl->peer = nullptr;
                m_impl->connected = false;
                event = StatusEvent(TransportEvent::Kind::Disconnected, 0);
                return true;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    return false;
}

void EnetClientTransport::Send(std::span<const uint8_t> data, Delivery delivery) {
    if (m_impl->peer && m_impl->connected) {
        SendPacket(m_impl->peer, data, delivery);
    }
}

void EnetClientTransport::Disconnect() {
    if (!m_impl->peer) {
        return;
    }
    enet_peer_disconnect_later(m_impl->peer, 0);
    enet_host_flush(m_impl->host);
}

void EnetClientTransport::Flush() {
    enet_host_flush(m_impl->host);
}

ClientTransportFactory EnetClientFactory(std::string host, uint16_t port, EnetSettings settings) {
    return [host = std::move(host), port, settings]() -> std::unique_ptr<ClientTransport> {
        return std::make_unique<EnetClientTransport>(host, port, settings);
    };
}

}  // namespace relay
