/*
 * Carries messages over ENet, for a server with many peers and for a client with one. The server
 * works in passes: the first Poll reads the socket, further Polls hand out the queued events, Send
 * gathers messages per peer, and Flush turns them into packets and opens the next pass. Without a
 * Flush, Poll does not read the socket again. The client has no such passes: its Poll services
 * ENet each time and its Send queues a packet directly. Both sides use the same two channels,
 * packet limits and traffic counting.
 */
#include "relay/transport/EnetTransport.h"

#include <enet/enet.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "relay/transport/ConnectionCensus.h"
#include "relay/transport/OutgoingFrames.h"

namespace relay {

// enet_host_create refuses more slots than this protocol constant, so the constructor's check
// against our own limit has to mean the same number.
static_assert(kMaxPeersPerHost == ENET_PROTOCOL_MAXIMUM_PEER_ID);

namespace {

// ENet orders packets within a channel, so on a channel of their own unreliable packets need not
// wait for a lost reliable one to be sent again.
constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kUnreliableChannel = 1;
constexpr size_t kChannels = 2;
// Slots beyond the server's peer limit, in which a connection is told that the server is full instead of
// waiting for a handshake that never comes.
constexpr size_t kFullAnswerSlots = 32;
// ENet reads at most this many datagrams per service call; a call that read as many may have left more.
constexpr enet_uint32 kDatagramsPerRead = 256;
// What one peer's datagrams may hold of the socket buffers in a pass, when the settings leave the size open.
constexpr size_t kSocketBytesPerPeer = 2048;
constexpr size_t kMinSocketBytes = ENET_HOST_RECEIVE_BUFFER_SIZE;
// How often a host tells a shared census what it holds.
constexpr enet_uint32 kCensusReportMs = 100;

void InitializeEnetOnce() {
    static std::once_flag once;
    // If the initialization throws, the flag stays unset and the next transport tries again; the
    // cleanup is registered after success alone.
    std::call_once(once, [] {
        if (enet_initialize() != 0) {
            throw std::runtime_error("ENet could not be initialized");
        }
        std::atexit(enet_deinitialize);
    });
}

void SendPacket(ENetPeer* peer, std::span<const uint8_t> data, Delivery delivery) {
    const bool reliable = delivery == Delivery::Reliable;
    // ENet copies the bytes here, so the caller's span may end with this call. A successful send
    // hands the packet to ENet; a failed one leaves it ours to free.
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

// Moves the host's counters into `traffic`: ENet's own are 32 bits wide and meant to be reset by their user.
template <class Counter>
void CountTraffic(ENetHost* host, Counter& sent, Counter& sentBytes, Counter& received, Counter& receivedBytes) {
    // Counter is an atomic for the server, whose traffic is read from other threads, and a plain
    // field of EnetTraffic for the client.
    sent += host->totalSentPackets;
    sentBytes += host->totalSentData;
    received += host->totalReceivedPackets;
    receivedBytes += host->totalReceivedData;
    host->totalSentPackets = host->totalSentData = host->totalReceivedPackets = host->totalReceivedData = 0;
}

void StatusEvent(TransportEvent& event, TransportEvent::Kind kind, PeerId peer) {
    event.kind = kind;
    event.peer = peer;
    event.delivery = Delivery::Reliable;
    // The event may still hold the bytes of an earlier message; clearing them keeps the vector's
    // memory for the next one.
    event.data.clear();
}

// Takes a received packet's bytes into the event, reusing its memory, and frees the packet.
void Received(TransportEvent& event, ENetEvent& e, PeerId peer) {
    event.kind = TransportEvent::Kind::Received;
    event.peer = peer;
    event.delivery = e.channelID == kReliableChannel ? Delivery::Reliable : Delivery::Unreliable;
    event.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
    enet_packet_destroy(e.packet);
}

bool IsHandshaking(const ENetPeer& peer) {
    // ReadSocket services ENet without an event, so a peer that has finished its handshake stays
    // in CONNECTION_PENDING until Poll takes its connect event. Until then it still counts as
    // pending.
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
           peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

// A slot that counts toward its address: taken, and not one of this host's own outgoing connections.
bool HoldsSlot(const ENetPeer& peer) {
    return peer.state != ENET_PEER_STATE_DISCONNECTED && peer.state != ENET_PEER_STATE_CONNECTING;
}

}  // namespace

struct EnetServerTransport::Impl {
    struct Link {
        ENetPeer* peer = nullptr;
        OutgoingFrames frames;
    };

    ENetHost* host = nullptr;
    EnetSettings settings;
    ConnectionCensus* census = nullptr;
    size_t censusHost = 0;
    enet_uint32 lastCensusReport = 0;
    // Starts at 1 because IdOf answers 0 for a peer that has no link.
    PeerId nextPeer = 1;
    std::unordered_map<PeerId, Link> links;  // peers the server has not closed; ENet's peer->data holds the id
    std::vector<PeerId> due;                 // links with something queued in this pass
    bool readThisPass = false;
    uint64_t refusedConnects = 0;
    // Atomic because Traffic may be called from another thread while the servicing thread adds to
    // them in Flush. The other members have no such protection.
    std::atomic<uint64_t> sent{0}, sentBytes{0}, received{0}, receivedBytes{0};

    // The host being serviced on this thread: ENet's receive hook carries no pointer of its own.
    static thread_local Impl* t_servicing;

    PeerId IdOf(const ENetPeer* peer) const {
        const auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data));
        auto it = links.find(id);
        // ENet reuses its peer slots, so the id must be known and its link must point back to this
        // very slot. A peer closed by Disconnect has null data and gives 0.
        return it != links.end() && it->second.peer == peer ? id : 0;
    }

    // Reads everything the socket holds, without handing out events: ENet queues them for Take.
    void ReadSocket() {
        t_servicing = this;
        for (;;) {
            const enet_uint32 before = host->totalReceivedPackets;
            // A full read may have left datagrams behind, so it is repeated: 600 waiting are read
            // as 256, 256 and 88, and the 88 ends the loop. The difference is taken because the
            // counter is reset in Flush, not between reads.
            if (enet_host_service(host, nullptr, 0) < 0 || host->totalReceivedPackets - before < kDatagramsPerRead) {
                break;
            }
        }
        t_servicing = nullptr;
    }

    // The transport's event for ENet's, false for one that concerns no peer of the server.
    bool Take(ENetEvent& e, TransportEvent& event) {
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const PeerId id = nextPeer++;
                // Zero leaves ENet's retry limit at its default. With minimum and maximum equal
                // that limit makes no difference: a peer is dropped once a reliable packet has
                // gone unacknowledged for timeoutMs.
                enet_peer_timeout(e.peer, 0, settings.timeoutMs, settings.timeoutMs);
                e.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                links[id].peer = e.peer;
                StatusEvent(event, TransportEvent::Kind::Connected, id);
                return true;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const PeerId id = IdOf(e.peer);
                if (id == 0) {
                    // Messages can still arrive from a peer that Disconnect is closing. The event
                    // handed us the packet, so it must be freed even though nobody reads it.
                    enet_packet_destroy(e.packet);
                    return false;
                }
                Received(event, e, id);
                return true;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                // Peers closed by Disconnect() were already forgotten and are not reported.
                const PeerId id = IdOf(e.peer);
                // Cleared after IdOf has read it and before ENet gives the slot to another
                // connection, which must not inherit the old id.
                e.peer->data = nullptr;
                if (id == 0) {
                    return false;
                }
                links.erase(id);
                StatusEvent(event, TransportEvent::Kind::Disconnected, id);
                return true;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
        return false;
    }

    // Every few passes: what this host holds of each address, for the other hosts of the census.
    void ReportToCensus() {
        // The unsigned difference survives the wrap of the millisecond counter: from 4294967290 to
        // 94 is 100, which is due for a report.
        if (!census || enet_time_get() - lastCensusReport < kCensusReportMs) {
            return;
        }
        lastCensusReport = enet_time_get();
        ConnectionCensus::ByAddress counts;
        for (const ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {
            if (HoldsSlot(*peer)) {
                ConnectionCensus::Counts& c = counts[peer->address.host];
                ++c.connections;
                c.pending += IsHandshaking(*peer) ? 1 : 0;
            }
        }
        // The map is built afresh and replaces the last one, so addresses that hold nothing any
        // more disappear, as do admissions whose handshake came to nothing.
        census->Report(censusHost, std::move(counts));
    }

    // Sees every datagram before ENet does; drops a connection request from an address that already holds its
    // share of the slots. ENet walks every slot for a connection request anyway, so one more walk there costs
    // what the request already costs.
    static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
        Impl* self = t_servicing;
        // The hook acts only while ReadSocket has named the host being serviced; a datagram read
        // at any other time goes through unchecked.
        if (!self || !IsConnectRequest(*host)) {
            return 0;
        }
        ConnectionCensus::Counts own;
        for (const ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {
            if (HoldsSlot(*peer) && peer->address.host == host->receivedAddress.host) {
                ++own.connections;
                own.pending += IsHandshaking(*peer) ? 1 : 0;
            }
        }
        const EnetSettings& limits = self->settings;
        // The new connection has no slot yet, hence the strict comparison: with a limit of 4, an
        // address holding 3 gets one more and one holding 4 does not. The local check comes first,
        // so a request it refuses costs no census lock.
        bool admitted = own.connections < limits.maxConnectionsPerAddress && own.pending < limits.maxPendingPerAddress;
        if (admitted && self->census) {
            admitted = self->census->Admit(self->censusHost, host->receivedAddress.host, own,
                                           limits.maxConnectionsPerAddress, limits.maxPendingPerAddress);
        }
        if (!admitted) {
            ++self->refusedConnects;
            // Tells ENet that the datagram is dealt with, so it takes no slot and gets no answer.
            // ENet has already counted it as received, which keeps the count in ReadSocket right.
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
        // Copied out because the buffer is plain bytes with no promise of alignment for a 16-bit
        // read.
        std::memcpy(&peerId, host.receivedData, sizeof(peerId));
        peerId = ENET_NET_TO_HOST_16(peerId);
        const enet_uint16 flags = peerId & ENET_PROTOCOL_HEADER_FLAG_MASK;
        peerId &= ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
        // The command in a compressed datagram cannot be read here. This host sets no compressor,
        // so ENet discards such datagrams by itself.
        if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID || (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED)) {
            return false;
        }
        // The header is 4 bytes with the sent time and 2 without, and a checksum adds 4. The
        // command byte therefore sits at offset 4 or 2, or at 8 or 6 with a checksum.
        size_t headerBytes = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader)
                                                                           : offsetof(ENetProtocolHeader, sentTime);
        if (host.checksum) {
            headerBytes += sizeof(enet_uint32);
        }
        // Equality is refused too, since the command byte follows the header and must lie inside
        // the datagram.
        if (host.receivedDataLength <= headerBytes) {
            return false;
        }
        const enet_uint8 command = host.receivedData[headerBytes] & ENET_PROTOCOL_COMMAND_MASK;
        return command == ENET_PROTOCOL_COMMAND_CONNECT;
    }
};

thread_local EnetServerTransport::Impl* EnetServerTransport::Impl::t_servicing = nullptr;

EnetServerTransport::EnetServerTransport(uint16_t port, const EnetSettings& settings, ConnectionCensus* census,
                                         size_t host)
    : m_impl(std::make_unique<Impl>()) {
    if (settings.maxPeers > kMaxPeersPerHost) {
        throw std::invalid_argument("one ENet host holds at most " + std::to_string(kMaxPeersPerHost) +
                                    " connections, not " + std::to_string(settings.maxPeers));
    }
    InitializeEnetOnce();
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    m_impl->settings = settings;
    m_impl->census = census;
    m_impl->censusHost = host;
    // The answer slots only as far as one host holds them.
    const size_t slots = std::max(settings.maxPeers, std::min(settings.maxPeers + kFullAnswerSlots, kMaxPeersPerHost));
    m_impl->host = enet_host_create(&address, slots, kChannels, 0, 0);
    if (!m_impl->host) {
        throw std::runtime_error("cannot bind UDP port " + std::to_string(port));
    }
    Limit(m_impl->host, settings);
    // ENet's own cap per address, set to the same limit; it knows this host alone and does not
    // tell pending handshakes apart.
    m_impl->host->duplicatePeers = settings.maxConnectionsPerAddress;
    m_impl->host->intercept = &Impl::Intercept;
    // With the size left open, 4032 slots ask for 8257536 bytes, while 40 slots would come to
    // 81920 and are raised to ENet's default.
    const size_t buffer = settings.socketBufferBytes > 0 ? settings.socketBufferBytes
                                                         : std::max(kMinSocketBytes, slots * kSocketBytesPerPeer);
    const int bytes = static_cast<int>(std::min<size_t>(buffer, INT_MAX));
    enet_socket_set_option(m_impl->host->socket, ENET_SOCKOPT_RCVBUF, bytes);
    enet_socket_set_option(m_impl->host->socket, ENET_SOCKOPT_SNDBUF, bytes);
}

EnetServerTransport::~EnetServerTransport() {
    for (auto& [id, link] : m_impl->links) {
        // Sends a notice without waiting for an acknowledgement. Messages still gathered in the
        // frames are not sent.
        enet_peer_disconnect_now(link.peer, 0);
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
        // Counts handshakes and closing connections too, so the result can be larger than the
        // number of links.
        return peer.state != ENET_PEER_STATE_DISCONNECTED;
    }));
}

uint64_t EnetServerTransport::RefusedConnectRequests() const {
    return m_impl->refusedConnects;
}

size_t EnetServerTransport::SocketBufferBytes() const {
    int bytes = 0;
    socklen_t length = sizeof(bytes);
    // Asks the system, because the size it grants may differ from the one requested; 0 means that
    // it could not be read.
    if (getsockopt(m_impl->host->socket, SOL_SOCKET, SO_RCVBUF, &bytes, &length) != 0) {
        return 0;
    }
    return static_cast<size_t>(bytes);
}

EnetTraffic EnetServerTransport::Traffic() const {
    return EnetTraffic{m_impl->sent, m_impl->sentBytes, m_impl->received, m_impl->receivedBytes};
}

bool EnetServerTransport::Poll(TransportEvent& event) {
    if (!m_impl->readThisPass) {
        m_impl->ReadSocket();
        m_impl->readThisPass = true;
    }
    ENetEvent e;
    while (enet_host_check_events(m_impl->host, &e) > 0) {
        // Events that concern no known peer are skipped here, so false means that the queue is
        // empty.
        if (m_impl->Take(e, event)) {
            return true;
        }
    }
    return false;
}

void EnetServerTransport::Send(PeerId peer, std::span<const uint8_t> message, Delivery delivery) {
    auto it = m_impl->links.find(peer);
    // Nothing reaches ENet until Flush or Disconnect drains the frames. A message for an unknown
    // or closed peer is dropped silently.
    if (it != m_impl->links.end() && it->second.frames.Add(message, delivery)) {
        m_impl->due.push_back(peer);
    }
}

void EnetServerTransport::Disconnect(PeerId peer) {
    auto it = m_impl->links.find(peer);
    if (it == m_impl->links.end()) {
        return;
    }
    ENetPeer* enetPeer = it->second.peer;
    // Drained first because ENet refuses packets once a disconnect is requested. The later kind of
    // disconnect lets what is queued go out before the connection closes, so a last message can
    // still arrive.
    it->second.frames.Drain([&](std::span<const uint8_t> data, Delivery d) { SendPacket(enetPeer, data, d); });
    enet_peer_disconnect_later(enetPeer, 0);
    enetPeer->data = nullptr;
    m_impl->links.erase(it);
}

void EnetServerTransport::Flush() {
    for (PeerId id : m_impl->due) {
        auto it = m_impl->links.find(id);
        // The peer may have been closed after its messages were queued; Disconnect has already
        // drained them.
        if (it == m_impl->links.end()) {
            continue;
        }
        ENetPeer* peer = it->second.peer;
        it->second.frames.Drain([&](std::span<const uint8_t> data, Delivery d) { SendPacket(peer, data, d); });
    }
    m_impl->due.clear();
    enet_host_flush(m_impl->host);
    m_impl->readThisPass = false;
    // Counted after the flush, so the totals include the datagrams it has just sent.
    CountTraffic(m_impl->host, m_impl->sent, m_impl->sentBytes, m_impl->received, m_impl->receivedBytes);
    m_impl->ReportToCensus();
}

struct EnetClientTransport::Impl {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    EnetTraffic traffic;

    void Count() {
        CountTraffic(host, traffic.datagramsSent, traffic.bytesSent, traffic.datagramsReceived, traffic.bytesReceived);
    }
};

EnetClientTransport::EnetClientTransport(const std::string& host, uint16_t port, const EnetSettings& settings)
    : m_impl(std::make_unique<Impl>()) {
    InitializeEnetOnce();
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        throw std::runtime_error("cannot resolve " + host);
    }
    address.port = port;
    // No address is given because the client accepts no connections; its single slot is for the
    // server.
    m_impl->host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!m_impl->host) {
        throw std::runtime_error("cannot create an ENet client host");
    }
    Limit(m_impl->host, settings);
    m_impl->peer = enet_host_connect(m_impl->host, &address, kChannels, 0);
    if (!m_impl->peer) {
        // The destructor does not run when a constructor throws, so the host must be freed by
        // hand.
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
                StatusEvent(event, TransportEvent::Kind::Connected, 0);
                return true;
            case ENET_EVENT_TYPE_RECEIVE:
                Received(event, e, 0);
                return true;
            case ENET_EVENT_TYPE_DISCONNECT:
                // From here on Poll, Send and Disconnect do nothing; connecting again takes a new
                // transport.
                m_impl->peer = nullptr;
                m_impl->connected = false;
                StatusEvent(event, TransportEvent::Kind::Disconnected, 0);
                return true;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    m_impl->Count();
    return false;
}

void EnetClientTransport::Send(std::span<const uint8_t> data, Delivery delivery) {
    // Messages sent before the connect event has been polled are dropped, not kept for later.
    if (m_impl->peer && m_impl->connected) {
        SendPacket(m_impl->peer, data, delivery);
    }
}

void EnetClientTransport::Disconnect() {
    if (!m_impl->peer) {
        return;
    }
    // The peer is kept so that further Polls can finish the goodbye and report Disconnected.
    enet_peer_disconnect_later(m_impl->peer, 0);
    enet_host_flush(m_impl->host);
}

void EnetClientTransport::Flush() {
    enet_host_flush(m_impl->host);
    m_impl->Count();
}

const EnetTraffic& EnetClientTransport::Traffic() const {
    return m_impl->traffic;
}

ClientTransportFactory EnetClientFactory(std::string host, uint16_t port, EnetSettings settings) {
    return [host = std::move(host), port, settings](uint16_t other) -> std::unique_ptr<ClientTransport> {
        // Zero stands for the default port: with 5055 as default, 0 connects to 5055 and 5057 to
        // 5057, at the same host name.
        return std::make_unique<EnetClientTransport>(host, other != 0 ? other : port, settings);
    };
}

}  // namespace relay
