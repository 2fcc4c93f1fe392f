/*
 * Simulates links between clients and servers inside one process: a sent packet gets an arrival
 * time on a manual clock and waits in its receiver's inbox until a poll at or after that time
 * takes it out. The two transport classes are thin ends over one shared State, which holds the
 * clock, the seeded generator, the inbox of each listening address and the connections. Client
 * messages are scheduled at once, while a server's gather per peer until Flush or Disconnect.
 * Closing travels as a packet too, and a connection is erased once both ends have closed or been
 * told.
 */
#include "relay/transport/InProcessNetwork.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "relay/transport/OutgoingFrames.h"
#include "relay/transport/SeededRandom.h"

namespace relay {

namespace {

// The way a packet travels, and the index into the two-element arrays of Connection. Close also
// uses it to name an end: there ToServer stands for the server's side.
enum Direction { ToServer = 0, ToClient = 1 };

struct Packet {
    TransportEvent event;
    uint32_t connection = 0;
    uint64_t sequence = 0;  // unreliable packets only
};

// Ordered by arrival time, then by scheduling order, so equal times keep send order.
using Inbox = std::map<std::pair<double, uint64_t>, Packet>;

struct Connection {
    std::string address;
    LinkConditions conditions;
    bool clientOpen = true, serverOpen = true;
    bool disconnectDelivered[2] = {false, false};
    double lastReliableArrival[2] = {0, 0};
    uint64_t lastUnreliableSent[2] = {0, 0};
    uint64_t lastUnreliableDelivered[2] = {0, 0};
    Inbox clientInbox;
};

}  // namespace

struct InProcessNetwork::State {
    explicit State(uint64_t seed) : random(seed) {}

    ManualClock clock;
    SeededRandom random;
    // Second half of each inbox key; it grows with every packet stored, so keys stay unique and
    // emplace does not drop a packet that arrives at the same time as another.
    uint64_t nextOrder = 0;
    uint32_t nextConnection = 1;
    std::map<std::string, Inbox> servers;
    std::map<uint32_t, Connection> connections;

    Inbox* InboxFor(uint32_t id, Direction dir) {
        auto it = connections.find(id);
        if (it == connections.end()) {
            return nullptr;
        }
        if (dir == ToClient) {
            return &it->second.clientInbox;
        }
        auto server = servers.find(it->second.address);
        return server == servers.end() ? nullptr : &server->second;
    }

    // The connection must still exist, because at() throws otherwise. Jitter is drawn before loss,
    // and loss only for unreliable packets on a lossy link; adding, removing or reordering draws
    // changes later results for the same seed.
    void Schedule(uint32_t id, Direction dir, TransportEvent event) {
        Connection& c = connections.at(id);
        Inbox* inbox = InboxFor(id, dir);
        if (!inbox) {
            return;
        }
        double arrival = clock.Now() + c.conditions.latency + c.conditions.jitter * random.Unit();
        Packet packet{std::move(event), id, 0};
        const bool reliable =
            packet.event.kind != TransportEvent::Kind::Received || packet.event.delivery == Delivery::Reliable;
        if (reliable) {
            // Jitter must not let a reliable packet overtake an earlier one. With latency 0.1, a
            // packet sent at 0 with jitter 0.04 arrives at 0.14; one sent at 0.01 with no jitter
            // would arrive at 0.11, so it is raised to 0.14 and nextOrder keeps it second.
            arrival = std::max(arrival, c.lastReliableArrival[dir]);
            c.lastReliableArrival[dir] = arrival;
        } else {
            if (c.conditions.loss > 0 && random.Unit() < c.conditions.loss) {
                return;
            }
            // Numbers start at 1, above the initial 0 of lastUnreliableDelivered, so the first
            // packet passes the check in Take.
            packet.sequence = ++c.lastUnreliableSent[dir];
        }
        inbox->emplace(std::make_pair(arrival, nextOrder++), std::move(packet));
    }

    // The next due packet of an inbox that its receiver may still see.
    bool Take(Inbox& inbox, Direction dir, TransportEvent& out) {
        while (!inbox.empty() && inbox.begin()->first.first <= clock.Now()) {
            Packet packet = std::move(inbox.begin()->second);
            inbox.erase(inbox.begin());
            auto it = connections.find(packet.connection);
            if (it == connections.end()) {
                continue;
            }
            Connection& c = it->second;
            const bool receiverOpen = dir == ToServer ? c.serverOpen : c.clientOpen;
            // Whatever is still in flight to an end that closed or has seen its Disconnected is
            // discarded, so Disconnected is the last event an end receives.
            if (!receiverOpen || c.disconnectDelivered[dir]) {
                continue;
            }
            if (packet.event.kind == TransportEvent::Kind::Received && packet.event.delivery == Delivery::Unreliable) {
                // If packet 5 arrives before packet 4, 5 is delivered and 4 is then dropped, since
                // 4 <= 5.
                if (packet.sequence <= c.lastUnreliableDelivered[dir]) {
                    continue;
                }
                c.lastUnreliableDelivered[dir] = packet.sequence;
            }
            if (packet.event.kind == TransportEvent::Kind::Disconnected) {
                c.disconnectDelivered[dir] = true;
            }
            out = std::move(packet.event);
            out.peer = dir == ToServer ? packet.connection : 0;
            // This may erase the connection, and with it the client inbox that `inbox` refers to,
            // so neither may be touched afterwards.
            ForgetIfClosed(packet.connection);
            return true;
        }
        return false;
    }

    // Closing one side tells the other after what was already sent to it.
    void Close(uint32_t id, Direction closingSide) {
        auto it = connections.find(id);
        if (it == connections.end()) {
            return;
        }
        Connection& c = it->second;
        bool& open = closingSide == ToServer ? c.serverOpen : c.clientOpen;
        if (!open) {
            return;
        }
        open = false;
        const Direction other = closingSide == ToServer ? ToClient : ToServer;
        const bool otherOpen = other == ToServer ? c.serverOpen : c.clientOpen;
        if (otherOpen && !c.disconnectDelivered[other]) {
            TransportEvent event;
            event.kind = TransportEvent::Kind::Disconnected;
            // Scheduled as reliable, so it cannot arrive before reliable packets already sent that
            // way. An unreliable packet that jitter delays beyond it is lost.
            Schedule(id, other, std::move(event));
        }
        ForgetIfClosed(id);
    }

    // An end is done when it closed or was told that the other did. Waiting for both keeps the
    // client's inbox alive until its Disconnected has been polled.
    void ForgetIfClosed(uint32_t id) {
        auto it = connections.find(id);
        if (it == connections.end()) {
            return;
        }
        const Connection& c = it->second;
        const bool serverDone = !c.serverOpen || c.disconnectDelivered[ToServer];
        const bool clientDone = !c.clientOpen || c.disconnectDelivered[ToClient];
        if (serverDone && clientDone) {
            connections.erase(it);
        }
    }
};

namespace {

class InProcessServer final : public ServerTransport {
public:
    InProcessServer(std::shared_ptr<InProcessNetwork::State> state, std::string address)
        : m_state(std::move(state)), m_address(std::move(address)) {}

    ~InProcessServer() override {
        // Queued messages must be scheduled before Close schedules Disconnected, or they would
        // arrive too late to be seen.
        Flush();
        // Ids are collected first because Close can erase entries from the map being walked.
        std::vector<uint32_t> mine;
        for (auto& [id, c] : m_state->connections) {
            if (c.address == m_address) {
                mine.push_back(id);
            }
        }
        for (uint32_t id : mine) {
            m_state->Close(id, ToServer);
        }
        m_state->servers.erase(m_address);
    }

    bool Poll(TransportEvent& event) override {
        auto it = m_state->servers.find(m_address);
        if (it == m_state->servers.end() || !m_state->Take(it->second, ToServer, event)) {
            return false;
        }
        if (event.kind == TransportEvent::Kind::Disconnected) {
            // Taking this event may have erased the connection; a queue left behind would make
            // Schedule throw at the next Flush.
            m_queued.erase(event.peer);
        }
        return true;
    }

    void Send(PeerId peer, std::span<const uint8_t> data, Delivery delivery) override {
        auto it = m_state->connections.find(peer);
        if (it == m_state->connections.end() || it->second.address != m_address || !it->second.serverOpen) {
            return;
        }
        // Add returns true for the first message only, which normally lists a peer once per pass.
        if (m_queued[peer].Add(data, delivery)) {
            m_due.push_back(peer);
        }
    }

    void Disconnect(PeerId peer) override {
        auto it = m_state->connections.find(peer);
        if (it != m_state->connections.end() && it->second.address == m_address) {
            // Sends what is queued ahead of the Disconnected that Close schedules. The peer may
            // remain in m_due, where Flush finds no queue and skips it.
            SendQueued(peer);
            m_queued.erase(peer);
            m_state->Close(peer, ToServer);
        }
    }

    void Flush() override {
        for (PeerId peer : m_due) {
            SendQueued(peer);
        }
        m_due.clear();
    }

private:
    void SendQueued(PeerId peer) {
        auto queued = m_queued.find(peer);
        if (queued == m_queued.end()) {
            return;
        }
        queued->second.Drain([&](std::span<const uint8_t> packet, Delivery delivery) {
            TransportEvent event;
            event.delivery = delivery;
            event.data.assign(packet.begin(), packet.end());
            m_state->Schedule(peer, ToClient, std::move(event));
        });
    }

    std::shared_ptr<InProcessNetwork::State> m_state;
    std::string m_address;
    // What this pass sends, packed per peer as over UDP; kept for the next pass while the peer stays.
    std::unordered_map<PeerId, OutgoingFrames> m_queued;
    // Peers in the order of their first queued message. Flushing in this order, not that of the
    // unordered map, keeps the random draws repeatable.
    std::vector<PeerId> m_due;
};

class InProcessClient final : public ClientTransport {
public:
    InProcessClient(std::shared_ptr<InProcessNetwork::State> state, uint32_t id)
        : m_state(std::move(state)), m_id(id) {}

    // Does nothing after an earlier Disconnect, since Close ignores an end already closed or a
    // connection already erased.
    ~InProcessClient() override { m_state->Close(m_id, ToClient); }

    bool Poll(TransportEvent& event) override {
        auto it = m_state->connections.find(m_id);
        return it != m_state->connections.end() && m_state->Take(it->second.clientInbox, ToClient, event);
    }

    void Send(std::span<const uint8_t> data, Delivery delivery) override {
        auto it = m_state->connections.find(m_id);
        if (it == m_state->connections.end() || !it->second.clientOpen || !it->second.serverOpen) {
            return;
        }
        TransportEvent event;
        event.delivery = delivery;
        event.data.assign(data.begin(), data.end());
        m_state->Schedule(m_id, ToServer, std::move(event));
    }

    void Disconnect() override { m_state->Close(m_id, ToClient); }
    void Flush() override {}

private:
    std::shared_ptr<InProcessNetwork::State> m_state;
    uint32_t m_id;
};

}  // namespace

InProcessNetwork::InProcessNetwork(uint64_t seed) : m_state(std::make_shared<State>(seed)) {}
InProcessNetwork::~InProcessNetwork() = default;

const Clock& InProcessNetwork::GetClock() const {
    return m_state->clock;
}
double InProcessNetwork::Now() const {
    return m_state->clock.Now();
}
// Only moves the time; packets that become due are handed out by later Poll calls.
void InProcessNetwork::Advance(double seconds) {
    m_state->clock.Advance(seconds);
}

std::unique_ptr<ServerTransport> InProcessNetwork::Listen(const std::string& address) {
    if (!m_state->servers.emplace(address, Inbox{}).second) {
        return nullptr;
    }
    return std::make_unique<InProcessServer>(m_state, address);
}

std::unique_ptr<ClientTransport> InProcessNetwork::Connect(const std::string& address, LinkConditions conditions) {
    const uint32_t id = m_state->nextConnection++;
    Connection& c = m_state->connections[id];
    c.address = address;
    c.conditions = conditions;
    TransportEvent connected;
    connected.kind = TransportEvent::Kind::Connected;
    if (m_state->servers.count(address)) {
        m_state->Schedule(id, ToServer, connected);
        m_state->Schedule(id, ToClient, connected);
    } else {
        // Marks the server's end as done, so the connection is erased as soon as the client polls
        // the refusal. That refusal takes the link's latency and jitter like other packets.
        c.serverOpen = false;
        TransportEvent refused;
        refused.kind = TransportEvent::Kind::Disconnected;
        m_state->Schedule(id, ToClient, std::move(refused));
    }
    return std::make_unique<InProcessClient>(m_state, id);
}

// The factory captures `this`, so the network must outlive it. Transports already made share the
// State and do not need the network object. For address "relay", port 0 connects to "relay" and
// port 7001 to "relay:7001".
ClientTransportFactory InProcessNetwork::Factory(const std::string& address, LinkConditions conditions) {
    return [this, address, conditions](uint16_t port) {
        return Connect(port == 0 ? address : HostAddress(address, port), conditions);
    };
}

std::string InProcessNetwork::HostAddress(const std::string& address, uint16_t port) {
    return address + ":" + std::to_string(port);
}

}  // namespace relay
