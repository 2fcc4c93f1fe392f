#include <gtest/gtest.h>

#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

class Properties : public ::testing::Test {
protected:
    Properties() : alice(bed.Connected("alice")), bob(bed.Connected("bob")) { bed.Meet("room", alice, {&bob}); }
    Testbed bed;
    RelayClient& alice;
    RelayClient& bob;
};

TEST_F(Properties, AWriteIsVisibleToItsWriterOnlyAfterTheServersChange) {
    alice.SetRoomProperties({{"Team1Score", int32_t{1}}});
    EXPECT_EQ(alice.CurrentRoom()->props.count("Team1Score"), 0u);
    bed.Step();
    EXPECT_EQ(alice.CurrentRoom()->props.count("Team1Score"), 0u) << "the change has not come back yet";
    bed.Run(0.1);
    EXPECT_EQ(alice.CurrentRoom()->props.at("Team1Score"), Value(int32_t{1}));
    EXPECT_EQ(bob.CurrentRoom()->props.at("Team1Score"), Value(int32_t{1}));
    EXPECT_EQ(bed.Log(alice).With("room props"), (std::vector<std::string>{"room props {Team1Score: 1}"}));
}

TEST_F(Properties, TwoQuickWritesArriveInOrderAndTheLastOneStays) {
    bob.SetPlayerProperties(bob.LocalActor(), {{"Kills", int32_t{1}}});
    bob.SetPlayerProperties(bob.LocalActor(), {{"Kills", int32_t{2}}, {"Deaths", int32_t{0}}});
    bed.Run(0.1);
    for (RelayClient* c : {&alice, &bob}) {
        EXPECT_EQ(bed.Log(*c).With("player props"),
                  (std::vector<std::string>{"player props #2 {Kills: 1}", "player props #2 {Deaths: 0, Kills: 2}"}));
        EXPECT_EQ(c->FindPlayer(2)->props.at("Kills"), Value(int32_t{2}));
    }
}

TEST_F(Properties, AnExpectedValueRefusesStaleWrites) {
    alice.SetRoomProperties({{"Team2Score", int32_t{3}}});
    bed.Run(0.1);
    // Both read 3 and raise it; the second write expects a value that is gone.
    alice.SetRoomProperties({{"Team2Score", int32_t{4}}}, Table{{"Team2Score", int32_t{3}}});
    bob.SetRoomProperties({{"Team2Score", int32_t{4}}}, Table{{"Team2Score", int32_t{3}}});
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(bob).With("props refused"), (std::vector<std::string>{"props refused #0 StaleProperties"}));
    EXPECT_TRUE(bed.Log(alice).With("props refused").empty());
    EXPECT_EQ(bed.Log(bob).With("room props").size(), 2u);
    // An expected null means "absent".
    bob.SetRoomProperties({{"RoundState", int32_t{1}}}, Table{{"RoundState", Value()}});
    bed.Run(0.1);
    EXPECT_EQ(alice.CurrentRoom()->props.at("RoundState"), Value(int32_t{1}));
}

TEST_F(Properties, NullRemovesAKey) {
    alice.SetRoomProperties({{"DefendPosition", int32_t{2}}});
    bed.Run(0.1);
    alice.SetRoomProperties({{"DefendPosition", Value()}});
    bed.Run(0.1);
    EXPECT_EQ(bob.CurrentRoom()->props.count("DefendPosition"), 0u);
    EXPECT_EQ(bed.Log(bob).With("room props").back(), "room props {DefendPosition: null}");
}

TEST_F(Properties, APlayersTableIsWrittenOnlyByThatPlayer) {
    alice.SetPlayerProperties(bob.LocalActor(), {{"Team", "Recon"}});
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(alice).With("props refused"), (std::vector<std::string>{"props refused #2 Forbidden"}));
    EXPECT_TRUE(bed.Log(bob).With("player props").empty());
    EXPECT_EQ(bob.LocalPlayer()->props.count("Team"), 0u);
    EXPECT_EQ(bed.server->Stats().forbidden, 1u);
}

TEST(LocalProperties, PropertiesSetBeforeJoiningTravelIntoTheRoom) {
    Testbed bed;
    RelayClient& alice = bed.Connected("alice");
    RelayClient& bob = bed.Connected("bob");
    bob.SetPlayerProperties(0, {{"Team", "None"}, {"UserRole", "[DEV]"}});
    EXPECT_EQ(bob.LocalPlayerProperties().at("Team"), Value("None"));
    bed.Meet("room", alice, {&bob});
    EXPECT_EQ(alice.FindPlayer(bob.LocalActor())->props.at("UserRole"), Value("[DEV]"));
    bob.SetPlayerProperties(bob.LocalActor(), {{"Team", "Delta"}});
    bed.Run(0.1);
    bob.LeaveRoom();
    bed.Run(0.1);
    EXPECT_EQ(bob.LocalPlayerProperties().at("Team"), Value("Delta")) << "the room's last value stays with the player";
}

TEST(PropertyLimits, TablesStayWithinTheirKeyAndByteLimits) {
    ServerSettings settings;
    settings.maxPropertyKeys = 3;
    settings.maxPropertyBytes = 400;  // three small entries, as held in memory
    Testbed bed(settings);
    RelayClient& a = bed.Connected("a");
    bed.Meet("room", a, {});
    a.SetRoomProperties({{"k1", int32_t{1}}, {"k2", int32_t{2}}, {"k3", int32_t{3}}});
    a.SetRoomProperties({{"k4", int32_t{4}}});
    a.SetRoomProperties({{"k3", Value()}, {"k4", int32_t{4}}});
    a.SetRoomProperties({{"k1", std::string(300, 'x')}});
    // Twenty nulls are 22 bytes on the wire and over a kilobyte in memory.
    a.SetRoomProperties({{"k2", ValueArray(20)}});
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(a).With("props refused"),
              (std::vector<std::string>{"props refused #0 InvalidRequest", "props refused #0 InvalidRequest",
                                        "props refused #0 InvalidRequest"}));
    EXPECT_EQ(a.CurrentRoom()->props, (Table{{"k1", int32_t{1}}, {"k2", int32_t{2}}, {"k4", int32_t{4}}}));
}

TEST(CacheLimits, TheRoomCacheStopsGrowingAtItsLimit) {
    ServerSettings settings;
    settings.maxCachedBytesPerRoom = 400;
    Testbed bed(settings);
    RelayClient& a = bed.Connected("a");
    bed.Meet("room", a, {});
    EventOptions cached;
    cached.caching = EventCaching::AddToRoomCache;
    for (int i = 0; i < 20; ++i) {
        a.RaiseEvent(1, std::string(50, 'x'), cached);
    }
    bed.Run(0.1);
    EXPECT_GT(bed.server->Stats().cacheFull, 0u);
    EXPECT_EQ(bed.Log(a).With("event").size(), 20u) << "live delivery goes on";
    RelayClient& late = bed.Connected("late");
    late.JoinRoom("room");
    bed.Run(0.1);
    const size_t replayed = bed.Log(late).With("event").size();
    EXPECT_GT(replayed, 0u);
    EXPECT_LT(replayed, 20u);
    EXPECT_EQ(replayed + bed.server->Stats().cacheFull, 20u);
}
