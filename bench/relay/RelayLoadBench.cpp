// Rooms of ten clients streaming at 20 Hz over ENet on loopback: the relay server against a bare ENet
// forwarder that sends the same packets to the same room mates. Each run is bounded (a warm-up and a fixed
// measuring window); the server's own thread CPU time is what is measured.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <fmt/format.h>
#include <pthread.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <list>
#include <map>
#include <thread>

#include "relay/client/RelayClient.h"
#include "relay/server/RelayServer.h"
#include "relay/transport/EnetTransport.h"

using namespace relay;

namespace {

constexpr int kPlayersPerRoom = 10;
constexpr double kSendRate = 20;
constexpr double kWarmupSeconds = 1.5;
constexpr double kMeasureSeconds = 3.0;

double ThreadCpuSeconds(std::thread& thread) {
    clockid_t id;
    pthread_getcpuclockid(thread.native_handle(), &id);
    timespec ts;
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void SleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// What every player streams: a pose and a few state values, as the game's player object does.
void WritePose(StreamWriter& w, int32_t n) {
    w.Write(Vector3{1.f * n, 2, 3});
    w.Write(Quaternion{0, 0.38f, 0, 0.92f});
    w.Write(int32_t{1});
    w.Write(int32_t{n % 7});
    w.Write(0.25f);
    w.Write(12.5f);
    w.Write(int32_t{0});
}

size_t StreamPacketBytes() {
    StreamWriter w;
    WritePose(w, 1);
    return wire::EncodeMessage(wire::ClientMessage(wire::StreamData{1001, w.Take()})).size();
}

struct Result {
    double cpuPerMessage = 0;  // server CPU seconds per relayed incoming message
    double messages = 0;
};
Result g_bare;

// ---- the bare ENet forwarder ----

Result RunBare(int rooms) {
    const size_t packetBytes = StreamPacketBytes();
    ENetAddress address{ENET_HOST_ANY, 0};
    ENetHost* server = enet_host_create(&address, static_cast<size_t>(rooms * kPlayersPerRoom) + 8, 2, 0, 0);
    const uint16_t port = server->address.port;
    std::atomic<bool> running{true};
    std::atomic<uint64_t> received{0};
    std::thread serverThread([&] {
        std::vector<ENetPeer*> peers;
        ENetEvent e;
        while (running) {
            while (enet_host_service(server, &e, 1) > 0) {
                if (e.type == ENET_EVENT_TYPE_CONNECT) {
                    e.peer->data = reinterpret_cast<void*>(peers.size());
                    peers.push_back(e.peer);
                } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    ++received;
                    const size_t index = reinterpret_cast<size_t>(e.peer->data);
                    const size_t first = index / kPlayersPerRoom * kPlayersPerRoom;
                    for (size_t i = first; i < first + kPlayersPerRoom && i < peers.size(); ++i) {
                        if (i == index) {
                            continue;
                        }
                        enet_peer_send(peers[i], 1, enet_packet_create(e.packet->data, e.packet->dataLength, 0));
                    }
                    enet_packet_destroy(e.packet);
                }
            }
            enet_host_flush(server);
        }
    });

    std::vector<ENetHost*> clients;
    std::vector<ENetPeer*> links;
    ENetAddress target{};
    enet_address_set_host(&target, "127.0.0.1");
    target.port = port;
    for (int i = 0; i < rooms * kPlayersPerRoom; ++i) {
        clients.push_back(enet_host_create(nullptr, 1, 2, 0, 0));
        links.push_back(enet_host_connect(clients.back(), &target, 2, 0));
        // Connect one by one so that connection order is room order.
        ENetEvent e;
        for (int tries = 0; tries < 200 && links.back()->state != ENET_PEER_STATE_CONNECTED; ++tries) {
            enet_host_service(clients.back(), &e, 5);
        }
    }
    const std::vector<uint8_t> payload(packetBytes, 7);
    SteadyClock clock;
    double nextSend = clock.Now();
    auto pump = [&](double seconds) {
        const double end = clock.Now() + seconds;
        while (clock.Now() < end) {
            if (clock.Now() >= nextSend) {
                nextSend += 1 / kSendRate;
                for (ENetPeer* link : links) {
                    enet_peer_send(link, 1, enet_packet_create(payload.data(), payload.size(), 0));
                }
            }
            ENetEvent e;
            for (ENetHost* c : clients) {
                while (enet_host_service(c, &e, 0) > 0) {
                    if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                        enet_packet_destroy(e.packet);
                    }
                }
            }
            SleepFor(0.001);
        }
    };
    pump(kWarmupSeconds);
    const double cpu0 = ThreadCpuSeconds(serverThread);
    const uint64_t count0 = received;
    pump(kMeasureSeconds);
    const double cpu = ThreadCpuSeconds(serverThread) - cpu0;
    const double count = static_cast<double>(received - count0);
    running = false;
    serverThread.join();
    for (ENetHost* c : clients) {
        enet_host_destroy(c);
    }
    enet_host_destroy(server);
    return Result{count > 0 ? cpu / count : 0, count};
}

// ---- the relay ----

class StreamingView : public NetworkView {
public:
    void OnRemoteCall(std::string_view, const ValueArray&, const MessageInfo&) override {}
    void OnStreamWrite(StreamWriter& stream) override { WritePose(stream, ++m_count); }
    void OnStreamRead(StreamReader& stream, const MessageInfo&) override {
        Value v;
        while (stream.Read(v)) {
        }
    }

private:
    int32_t m_count = 0;
};

class OneViewObject : public NetworkObject {
public:
    std::vector<NetworkView*> Views() override { return {&view}; }
    void OnNetworkInstantiate(const InstantiateInfo&) override {}
    StreamingView view;
};

class ListPool : public TemplatePool {
public:
    NetworkObject* Instantiate(std::string_view, const Vector3&, const Quaternion&) override {
        OneViewObject& o = m_objects.emplace_back();
        o.view.SetSendRate(kSendRate);
        return &o;
    }
    void Destroy(NetworkObject& object) override {
        m_objects.remove_if([&](const OneViewObject& o) { return &o == &object; });
    }

private:
    std::list<OneViewObject> m_objects;
};

Result RunRelay(int rooms) {
    spdlog::set_level(spdlog::level::warn);
    std::map<std::string, std::string> tickets;
    for (int i = 0; i < rooms * kPlayersPerRoom; ++i) {
        tickets[fmt::format("t{}", i)] = fmt::format("player{}", i);
    }
    TableTicketVerifier verifier(tickets);
    ServerSettings settings;
    settings.maxPlayersPerRoom = kPlayersPerRoom;
    EnetSettings enet;
    enet.maxPeers = static_cast<size_t>(rooms * kPlayersPerRoom) + 8;
    // Every simulated player comes from the one loopback address, and all connect at once.
    enet.maxConnectionsPerAddress = enet.maxPendingPerAddress = enet.maxPeers;
    EnetServerTransport transport(0, enet);
    SteadyClock serverClock;
    RelayServer server(settings, transport, verifier, serverClock);
    std::atomic<bool> running{true};
    std::thread serverThread([&] {
        while (running) {
            transport.Wait(1);
            server.Service();
        }
    });

    SteadyClock clock;
    std::vector<std::unique_ptr<RelayClient>> clients;
    std::vector<std::unique_ptr<ListPool>> pools;
    for (int i = 0; i < rooms * kPlayersPerRoom; ++i) {
        clients.push_back(std::make_unique<RelayClient>(EnetClientFactory("127.0.0.1", transport.Port(), enet), clock));
        pools.push_back(std::make_unique<ListPool>());
        clients.back()->SetTemplatePool(pools.back().get());
        clients.back()->Connect(fmt::format("t{}", i));
    }
    auto pump = [&](double seconds, auto&& step) {
        const double end = clock.Now() + seconds;
        while (clock.Now() < end) {
            for (auto& c : clients) {
                c->Service();
            }
            step();
            SleepFor(0.001);
        }
    };
    pump(3, [] {});
    for (size_t i = 0; i < clients.size(); ++i) {
        const std::string room = fmt::format("room{}", i / kPlayersPerRoom);
        if (i % kPlayersPerRoom == 0) {
            clients[i]->CreateRoom(room, RoomOptions{});
        }
    }
    pump(0.5, [] {});
    for (size_t i = 0; i < clients.size(); ++i) {
        if (i % kPlayersPerRoom != 0) {
            clients[i]->JoinRoom(fmt::format("room{}", i / kPlayersPerRoom));
        }
    }
    pump(1.0, [] {});
    for (auto& c : clients) {
        c->Instantiate("Player", {}, {});
    }
    pump(kWarmupSeconds, [] {});
    const double cpu0 = ThreadCpuSeconds(serverThread);
    const uint64_t count0 = server.Stats().messagesIn;
    pump(kMeasureSeconds, [] {});
    const double cpu = ThreadCpuSeconds(serverThread) - cpu0;
    const double count = static_cast<double>(server.Stats().messagesIn - count0);
    running = false;
    serverThread.join();
    return Result{count > 0 ? cpu / count : 0, count};
}

void Report(benchmark::State& state, const Result& r) {
    state.SetIterationTime(kMeasureSeconds);
    state.counters["relayed_messages"] = r.messages;
    state.counters["server_cpu_ns_per_message"] = r.cpuPerMessage * 1e9;
    // Every player sends kSendRate messages a second; half a core is the budget.
    state.counters["players_at_half_core"] = r.cpuPerMessage > 0 ? 0.5 / (r.cpuPerMessage * kSendRate) : 0;
}

void BM_BareEnetForwarding(benchmark::State& state) {
    for (auto _ : state) {
        g_bare = RunBare(static_cast<int>(state.range(0)));
    }
    Report(state, g_bare);
}

void BM_RelayServerStreaming(benchmark::State& state) {
    Result r;
    for (auto _ : state) {
        r = RunRelay(static_cast<int>(state.range(0)));
    }
    Report(state, r);
    state.counters["cpu_ratio_to_bare_enet"] = g_bare.cpuPerMessage > 0 ? r.cpuPerMessage / g_bare.cpuPerMessage : 0;
}

}  // namespace

// The baseline runs first: the relay's ratio refers to it.
BENCHMARK(BM_BareEnetForwarding)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayServerStreaming)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    enet_initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    enet_deinitialize();
    return 0;
}
