#include "relay/transport/EnetTransport.h"

#include <enet/enet.h>

#include <mutex>
#include <stdexcept>

namespace relay {

namespace {

constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kUnreliableChannel = 1;
constexpr size_t kChannels = 2;

void InitializeEnetOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) throw std::runtime_error("ENet could not be initialized");
        std::atexit(enet_deinitialize);
    });
}

ENetPacket* MakePacket(std::span<const uint8_t> data, Delivery delivery) {
    const enet_uint32 flags = delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    return enet_packet_create(data.data(), data.size(), flags);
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

PeerId IdOf(ENetPeer* peer) {
    return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data));
}

}  // namespace

EnetServerTransport::EnetServerTransport(uint16_t port, const EnetSettings& settings) : m_settings(settings) {
    InitializeEnetOnce();
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    m_host = enet_host_create(&address, settings.maxPeers, kChannels, 0, 0);
    if (!m_host) throw std::runtime_error("cannot bind UDP port " + std::to_string(port));
    Limit(m_host, settings);
}

EnetServerTransport::~EnetServerTransport() {
    for (auto& [id, peer] : m_peers) enet_peer_disconnect_now(peer, 0);
    enet_host_flush(m_host);
    enet_host_destroy(m_host);
}

uint16_t EnetServerTransport::Port() const {
    return m_host->address.port;
}

bool EnetServerTransport::Service(uint32_t timeoutMs) {
    ENetEvent e;
    const int got = enet_host_service(m_host, &e, timeoutMs);
    if (got <= 0) return false;
    switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            const PeerId id = m_nextPeer++;
            e.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
            enet_peer_timeout(e.peer, 0, m_settings.timeoutMs, m_settings.timeoutMs);
            m_peers[id] = e.peer;
            TransportEvent event;
            event.kind = TransportEvent::Kind::Connected;
            event.peer = id;
            m_pending.push_back(std::move(event));
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            const PeerId id = IdOf(e.peer);
            if (m_peers.count(id)) {
                m_pending.push_back(Received(e, id));
            } else {
                enet_packet_destroy(e.packet);
            }
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const PeerId id = IdOf(e.peer);
            // Peers closed by Disconnect() were already forgotten and are not reported.
            if (m_peers.erase(id)) {
                TransportEvent event;
                event.kind = TransportEvent::Kind::Disconnected;
                event.peer = id;
                m_pending.push_back(std::move(event));
            }
            e.peer->data = nullptr;
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
    }
    return true;
}

void EnetServerTransport::Wait(uint32_t timeoutMs) {
    if (m_pending.empty()) Service(timeoutMs);
}

bool EnetServerTransport::Poll(TransportEvent& event) {
    while (m_pending.empty()) {
        if (!Service(0)) return false;
    }
    event = std::move(m_pending.front());
    m_pending.pop_front();
    return true;
}

void EnetServerTransport::Send(PeerId peer, std::span<const uint8_t> data, Delivery delivery) {
    auto it = m_peers.find(peer);
    if (it == m_peers.end()) return;
    ENetPacket* packet = MakePacket(data, delivery);
    const uint8_t channel = delivery == Delivery::Reliable ? kReliableChannel : kUnreliableChannel;
    if (enet_peer_send(it->second, channel, packet) != 0) enet_packet_destroy(packet);
}

void EnetServerTransport::Disconnect(PeerId peer) {
    auto it = m_peers.find(peer);
    if (it == m_peers.end()) return;
    enet_peer_disconnect_later(it->second, 0);
    m_peers.erase(it);
}

void EnetServerTransport::Flush() {
    enet_host_flush(m_host);
}

EnetClientTransport::EnetClientTransport(const std::string& host, uint16_t port, const EnetSettings& settings) {
    InitializeEnetOnce();
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) throw std::runtime_error("cannot resolve " + host);
    address.port = port;
    m_host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!m_host) throw std::runtime_error("cannot create an ENet client host");
    Limit(m_host, settings);
    m_peer = enet_host_connect(m_host, &address, kChannels, 0);
    if (!m_peer) throw std::runtime_error("cannot start an ENet connection");
    enet_peer_timeout(m_peer, 0, settings.timeoutMs, settings.timeoutMs);
}

EnetClientTransport::~EnetClientTransport() {
    if (m_peer) {
        enet_peer_disconnect_now(m_peer, 0);
        enet_host_flush(m_host);
    }
    enet_host_destroy(m_host);
}

bool EnetClientTransport::Poll(TransportEvent& event) {
    if (!m_peer) return false;
    ENetEvent e;
    while (enet_host_service(m_host, &e, 0) > 0) {
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT:
                m_connected = true;
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Connected;
                return true;
            case ENET_EVENT_TYPE_RECEIVE:
                event = Received(e, 0);
                return true;
            case ENET_EVENT_TYPE_DISCONNECT:
                m_peer = nullptr;
                m_connected = false;
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Disconnected;
                return true;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    return false;
}

void EnetClientTransport::Send(std::span<const uint8_t> data, Delivery delivery) {
    if (!m_peer || !m_connected) return;
    ENetPacket* packet = MakePacket(data, delivery);
    const uint8_t channel = delivery == Delivery::Reliable ? kReliableChannel : kUnreliableChannel;
    if (enet_peer_send(m_peer, channel, packet) != 0) enet_packet_destroy(packet);
}

void EnetClientTransport::Disconnect() {
    if (!m_peer) return;
    enet_peer_disconnect_later(m_peer, 0);
    enet_host_flush(m_host);
}

void EnetClientTransport::Flush() {
    enet_host_flush(m_host);
}

ClientTransportFactory EnetClientFactory(std::string host, uint16_t port, EnetSettings settings) {
    return [host = std::move(host), port, settings]() -> std::unique_ptr<ClientTransport> {
        return std::make_unique<EnetClientTransport>(host, port, settings);
    };
}

}  // namespace relay
