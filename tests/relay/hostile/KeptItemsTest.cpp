// Hostile players fill what a room keeps for joiners, next to an honest host and guest, at the default limits.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "relay/wire/RetainedSize.h"
#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

namespace {

constexpr int32_t kHost = 1;

class KeptItems : public ::testing::Test {
protected:
    // The host and the guest enter first, as actors 1 and 2, so hostile players are numbered from
    // 3 in the order they are made.
    KeptItems() : host(bed.Connected("host")), guest(bed.Connected("guest")) {
        bed.Meet("room", host, {&guest});
        kept.caching = EventCaching::AddToRoomCache;
    }

    RawPeer& Hostile(const std::string& name) {
        hostiles.push_back(std::make_unique<RawPeer>(bed));
        hostiles.back()->JoinAs(name, "room");
        return *hostiles.back();
    }
    // Every peer of `from` sends `count` messages of `make`, two a step: under the rate limit.
    void Flood(const std::vector<RawPeer*>& from, int count, const std::function<wire::ClientMessage(int)>& make) {
        // `make` gets the same index for every peer, so with three peers each number is sent three
        // times. An odd count is cut short in its last step. The 20 steps after the loop let what
        // is still under way arrive before a test reads the counters.
        for (int i = 0; i < count; i += 2) {
            for (RawPeer* peer : from) {
                for (int k = i; k < std::min(count, i + 2); ++k) {
                    peer->Send(make(k));
                }
            }
            Step();
        }
        for (int i = 0; i < 20; ++i) {
            Step();
        }
    }
    // Throws away what the hostile peers receive, or each would pile up the others' floods. A test
    // that wants to read a hostile peer's messages must therefore use the peer's own Run instead.
    void Step() {
        bed.Step();
        for (auto& h : hostiles) {
            h->Collect();
            h->received.clear();
        }
    }
    // What a player who joins now is replayed, counted by sender.
    std::map<int32_t, size_t> ReplayedBySender() {
        // A real join is the probe, so it briefly adds a player to the room. Messages up to
        // ReplayDone are the replay and anything later is live traffic. Kinds without a stamp have
        // no sender and are passed over. The probe leaves before the counts are returned.
        RawPeer late(bed);
        late.JoinAs("late", "room");
        std::map<int32_t, size_t> by;
        for (const wire::ServerMessage& m : late.received) {
            if (std::holds_alternative<wire::ReplayDone>(m)) {
                break;
            }
            std::visit(
                [&](const auto& msg) {
                    if constexpr (requires { msg.stamp; }) {
                        ++by[msg.stamp.senderActor];
                    }
                },
                m);
        }
        late.Close();
        bed.Run(0.1);
        return by;
    }
    static size_t Total(const std::map<int32_t, size_t>& by) {
        size_t n = 0;
        for (const auto& [actor, count] : by) {
            n += count;
        }
        return n;
    }
    // Event code 1 is what the tests look for as "event 1 " in the guest's log.
    static wire::ClientMessage KeptEvent(const Value& content) {
        return wire::RaiseEvent{1, content, EventReceivers::Others, {}, EventCaching::AddToRoomCache};
    }

    // Default settings, which match the server's as long as the testbed runs on defaults too.
    const ServerSettings limits;
    Testbed bed;
    RelayClient& host;
    RelayClient& guest;
    EventOptions kept;
    std::deque<std::unique_ptr<RawPeer>> hostiles;
};

// About 1 KiB on the wire and 56 KiB in memory: the old limit, 2 MiB of encoded bytes, held over 100 MiB.
const Value kHeavy(ValueArray(1000));

}  // namespace

TEST_F(KeptItems, EventsAreKeptByWhatTheyHoldInMemoryAndEachPlayerWithinItsShare) {
    host.RaiseEvent(103, Table{{"mt", int32_t{0}}}, kept);
    bed.Run(0.1);
    std::vector<RawPeer*> flood = {&Hostile("m1"), &Hostile("m2"), &Hostile("m3")};
    Flood(flood, 20, [](int) { return KeptEvent(kHeavy); });
    host.RaiseEvent(103, Table{{"mt", int32_t{1}}}, kept);
    bed.Run(0.1);

    // Three senders with 20 events each: an event refused for keeping is still delivered.
    EXPECT_EQ(bed.Log(guest).With("event 1 ").size(), 60u) << "live delivery goes on";
    EXPECT_GT(bed.server->Stats().cacheShareFull, 0u);
    EXPECT_EQ(bed.server->Stats().cacheFull, 0u) << "three shares fit in the room";
    // The 64 KiB on top leave room for what is retained beside the three shares, such as the
    // host's own two events.
    EXPECT_LE(bed.server->RetainedRoomBytes(), 3 * limits.maxCachedBytesPerPlayer + (size_t{64} << 10));
    const auto replayed = ReplayedBySender();
    EXPECT_EQ(replayed.at(kHost), 2u) << "the honest host's events, before and after, are kept";
    for (int32_t hostile = 3; hostile <= 5; ++hostile) {
        EXPECT_GE(replayed.at(hostile), 1u);
        // The number kept times the size of one in memory has to stay below the share. `at` throws
        // if a hostile player has nothing in the replay, which fails the test.
        EXPECT_LT(replayed.at(hostile) * RetainedBytes(kHeavy), limits.maxCachedBytesPerPlayer);
    }
    EXPECT_TRUE(host.InRoom());
}

TEST_F(KeptItems, TheRoomsLimitHoldsWhenManyPlayersFillTheirShares) {
    std::vector<RawPeer*> flood;
    for (int i = 0; i < 6; ++i) {
        flood.push_back(&Hostile("m" + std::to_string(i)));
    }
    Flood(flood, 20, [](int) { return KeptEvent(kHeavy); });
    // Six shares together are more than the room may hold, so here the room's own limit refuses
    // events, unlike with three senders.
    EXPECT_GT(bed.server->Stats().cacheFull, 0u);
    EXPECT_LE(bed.server->RetainedRoomBytes(), limits.maxCachedBytesPerRoom + (size_t{64} << 10));
    EXPECT_EQ(bed.Log(guest).With("event 1 ").size(), 120u) << "live delivery goes on";
    EXPECT_TRUE(host.InRoom() && guest.InRoom());
}

TEST_F(KeptItems, KeptCallsAndInstantiationsStopAtTheirCounts) {
    host.RaiseEvent(103, Table{{"mt", int32_t{0}}}, kept);
    bed.Run(0.1);
    auto call = [](int i) { return wire::RemoteCall{4001, "Spam", {Value(int32_t{i})}, RpcTarget::OthersBuffered, 0}; };
    RawPeer& m1 = Hostile("m1");  // actor 3
    Flood({&m1}, 1100, call);
    // The calls are small, so the count stops them and not the bytes: everything past the player's
    // number of items is refused.
    EXPECT_EQ(bed.server->Stats().cacheShareFull, 1100 - limits.maxCachedItemsPerPlayer);

    RawPeer& m2 = Hostile("m2");  // actor 4: its view ids start at 4000
    Flood({&m2}, 10, [](int i) { return wire::Instantiate{"Bot", {}, {}, 0, {}, {4000 + i}}; });
    // m1 sits this round out, having filled its share. Its 1100 calls and those of these three
    // make the 4 * 1100 in the sum below.
    std::vector<RawPeer*> rest = {&m2, &Hostile("m3"), &Hostile("m4")};
    Flood(rest, 1100, call);

    const auto replayed = ReplayedBySender();
    EXPECT_EQ(Total(replayed), limits.maxCachedItemsPerRoom);
    EXPECT_EQ(replayed.at(kHost), 1u) << "kept before the room filled";
    for (const auto& [actor, count] : replayed) {
        EXPECT_LE(count, limits.maxCachedItemsPerPlayer) << "actor " << actor;
    }
    const ServerStats& stats = bed.server->Stats();
    EXPECT_GT(stats.cacheFull, 0u);
    // Offered were the host's event, 10 instantiations and 4400 calls, 4411 in all. What the full
    // room does not hold must have been refused, each item counted under just one of the two
    // reasons.
    EXPECT_EQ(stats.cacheShareFull + stats.cacheFull, 1 + 10 + 4 * 1100 - limits.maxCachedItemsPerRoom);
}

TEST_F(KeptItems, PropertiesAreBoundedByWhatTheyHoldInMemory) {
    RawPeer& m = Hostile("m");
    // Actor 3 is this peer itself, the first to join after host and guest; 0 addresses the room,
    // whose properties are checked below.
    m.Send(wire::SetProperties{3, {{"junk", kHeavy}}, std::nullopt});
    m.Send(wire::SetProperties{0, {{"junk", kHeavy}}, std::nullopt});
    m.Run(0.1);
    size_t refused = 0;
    for (const wire::ServerMessage& msg : m.received) {
        const auto* r = std::get_if<wire::Refused>(&msg);
        refused += r && r->code == ErrorCode::InvalidRequest;
    }
    EXPECT_EQ(refused, 2u) << "1 KiB on the wire, over the limit in memory";
    EXPECT_FALSE(host.CurrentRoom()->props.count("junk"));
    EXPECT_LE(bed.server->RetainedRoomBytes(), size_t{64} << 10);
}
