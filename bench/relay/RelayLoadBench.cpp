// The relay under the load the game puts on it, over ENet on loopback, beside bare ENet forwarding of the same
// traffic in the same run. Players are paced as the game paces them (LoadCrowd.h): a frame every 1/60 s, the
// player's stream (a pose through the transform serializer, then weapon state, weapon, lean, head pitch and body
// state) at its send rate on the room's clock, an event every 2 s, a clock sample every second.
//
// - Capacity: rooms of ten streaming at 20 Hz. Players are added until the relay's thread takes half a core; the
//   players at half a core come from the two measured loads around it, then from one more measured near that
//   count, never from a light load scaled up.
// - Bandwidth: full rooms at the game's own rate (10 Hz): what one player receives, at IP level.
// - CPU per message: the relay against a bare ENet forwarder that sends the same packets to the same room mates
//   in the same passes, at the players of the half-core measurement.
//
// Everything goes to loopback; every run is bounded in players and in time.
#include <enet/enet.h>
#include <fmt/format.h>
#include <pthread.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
#include <list>
#include <map>
#include <optional>
#include <thread>

#include "bench/relay/LoadCrowd.h"
#include "relay/client/RelayClient.h"
#include "relay/client/TransformSmoother.h"
#include "relay/server/UdpRelay.h"
#include "relay/transport/EnetTransport.h"
#include "relay/transport/PassTimer.h"

using namespace relay;
using namespace relaybench;

namespace {

constexpr int kPlayersPerRoom = 10;
constexpr double kEventSeconds = 2;
constexpr double kLoadRate = 20;  // the capacity goal's stream rate
constexpr double kGameRate = 10;  // the player view's authored rate
constexpr double kWarmupSeconds = 1.5;
constexpr double kMeasureSeconds = 3;
constexpr double kSetupSeconds = 30;  // the most a connect or a join may take before the run is given up
constexpr size_t kIpUdpHeaderBytes = 28;
constexpr int kCrowdThreads = 8;
constexpr int kMostPlayers = 4000;  // what one host holds, less the slots that answer "full"

struct Load {
    int players = 0;
    double streamRate = kLoadRate;
    size_t hosts = 1;  // relay hosts (threads) of the one process
    int Rooms() const { return players / kPlayersPerRoom; }
};

// One measured window of one run.
struct Window {
    Load load;
    int ready = 0;  // players that were in their rooms when the window began
    double seconds = 0;
    double serverCpu = 0;
    uint64_t messagesIn = 0;
    EnetTraffic server;
    SocketCounts players;
    double lateFrames = 0;  // the share of the players' frames that began late

    // Of one core, per host.
    double CoreShare() const { return serverCpu / seconds / static_cast<double>(load.hosts); }
    double CpuPerMessage() const { return messagesIn > 0 ? serverCpu / static_cast<double>(messagesIn) : 0; }
    double DatagramsPerPlayer() const { return static_cast<double>(server.datagramsSent) / load.players / seconds; }
    double DownKbpsPerPlayer() const {
        const double bytes = static_cast<double>(server.bytesSent + kIpUdpHeaderBytes * server.datagramsSent);
        return bytes * 8 / 1000 / load.players / seconds;
    }
    double IncomingLoss() const {
        return players.datagramsSent > 0
                   ? 1 - static_cast<double>(server.datagramsReceived) / static_cast<double>(players.datagramsSent)
                   : 0;
    }
};

double ThreadCpuSeconds(pthread_t thread) {
    clockid_t id;
    timespec ts{};
    if (pthread_getcpuclockid(thread, &id) != 0 || clock_gettime(id, &ts) != 0) {
        return 0;
    }
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <class Done>
bool WaitUntil(Done done, double seconds) {
    const double end = Now() + seconds;
    while (!done()) {
        if (Now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// ---- what a player streams ----

// A soldier walking about the map, written as the game's player object writes its stream.
class SoldierStream {
public:
    explicit SoldierStream(int seed) : m_random(static_cast<uint32_t>(seed)) {
        std::uniform_real_distribution<float> where(-40, 40);
        m_position = {where(m_random), 0.1f, where(m_random)};
    }
    void Write(StreamWriter& stream, double rate) {
        std::uniform_real_distribution<float> turn(-20, 20);
        m_yaw = std::fmod(m_yaw + turn(m_random) + 360.f, 360.f);
        const float step = 5.f / static_cast<float>(rate);
        const float radians = m_yaw * 3.14159265f / 180;
        m_position.x = std::clamp(m_position.x + std::sin(radians) * step, -40.f, 40.f);
        m_position.z = std::clamp(m_position.z + std::cos(radians) * step, -40.f, 40.f);
        m_smoother.Write(stream, m_position, Quaternion{0, std::sin(radians / 2), 0, std::cos(radians / 2)});
        ++m_sends;
        stream.Write(int32_t{m_sends % 40 < 6 ? 1 : 0});                  // weapon state: firing now and then
        stream.Write(int32_t{m_sends % 300 < 150 ? 3 : 11});              // weapon id
        stream.Write(m_sends % 100 < 10 ? 1.f : 0.f);                     // lean
        stream.Write(355.f + static_cast<float>(m_sends % 97) * 0.131f);  // head pitch
        stream.Write(int32_t{m_sends % 50 < 5 ? 2 : 0});                  // body state
    }

private:
    std::mt19937 m_random;
    TransformSmoother m_smoother;
    Vector3 m_position;
    float m_yaw = 0;
    int32_t m_sends = 0;
};

Value EventContent(int player) {
    return Table{
        {"mt", int32_t{3}}, {"Killer", fmt::format("player{}", player)}, {"Victim", "player0"}, {"Weapon", int32_t{7}}};
}

// What the relay's players send upstream, as bytes, for the bare forwarder's players to send alike.
struct UpstreamSizes {
    size_t stream = 0, event = 0, ping = 0;
};
UpstreamSizes MeasureUpstream() {
    StreamWriter writer;
    SoldierStream soldier(1);
    soldier.Write(writer, kLoadRate);
    UpstreamSizes sizes;
    sizes.stream =
        wire::EncodeMessage(wire::ClientMessage(wire::StreamData{PackedUint{1001}, PackedUint{1}, writer.Values()}))
            .size();
    sizes.event =
        wire::EncodeMessage(wire::ClientMessage(wire::RaiseEvent{103, EventContent(1), EventReceivers::Others, {}, {}}))
            .size();
    sizes.ping = wire::EncodeMessage(wire::ClientMessage(wire::Ping{1})).size();
    return sizes;
}

// ---- the relay's players ----

struct Progress {
    std::atomic<int> stage{0};  // 0 connect, 1 make rooms, 2 join, 3 play
    std::atomic<int> connected{0}, inRoom{0}, rooms{0};
    double roomsFrom = 0, roomSpread = 1;  // rooms are made over a second, so their clocks differ
};

class SoldierView : public NetworkView {
public:
    SoldierView(int seed, double rate) : m_soldier(seed), m_rate(rate) { SetSendRate(rate); }
    void OnRemoteCall(std::string_view, const ValueArray&, const MessageInfo&) override {}
    void OnStreamWrite(StreamWriter& stream) override { m_soldier.Write(stream, m_rate); }
    void OnStreamRead(StreamReader& stream, const MessageInfo& info) override {
        m_smoother.Read(stream, info.serverTime);
        for (Value v; stream.Read(v);) {
        }
    }

private:
    SoldierStream m_soldier;
    TransformSmoother m_smoother;
    double m_rate;
};

class SoldierObject : public NetworkObject {
public:
    SoldierObject(int seed, double rate) : view(seed, rate) {}
    std::vector<NetworkView*> Views() override { return {&view}; }
    void OnNetworkInstantiate(const InstantiateInfo&) override {}
    SoldierView view;
};

class SoldierPool : public TemplatePool {
public:
    SoldierPool(int seed, double rate) : m_seed(seed), m_rate(rate) {}
    NetworkObject* Instantiate(std::string_view, const Vector3&, const Quaternion&) override {
        return &m_objects.emplace_back(m_seed++, m_rate);
    }
    void Destroy(NetworkObject& object) override {
        m_objects.remove_if([&](const SoldierObject& o) { return &o == &object; });
    }

private:
    int m_seed;
    double m_rate;
    std::list<SoldierObject> m_objects;
};

class RelayPlayer final : public SimulatedPlayer, public RelayListener {
public:
    RelayPlayer(int index, uint16_t port, const Load& load, Progress& progress)
        : m_index(index),
          m_progress(progress),
          m_pool(index * 100, load.streamRate),
          m_client(Factory(port), m_clock),
          m_nextEvent(Now() + kEventSeconds * (index % 20) / 20) {
        m_client.AddListener(*this);
        m_client.SetTemplatePool(&m_pool);
        m_roomShare = static_cast<double>(index / kPlayersPerRoom) / std::max(1, load.Rooms());
        m_client.Connect(fmt::format("t{}", index));
    }

    void Frame(double now) override {
        m_client.DispatchIncoming();
        const int stage = m_progress.stage;
        const bool creator = m_index % kPlayersPerRoom == 0;
        if (!m_asked && m_client.IsConnectedAndReady()) {
            if (creator && stage >= 1 && now >= m_progress.roomsFrom + m_progress.roomSpread * m_roomShare) {
                m_asked = m_client.CreateRoom(RoomName(), RoomOptions{});
            } else if (!creator && stage >= 2) {
                m_asked = m_client.JoinRoom(RoomName());
            }
        }
        if (stage >= 3 && m_client.InRoom() && !m_instantiated) {
            m_instantiated = m_client.Instantiate("Soldier", {}, {}) != nullptr;
        }
        if (m_instantiated && now >= m_nextEvent) {
            m_nextEvent += kEventSeconds;
            EventOptions options;
            options.receivers = EventReceivers::Others;
            m_client.RaiseEvent(103, EventContent(m_index), options);
        }
        m_client.SendOutgoing();
    }
    SocketCounts Counts() const override {
        SocketCounts c;
        for (const EnetTraffic& t : {m_closed, m_transport ? m_transport->Traffic() : EnetTraffic{}}) {
            c += SocketCounts{t.datagramsSent, t.datagramsReceived, t.bytesSent, t.bytesReceived};
        }
        return c;
    }

    void OnConnectedToMaster() override { ++m_progress.connected; }
    void OnCreatedRoom() override { ++m_progress.rooms; }
    void OnJoinedRoom() override { ++m_progress.inRoom; }

private:
    std::string RoomName() const { return fmt::format("room{}", m_index / kPlayersPerRoom); }
    // Connections whose counters the player can read, also across a move to another host.
    ClientTransportFactory Factory(uint16_t port) {
        return [this, port](uint16_t other) -> std::unique_ptr<ClientTransport> {
            if (m_transport) {
                const EnetTraffic t = m_transport->Traffic();
                m_closed.datagramsSent += t.datagramsSent, m_closed.bytesSent += t.bytesSent;
                m_closed.datagramsReceived += t.datagramsReceived, m_closed.bytesReceived += t.bytesReceived;
            }
            EnetSettings enet;
            auto transport = std::make_unique<EnetClientTransport>("127.0.0.1", other != 0 ? other : port, enet);
            m_transport = transport.get();
            return transport;
        };
    }

    int m_index;
    Progress& m_progress;
    SoldierPool m_pool;
    SteadyClock m_clock;
    EnetClientTransport* m_transport = nullptr;
    EnetTraffic m_closed;
    RelayClient m_client;
    double m_roomShare = 0;  // where in the spread of room creations this player's room comes
    double m_nextEvent = 0;
    bool m_asked = false, m_instantiated = false;
};

Window RunRelay(const Load& load) {
    spdlog::set_level(spdlog::level::warn);
    std::map<std::string, std::string> tickets;
    for (int i = 0; i < load.players; ++i) {
        tickets[fmt::format("t{}", i)] = fmt::format("player{}", i);
    }
    TableTicketVerifier verifier(tickets);
    UdpRelaySettings settings;
    settings.port = 0;
    settings.hosts = load.hosts;
    settings.server.maxPlayersPerRoom = kPlayersPerRoom;
    settings.server.maxPeers = static_cast<size_t>(load.players) + 8;
    settings.server.maxRoomsPerAccount = 1;
    settings.enet.maxPeers = settings.server.maxPeers;
    // Every simulated player comes from the one loopback address, and all connect at once.
    settings.enet.maxConnectionsPerAddress = settings.enet.maxPendingPerAddress = settings.enet.maxPeers;
    UdpRelay relay(settings, verifier);
    relay.Start();

    Progress progress;
    std::vector<std::unique_ptr<SimulatedPlayer>> players;
    for (int i = 0; i < load.players; ++i) {
        players.push_back(std::make_unique<RelayPlayer>(i, relay.Ports().front(), load, progress));
    }
    Crowd crowd(std::move(players), kCrowdThreads, 7);
    Window w;
    w.load = load;
    WaitUntil([&] { return progress.connected == load.players; }, kSetupSeconds);
    progress.roomsFrom = Now();
    progress.stage = 1;
    WaitUntil([&] { return progress.rooms == load.Rooms(); }, kSetupSeconds);
    progress.stage = 2;
    WaitUntil([&] { return progress.inRoom == load.players; }, kSetupSeconds);
    progress.stage = 3;
    w.ready = progress.inRoom;
    std::this_thread::sleep_for(std::chrono::duration<double>(kWarmupSeconds));

    const double start = Now();
    const double cpu0 = relay.CpuSeconds();
    const uint64_t in0 = relay.Stats().messagesIn;
    const EnetTraffic server0 = relay.Traffic();
    const SocketCounts players0 = crowd.Snapshot();
    const Crowd::Pace pace0 = crowd.Frames();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
    const SocketCounts players1 = crowd.Snapshot();
    const Crowd::Pace pace1 = crowd.Frames();
    w.lateFrames = static_cast<double>(pace1.late - pace0.late) / std::max<uint64_t>(1, pace1.frames - pace0.frames);
    const EnetTraffic server1 = relay.Traffic();
    w.messagesIn = relay.Stats().messagesIn - in0;
    w.serverCpu = relay.CpuSeconds() - cpu0;
    w.seconds = Now() - start;
    w.server = EnetTraffic{server1.datagramsSent - server0.datagramsSent, server1.bytesSent - server0.bytesSent,
                           server1.datagramsReceived - server0.datagramsReceived,
                           server1.bytesReceived - server0.bytesReceived};
    w.players = SocketCounts{players1.datagramsSent - players0.datagramsSent,
                             players1.datagramsReceived - players0.datagramsReceived,
                             players1.bytesSent - players0.bytesSent, players1.bytesReceived - players0.bytesReceived};
    return w;
}

// ---- bare ENet forwarding of the same traffic ----

// What a bare player's packets are: the first byte says.
enum : uint8_t { kHello = 1, kPing = 2, kStream = 3, kEvent = 4 };

class BareForwarder {
public:
    explicit BareForwarder(int players) {
        ENetAddress address{ENET_HOST_ANY, 0};
        m_host = enet_host_create(&address, static_cast<size_t>(players) + 8, 2, 0, 0);
        // The socket buffers the relay's host takes for the same players.
        const int buffer = static_cast<int>(std::max<size_t>(256 * 1024, (static_cast<size_t>(players) + 40) * 2048));
        enet_socket_set_option(m_host->socket, ENET_SOCKOPT_RCVBUF, buffer);
        enet_socket_set_option(m_host->socket, ENET_SOCKOPT_SNDBUF, buffer);
        m_thread = std::thread([this] { Run(); });
        m_handle = m_thread.native_handle();
        pthread_setname_np(m_handle, "bare-enet");
    }
    ~BareForwarder() {
        m_running = false;
        m_thread.join();
        enet_host_destroy(m_host);
    }
    uint16_t Port() const { return m_host->address.port; }
    double CpuSeconds() const { return ThreadCpuSeconds(m_handle); }
    uint64_t Messages() const { return m_messages; }
    EnetTraffic Traffic() const { return EnetTraffic{m_sent, m_sentBytes, m_received, m_receivedBytes}; }

private:
    // The relay's passes, without the relay: read the socket once, forward each packet as it came, flush once.
    void Run() {
        PassTimer passes(kPassSeconds);
        while (m_running) {
            passes.WaitForNext();
            for (;;) {
                const enet_uint32 before = m_host->totalReceivedPackets;
                if (enet_host_service(m_host, nullptr, 0) < 0 || m_host->totalReceivedPackets - before < 256) {
                    break;
                }
            }
            ENetEvent e;
            while (enet_host_check_events(m_host, &e) > 0) {
                if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    Forward(e);
                    enet_packet_destroy(e.packet);
                }
            }
            enet_host_flush(m_host);
            m_sent += m_host->totalSentPackets, m_sentBytes += m_host->totalSentData;
            m_received += m_host->totalReceivedPackets, m_receivedBytes += m_host->totalReceivedData;
            m_host->totalSentPackets = m_host->totalSentData = 0;
            m_host->totalReceivedPackets = m_host->totalReceivedData = 0;
        }
    }
    void Forward(const ENetEvent& e) {
        ++m_messages;
        const ENetPacket& in = *e.packet;
        if (in.dataLength < 1) {
            return;
        }
        if (in.data[0] == kHello && in.dataLength >= 5) {
            uint32_t room = 0;
            std::memcpy(&room, in.data + 1, sizeof(room));
            e.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(room) + 1);
            m_rooms[room].push_back(e.peer);
            return;
        }
        if (in.data[0] == kPing) {
            enet_peer_send(e.peer, 1, enet_packet_create(in.data, in.dataLength, 0));
            return;
        }
        if (!e.peer->data) {
            return;
        }
        const auto room = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e.peer->data) - 1);
        for (ENetPeer* mate : m_rooms[room]) {
            if (mate != e.peer) {
                enet_peer_send(mate, e.channelID, enet_packet_create(in.data, in.dataLength, in.flags));
            }
        }
    }

    ENetHost* m_host = nullptr;
    std::map<uint32_t, std::vector<ENetPeer*>> m_rooms;
    std::atomic<bool> m_running{true};
    std::atomic<uint64_t> m_messages{0}, m_sent{0}, m_sentBytes{0}, m_received{0}, m_receivedBytes{0};
    std::thread m_thread;
    pthread_t m_handle{};
};

class BarePlayer final : public SimulatedPlayer {
public:
    BarePlayer(int index, uint16_t port, const Load& load, const UpstreamSizes& sizes, std::atomic<int>& connected)
        : m_room(static_cast<uint32_t>(index / kPlayersPerRoom)),
          m_rate(load.streamRate),
          m_connected(connected),
          m_stream(sizes.stream, kStream),
          m_event(sizes.event, kEvent),
          m_ping(sizes.ping, kPing),
          m_nextEvent(Now() + kEventSeconds * (index % 20) / 20) {
        // The rooms' clocks are spread as the relay's rooms, made over a second, are.
        m_phase = static_cast<double>(m_room) / std::max(1, load.Rooms()) / m_rate;
        m_host = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress server{};
        enet_address_set_host(&server, "127.0.0.1");
        server.port = port;
        m_peer = enet_host_connect(m_host, &server, 2, 0);
    }
    ~BarePlayer() override { enet_host_destroy(m_host); }

    void Frame(double now) override {
        ENetEvent e;
        while (enet_host_service(m_host, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) {
                std::vector<uint8_t> hello(5, kHello);
                std::memcpy(hello.data() + 1, &m_room, sizeof(m_room));
                Send(hello, true);
                m_ready = true;
                ++m_connected;
                m_nextStream = now;
                m_nextPing = now;
            } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(e.packet);
            }
        }
        if (m_ready) {
            if (now >= m_nextStream) {
                Send(m_stream, false);
                m_nextStream = (std::floor((now - m_phase) * m_rate) + 1) / m_rate + m_phase;
            }
            if (now >= m_nextEvent) {
                m_nextEvent += kEventSeconds;
                Send(m_event, true);
            }
            if (now >= m_nextPing) {
                m_nextPing += 1;
                Send(m_ping, false);
            }
        }
        enet_host_flush(m_host);
        m_counts.datagramsSent += m_host->totalSentPackets, m_counts.bytesSent += m_host->totalSentData;
        m_counts.datagramsReceived += m_host->totalReceivedPackets;
        m_counts.bytesReceived += m_host->totalReceivedData;
        m_host->totalSentPackets = m_host->totalSentData = 0;
        m_host->totalReceivedPackets = m_host->totalReceivedData = 0;
    }
    SocketCounts Counts() const override { return m_counts; }

private:
    void Send(const std::vector<uint8_t>& bytes, bool reliable) {
        enet_peer_send(m_peer, reliable ? 0 : 1,
                       enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
    }

    uint32_t m_room;
    double m_rate, m_phase = 0;
    std::atomic<int>& m_connected;
    std::vector<uint8_t> m_stream, m_event, m_ping;
    ENetHost* m_host = nullptr;
    ENetPeer* m_peer = nullptr;
    bool m_ready = false;
    double m_nextStream = 0, m_nextEvent = 0, m_nextPing = 0;
    SocketCounts m_counts;
};

Window RunBare(const Load& load, const UpstreamSizes& sizes) {
    BareForwarder forwarder(load.players);
    std::atomic<int> connected{0};
    std::vector<std::unique_ptr<SimulatedPlayer>> players;
    for (int i = 0; i < load.players; ++i) {
        players.push_back(std::make_unique<BarePlayer>(i, forwarder.Port(), load, sizes, connected));
    }
    Crowd crowd(std::move(players), kCrowdThreads, 7);
    Window w;
    w.load = load;
    WaitUntil([&] { return connected == load.players; }, kSetupSeconds);
    w.ready = connected;
    std::this_thread::sleep_for(std::chrono::duration<double>(kWarmupSeconds));
    const double start = Now();
    const double cpu0 = forwarder.CpuSeconds();
    const uint64_t in0 = forwarder.Messages();
    const EnetTraffic server0 = forwarder.Traffic();
    const SocketCounts players0 = crowd.Snapshot();
    const Crowd::Pace pace0 = crowd.Frames();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
    const SocketCounts players1 = crowd.Snapshot();
    const Crowd::Pace pace1 = crowd.Frames();
    w.lateFrames = static_cast<double>(pace1.late - pace0.late) / std::max<uint64_t>(1, pace1.frames - pace0.frames);
    const EnetTraffic server1 = forwarder.Traffic();
    w.messagesIn = forwarder.Messages() - in0;
    w.serverCpu = forwarder.CpuSeconds() - cpu0;
    w.seconds = Now() - start;
    w.server = EnetTraffic{server1.datagramsSent - server0.datagramsSent, server1.bytesSent - server0.bytesSent,
                           server1.datagramsReceived - server0.datagramsReceived,
                           server1.bytesReceived - server0.bytesReceived};
    w.players = SocketCounts{players1.datagramsSent - players0.datagramsSent,
                             players1.datagramsReceived - players0.datagramsReceived,
                             players1.bytesSent - players0.bytesSent, players1.bytesReceived - players0.bytesReceived};
    return w;
}

// ---- the report ----

void PrintWindow(const char* who, const Window& w) {
    fmt::print(
        "  {:<9} {:>5} players ({:>5} in rooms) at {:>4.0f} Hz: server {:>5.1f} % of a core{}, {:>6.2f} us/message, "
        "{:>5.1f} datagrams and {:>5.1f} kbps down per player, {:>4.1f} % of incoming datagrams lost, "
        "{:>4.1f} % of frames late\n",
        who, w.load.players, w.ready, w.load.streamRate, 100 * w.CoreShare(), w.load.hosts > 1 ? " per host" : "",
        w.CpuPerMessage() * 1e6, w.DatagramsPerPlayer(), w.DownKbpsPerPlayer(), 100 * std::max(0.0, w.IncomingLoss()),
        100 * w.lateFrames);
    std::fflush(stdout);
}

}  // namespace

int main() {
    if (enet_initialize() != 0) {
        fmt::print(stderr, "bench_relay_load: ENet could not be initialized\n");
        return 1;
    }
    const UpstreamSizes sizes = MeasureUpstream();
    fmt::print(
        "Relay load over ENet on loopback: rooms of {}, an event every {} s, frames at 60 Hz "
        "({} B stream, {} B event upstream)\n",
        kPlayersPerRoom, kEventSeconds, sizes.stream, sizes.event);

    // Capacity: runs of more or fewer players until two measured loads lie on either side of half a core.
    fmt::print("Capacity at {} Hz streams:\n", kLoadRate);
    std::vector<Window> runs;
    auto measure = [&](int players) {
        runs.push_back(RunRelay(Load{players, kLoadRate}));
        PrintWindow("relay", runs.back());
        return runs.back().CoreShare();
    };
    int players = 1000;
    const bool aboveAtFirst = measure(players) >= 0.5;
    while (runs.size() < 6) {
        players =
            aboveAtFirst ? players / 2 / kPlayersPerRoom * kPlayersPerRoom : std::min(players + 1000, kMostPlayers);
        if (players < 2 * kPlayersPerRoom || (!aboveAtFirst && runs.back().load.players == kMostPlayers)) {
            break;
        }
        if ((measure(players) >= 0.5) != aboveAtFirst) {
            break;
        }
    }
    // Between two loads on either side, the players at half a core by a straight line; then one more run at
    // that count, and the line again through it and the load of the pair on its other side.
    auto between = [](const Window& a, const Window& b) {
        const double t = (0.5 - a.CoreShare()) / (b.CoreShare() - a.CoreShare());
        return a.load.players + t * (b.load.players - a.load.players);
    };
    std::optional<double> atHalfCore;
    if (runs.size() >= 2 && (runs.back().CoreShare() >= 0.5) != (runs[runs.size() - 2].CoreShare() >= 0.5)) {
        const bool lastAbove = runs.back().CoreShare() >= 0.5;
        const Window below = lastAbove ? runs[runs.size() - 2] : runs.back();
        const Window above = lastAbove ? runs.back() : runs[runs.size() - 2];
        atHalfCore = between(below, above);
        const int guess = static_cast<int>(std::lround(*atHalfCore / kPlayersPerRoom)) * kPlayersPerRoom;
        if (guess > std::min(below.load.players, above.load.players) &&
            guess < std::max(below.load.players, above.load.players)) {
            measure(guess);
            atHalfCore = between(runs.back(), runs.back().CoreShare() >= 0.5 ? below : above);
        }
    }
    const Window& last = runs.back();
    // The bare forwarder carries the traffic of the run nearest to half a core.
    const Window& nearest = *std::min_element(runs.begin(), runs.end(), [](const Window& a, const Window& b) {
        return std::fabs(a.CoreShare() - 0.5) < std::fabs(b.CoreShare() - 0.5);
    });
    const Window bare = RunBare(nearest.load, sizes);
    PrintWindow("bare ENet", bare);

    // Two hosts of one process, each with the players of the run nearest to half a core.
    fmt::print("Two relay threads in one process:\n");
    const Window twoHosts = RunRelay(Load{2 * nearest.load.players, kLoadRate, 2});
    PrintWindow("2 hosts", twoHosts);

    // Bandwidth at the game's rates: three full rooms.
    fmt::print("Bandwidth at the game's {} Hz:\n", kGameRate);
    const Load game{3 * kPlayersPerRoom, kGameRate};
    const Window gameRelay = RunRelay(game);
    PrintWindow("relay", gameRelay);
    const Window gameBare = RunBare(game, sizes);
    PrintWindow("bare ENet", gameBare);

    const double ratio = bare.CpuPerMessage() > 0 ? nearest.CpuPerMessage() / bare.CpuPerMessage() : 0;
    fmt::print("\n{:<58} {:>22} {:>40} {:>8}\n", "goal", "figure", "baseline (same run)", "goal");
    fmt::print("{:<58} {:>17.1f} kbps {:>35.1f} kbps {:>8}\n",
               "downstream per player in a full room, game rates, IP level", gameRelay.DownKbpsPerPlayer(),
               gameBare.DownKbpsPerPlayer(), "<= 30");
    const std::string atHalf = atHalfCore
                                   ? fmt::format("{:.0f}", *atHalfCore)
                                   : fmt::format("{} at {:.0f} % of a core", last.load.players, 100 * last.CoreShare());
    fmt::print("{:<58} {:>22} {:>40} {:>8}\n", "players on one relay core at 50 % load (10/room, 20 Hz)", atHalf,
               fmt::format("bare ENet {:.0f} % of a core at {}", 100 * bare.CoreShare(), bare.load.players), ">= 2000");
    fmt::print("{:<58} {:>21.2f}x {:>37.2f} us {:>8}\n", "relay CPU per message against bare ENet forwarding", ratio,
               bare.CpuPerMessage() * 1e6, "<= 1.5");
    fmt::print("two relay threads: {} players at {:.0f} % of a core each\n", twoHosts.load.players,
               100 * twoHosts.CoreShare());
    fmt::print("datagrams per player per second: {:.1f} (bare ENet {:.1f}) at {} Hz, {:.1f} (bare {:.1f}) at {} Hz\n",
               nearest.DatagramsPerPlayer(), bare.DatagramsPerPlayer(), kLoadRate, gameRelay.DatagramsPerPlayer(),
               gameBare.DatagramsPerPlayer(), kGameRate);
    enet_deinitialize();
    return 0;
}
