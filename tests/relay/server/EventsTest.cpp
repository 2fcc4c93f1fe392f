/*
 * Checks how room events are addressed, ordered, cached, stamped and replayed, by comparing the
 * clients' callback logs with exact text. An event goes to the server and out to its receivers as
 * the bed runs, and the server's order is the one the logs must show. The fixture seats three
 * clients in one room; the tests after it build their own bed, with jitter or loss and a fixed
 * seed, so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

class Events : public ::testing::Test {
protected:
    // The order in the room gives the actor numbers the tests rely on: a is 1 and master, b is 2,
    // c is 3.
    Events() : a(bed.Connected("a")), b(bed.Connected("b")), c(bed.Connected("c")) { bed.Meet("room", a, {&b, &c}); }

    std::vector<std::string> EventsOf(RelayClient& client) { return bed.Log(client).With("event"); }
    // Must stay declared ahead of the three references: members are initialised in this order, and
    // each reference comes from a call on the bed.
    Testbed bed;
    RelayClient& a;
    RelayClient& b;
    RelayClient& c;
};

TEST_F(Events, EveryReceiverForm) {
    struct Case {
        const char* what;
        EventOptions options;
        std::vector<bool> reaches;  // a, b, c
    };
    EventOptions others;
    others.receivers = EventReceivers::Others;
    EventOptions targets;
    targets.receivers = EventReceivers::Targets;
    // Actor 3 is c, named twice but due one copy; nobody has number 9.
    targets.targetActors = {3, 3, 9};
    const Case cases[] = {
        {"all", EventOptions{}, {true, true, true}},
        {"others", others, {true, false, true}},
        {"targets, repeated and absent actors ignored", targets, {false, false, true}},
    };
    for (const Case& cs : cases) {
        // Clears what earlier cases logged, so the counts below belong to this case alone.
        for (auto& tc : bed.clients) {
            tc->log.lines.clear();
        }
        b.RaiseEvent(102, Table{{"mt", int32_t{1}}}, cs.options);
        bed.Run(0.1);
        const std::vector<RelayClient*> all = {&a, &b, &c};
        for (size_t i = 0; i < all.size(); ++i) {
            const auto got = EventsOf(*all[i]);
            EXPECT_EQ(got.size(), cs.reaches[i] ? 1u : 0u) << cs.what << ", client " << i;
            // A failed size check doesn't end the test, so an empty list must not be indexed.
            if (!got.empty()) {
                EXPECT_EQ(got[0], "event 102 {mt: 1} from #2") << cs.what;
            }
        }
    }
}

TEST_F(Events, TheSenderGetsItsOwnCopyInServerOrderNotAtOnce) {
    b.RaiseEvent(104, Table{{"mt", int32_t{5}}});
    EXPECT_TRUE(EventsOf(b).empty());
    // One step is too short for the way to the server and back.
    bed.Step();
    EXPECT_TRUE(EventsOf(b).empty());
    // c's event reaches the server first; b sends its second one after that.
    c.RaiseEvent(104, Table{{"mt", int32_t{8}}});
    bed.Run(0.1);
    b.RaiseEvent(104, Table{{"mt", int32_t{9}}});
    bed.Run(0.1);
    const std::vector<std::string> order = {"event 104 {mt: 5} from #2", "event 104 {mt: 8} from #3",
                                            "event 104 {mt: 9} from #2"};
    EXPECT_EQ(EventsOf(a), order);
    EXPECT_EQ(EventsOf(b), order);
    EXPECT_EQ(EventsOf(c), order);
}

TEST_F(Events, CachedEventsOutliveTheirSenderAndAreRemovedByFilter) {
    EventOptions cached;
    cached.caching = EventCaching::AddToRoomCache;
    EventOptions remove;
    remove.caching = EventCaching::RemoveFromRoomCache;
    a.RaiseEvent(103, Table{{"mt", int32_t{0}}}, cached);
    a.RaiseEvent(103, Table{{"mt", int32_t{1}}, {"starttime", 10.f}}, cached);
    a.RaiseEvent(102, Table{{"mt", int32_t{1}}}, cached);
    bed.Run(0.1);
    // The reference time is replaced: the old one leaves the cache, the new one goes in.
    a.RaiseEvent(103, Table{{"mt", int32_t{1}}}, remove);
    a.RaiseEvent(103, Table{{"mt", int32_t{1}}, {"starttime", 20.f}}, cached);
    bed.Run(0.1);
    // The sender is gone before the newcomer joins, so what the newcomer sees can only come from
    // the cache.
    a.LeaveRoom();
    bed.Run(0.1);
    RelayClient& late = bed.Connected("late");
    late.JoinRoom("room");
    bed.Run(0.1);
    // The replaced entry comes last, since it was added again after the others. The stamps still
    // say master, as a was when it sent them.
    EXPECT_EQ(EventsOf(late),
              (std::vector<std::string>{"event 103 {mt: 0} from #1 (master)", "event 102 {mt: 1} from #1 (master)",
                                        "event 103 {mt: 1, starttime: 20} from #1 (master)"}));
    // Five calls were made and one was the removal, which leaves four.
    EXPECT_EQ(EventsOf(b).size(), 4u) << "a removal is not delivered";
}

TEST_F(Events, TheStampCarriesTheSenderAndItsMasterFlag) {
    a.RaiseEvent(101, Table{{"mt", int32_t{0}}});
    // The content names player 1 as sender, yet the stamp must say #3, the connection it came
    // from.
    c.RaiseEvent(101, Table{{"mt", int32_t{0}}, {"sender", PlayerRef{1}}});
    bed.Run(0.1);
    EXPECT_EQ(EventsOf(b), (std::vector<std::string>{"event 101 {mt: 0} from #1 (master)",
                                                     "event 101 {mt: 0, sender: player#1} from #3"}));
}

TEST_F(Events, AForgedSenderFieldChangesNothing) {
    RawPeer raw(bed);
    raw.JoinAs("mallory", "room");
    // There is no sender field in a request: the only way to claim one is inside the content.
    raw.Send(wire::RaiseEvent{
        101, Table{{"mt", int32_t{0}}, {"senderActor", int32_t{1}}}, EventReceivers::Others, {}, EventCaching::None});
    raw.Run(0.1);
    EXPECT_EQ(EventsOf(b).back(), "event 101 {mt: 0, senderActor: 1} from #4");
}

TEST_F(Events, UnreliableEventsStillArrive) {
    EventOptions fast;
    fast.delivery = Delivery::Unreliable;
    c.RaiseEvent(102, int32_t{1}, fast);
    bed.Run(0.1);
    EXPECT_EQ(EventsOf(a), (std::vector<std::string>{"event 102 1 from #3"}));
}

TEST(Replay, UnreliableTrafficNeverOvertakesIt) {
    // Jitter lets unreliable packets overtake the reliable replay on the way; the joiner still sees every
    // cached event before any live one.
    Testbed bed(ServerSettings{}, LinkConditions{0.03, 0.05, 0}, 5);
    RelayClient& a = bed.Connected("a");
    a.CreateRoom("room", {});
    bed.Run(0.5);
    EventOptions cached;
    cached.caching = EventCaching::AddToRoomCache;
    for (int i = 0; i < 30; ++i) {
        // Cached events use code 1 and live ones code 2, so the log shows which kind came first.
        ASSERT_TRUE(a.RaiseEvent(1, int32_t{i}, cached));
    }
    bed.Run(0.3);
    RelayClient& late = bed.Connected("late");
    bed.Run(0.3);
    ASSERT_TRUE(late.JoinRoom("room"));
    EventOptions live;
    live.delivery = Delivery::Unreliable;
    for (int step = 0; step < 40; ++step) {
        // Live events start right after the join request, so some are under way while the replay
        // is.
        a.RaiseEvent(2, int32_t{step}, live);
        bed.Step();
    }
    bed.Run(0.5);
    const auto events = bed.Log(late).With("event");
    // More than 30 means at least one live event arrived too; without one the order would go
    // untested. It also keeps the indexes below in range.
    ASSERT_GT(events.size(), 30u);
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(events[i], fmt::format("event 1 {} from #1 (master)", i));
    }
}

TEST(VirtualTime, OneSeedGivesTheSameRunToTheByte) {
    // Builds a new bed on each call, so two runs share nothing but the seed.
    auto run = [](uint64_t seed) {
        Testbed bed(ServerSettings{}, LinkConditions{0.02, 0.04, 0.3}, seed);
        RelayClient& a = bed.Connected("a");
        RelayClient& b = bed.Connected("b");
        a.CreateRoom("room", {});
        bed.Run(0.5);
        b.JoinRoom("room");
        bed.Run(0.5);
        EventOptions unreliable;
        unreliable.delivery = Delivery::Unreliable;
        for (int i = 0; i < 100; ++i) {
            // Sent unreliably, so lost packets leave gaps in the logs that depend on the seed.
            a.RaiseEvent(1, int32_t{i}, unreliable);
            bed.Step();
        }
        bed.Run(0.5);
        std::vector<std::string> all = bed.Log(a).lines;
        for (const std::string& line : bed.Log(b).lines) {
            all.push_back("b " + line);
        }
        // Adds two values measured from the clock, so a difference in timing shows even where the
        // logs agree.
        all.push_back(fmt::format("{} {}", a.RoundTripMs(), b.ServerTime()));
        return all;
    };
    const auto first = run(21);
    EXPECT_EQ(first, run(21));
    EXPECT_NE(first, run(22)) << "another seed loses other packets";
}
