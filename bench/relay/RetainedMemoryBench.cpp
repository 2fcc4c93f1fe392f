// What the relay server holds per room when every player of every room fills all the limits allow: its own
// properties, the room's properties and its share of the room's cache, with events that hold far more in memory
// than on the wire. Counted as the limits count it, and measured as the heap the process grew by. In process,
// on virtual time: no network, no timing.
#include <fmt/format.h>
#include <malloc.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <vector>

#include "relay/server/RelayServer.h"
#include "relay/transport/InProcessNetwork.h"
#include "relay/wire/Protocol.h"
#include "relay/wire/RetainedSize.h"

using namespace relay;

namespace {

constexpr int kRooms = 40;
constexpr int kEventsPerPlayer = 8;

size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The largest table of 200-character texts that one room or player may hold.
Table FullTable(const ServerSettings& limits) {
    Table table;
    for (int i = 0;; ++i) {
        Table next = table;
        next.emplace(fmt::format("key{:03}", i), Value(std::string(200, 'x')));
        if (next.size() > limits.maxPropertyKeys || HeapBytes(next) > limits.maxPropertyBytes) {
            return table;
        }
        table = std::move(next);
    }
}

class Players {
public:
    Players(InProcessNetwork& net, RelayServer& server) : m_net(net), m_server(server) {}

    void Add() { m_peers.push_back(m_net.Connect("relay")); }
    size_t Size() const { return m_peers.size(); }
    void Send(size_t player, const wire::ClientMessage& message) {
        const std::vector<uint8_t> bytes = wire::EncodeMessage(message);
        wireBytes += bytes.size();
        m_peers[player]->Send(bytes, Delivery::Reliable);
    }
    // Serves what was sent and drops what came back, so that only the server's memory remains.
    void Settle() {
        for (int step = 0; step < 20; ++step) {
            m_server.Service();
            m_net.Advance(0.01);
            TransportEvent e;
            for (auto& peer : m_peers) {
                while (peer->Poll(e)) {
                }
            }
        }
    }
    size_t wireBytes = 0;

private:
    InProcessNetwork& m_net;
    RelayServer& m_server;
    std::vector<std::unique_ptr<ClientTransport>> m_peers;
};

}  // namespace

int main() {
    spdlog::set_level(spdlog::level::warn);
    const ServerSettings limits;
    const int playersPerRoom = limits.maxPlayersPerRoom;
    InProcessNetwork net;
    auto transport = net.Listen("relay");
    TableTicketVerifier verifier;
    for (int i = 0; i < kRooms * playersPerRoom; ++i) {
        verifier.SetDisplayName(fmt::format("t{}", i), fmt::format("player{}", i));
    }
    RelayServer server(limits, *transport, verifier, net.GetClock());
    Players players(net, server);
    const Table full = FullTable(limits);
    const Value heavy(ValueArray(1000));
    players.Settle();
    const size_t heapBefore = HeapInUse();

    for (int i = 0; i < kRooms * playersPerRoom; ++i) {
        players.Add();
    }
    players.Settle();
    for (size_t i = 0; i < players.Size(); ++i) {
        players.Send(i, wire::Authenticate{limits.appId, "1.0", fmt::format("t{}", i), "", {}});
    }
    players.Settle();
    for (size_t i = 0; i < players.Size(); ++i) {
        const std::string room = fmt::format("room{}", i / static_cast<size_t>(playersPerRoom));
        if (i % static_cast<size_t>(playersPerRoom) == 0) {
            players.Send(i, wire::CreateRoom{room, {}, full});
        } else {
            players.Send(i, wire::JoinRoom{room, {}, full});
        }
        players.Settle();
    }
    for (size_t i = 0; i < players.Size(); i += static_cast<size_t>(playersPerRoom)) {
        players.Send(i, wire::SetProperties{0, full, std::nullopt});
    }
    for (int e = 0; e < kEventsPerPlayer; ++e) {
        for (size_t i = 0; i < players.Size(); ++i) {
            players.Send(i, wire::RaiseEvent{1, heavy, EventReceivers::Others, {}, EventCaching::AddToRoomCache});
        }
        players.Settle();
    }
    const size_t heapPerRoom = (HeapInUse() - heapBefore) / kRooms;
    const size_t countedPerRoom = server.RetainedRoomBytes() / kRooms;

    fmt::print(
        "bench/relay retained memory: {} rooms of {} players at their limits (cache {} KiB per room, {} KiB "
        "per player; properties {} KiB per table)\n",
        kRooms, playersPerRoom, limits.maxCachedBytesPerRoom >> 10, limits.maxCachedBytesPerPlayer >> 10,
        limits.maxPropertyBytes >> 10);
    fmt::print("  sent on the wire per room:         {:8.1f} KiB\n", players.wireBytes / 1024.0 / kRooms);
    fmt::print("  held per room, as the limits count: {:8.1f} KiB\n", countedPerRoom / 1024.0);
    fmt::print("  held per room, heap measured:       {:8.1f} KiB (peers and their sessions included)\n",
               heapPerRoom / 1024.0);
    fmt::print("  cache additions refused: {} at the room's limit, {} at a player's share\n", server.Stats().cacheFull,
               server.Stats().cacheShareFull);
    return 0;
}
