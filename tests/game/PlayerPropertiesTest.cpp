/*
 * Checks the PlayerProperties helpers that post a player's counters and read back kills, scores,
 * teams, labels and colours. The Room tests connect two clients to an in-process relay, post
 * through PendingCounters, run the testbed so the writes travel, and then read either client's
 * copy of the player. The label and read tests build relay::Player records by hand and need no
 * relay. Labels and team colours also depend on GameData.json, which SettingsWorld writes into a
 * temporary folder before the settings are first asked for.
 */
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "game/core/PendingCounters.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameData.h"
#include "tests/engine/TempDir.h"
#include "tests/relay/RelayTestbed.h"

using namespace game;
using relay::testing::Testbed;

namespace {

// Staff "Boss" (DEV, red tag), a clan colour, and a Recon colour with its own alpha (0.8 = CC).
const char* kGameData = R"({
  "Team1Color": "#0000FFFF", "Team2Color": "#00FF00CC", "ClanColor": "#FFEB04FF",
  "GameTeam": [{"UserName": "Boss", "m_Role": "DEV", "m_Color": "#FF0000FF"}]
})";

// Built from Boss's role and colour in kGameData, including the leading space. The label accepts
// only this exact text, so a change to the JSON entry has to be repeated here.
constexpr const char* kBossTag = " <color=#FF0000FF>[DEV]</color>";
// The colour is ClanColor from kGameData; only the text between the brackets is the clan's own.
constexpr const char* kClanTag = "<color=#FFEB04FF>[Wolves]</color>";

// The members depend on their order: the world takes the folder's path and the scope takes the
// world. The constructor body writes the JSON after the world is built, so the file has to exist
// by the first settings lookup, not by the world's construction.
struct SettingsWorld {
    SettingsWorld() { dir.Write("GameData.json", kGameData); }
    enginetest::TempDir dir;
    engine::World world{gametest::QuietWorld(dir.Path())};
    engine::World::Scope scope{world};
};

// Makes a player who is in no room, so a test can hand the readers any property value, including
// wrongly typed ones.
relay::Player Record(std::string nickname, relay::Table props = {}) {
    relay::Player p;
    p.actorNumber = 7;
    p.nickname = std::move(nickname);
    p.props = std::move(props);
    return p;
}

// Two clients in one room on the in-process relay; bob keeps his pending counters.
struct Room : testing::Test, SettingsWorld {
    // Bob's client connects under the nickname "Boss", the one name in the staff table, so his
    // role tag can be shown while alice's cannot.
    Room() : alice(bed.Connected("alice")), bob(bed.Connected("Boss")) { bed.Meet("room", alice, {&bob}); }
    // Returns the given client's own copy of bob. BobAt(alice) shows what came through the relay,
    // BobAt(bob) what was echoed to its sender. The lookup is dereferenced unchecked, so bob must
    // be in the client's room.
    const relay::Player& BobAt(const relay::RelayClient& client) { return *client.FindPlayer(bob.LocalActor()); }
    // Declared before the two references and the counters, because members are initialised in this
    // order and each of those is made from an earlier one.
    Testbed bed;
    relay::RelayClient& alice;
    relay::RelayClient& bob;
    PendingCounters bobCounters{bob};
};

}  // namespace

TEST_F(Room, TwoQuickPostsBothCount) {
    PlayerProperties::PostKill(bobCounters, *bob.LocalPlayer(), 1);
    // Adding to the visible 0 would send 1 a second time and lose a kill. The counter has to add
    // to the total it already sent, so this post sends 2.
    PlayerProperties::PostKill(bobCounters, *bob.LocalPlayer(), 1);  // same frame: the relay's copy still says 0
    EXPECT_EQ(PlayerProperties::GetKills(*bob.LocalPlayer()), 0) << "nothing is visible before the echo";
    bed.Run(0.1);
    EXPECT_EQ(PlayerProperties::GetKills(BobAt(alice)), 2);
    EXPECT_EQ(PlayerProperties::GetKills(BobAt(bob)), 2);

    // After the echoes the relay's copy is the base again; amounts may be negative.
    PlayerProperties::PostScore(bobCounters, *bob.LocalPlayer(), 50);
    // The next score post must build on the 50 whether or not its echo is back after this one
    // step: 50 - 5 = 45.
    bed.Step();
    PlayerProperties::PostScore(bobCounters, *bob.LocalPlayer(), -5);
    PlayerProperties::PostKill(bobCounters, *bob.LocalPlayer(), 1);
    bed.Run(0.1);
    EXPECT_EQ(PlayerProperties::GetPlayerScore(BobAt(alice)), 45);
    EXPECT_EQ(PlayerProperties::GetKills(BobAt(alice)), 3);
    EXPECT_EQ(bobCounters.Current(*bob.LocalPlayer(), "Kills"), 3);
}

// An echo can carry an older total than the last one sent. If an echo of 2 replaced a pending 4,
// the next post would send 3 and the final count would fall short of 5.
TEST_F(Room, APostInterleavedWithEchoesKeepsCounting) {
    // Posts one step apart: each echo arrives while later posts are still on their way.
    for (int i = 0; i < 5; ++i) {
        PlayerProperties::PostDeaths(bobCounters, *bob.LocalPlayer(), 1);
        bed.Step(0.004);
    }
    bed.Run(0.1);
    EXPECT_EQ(PlayerProperties::GetDeaths(BobAt(alice)), 5);
}

// Builds its own testbed because the limit on property keys has to be set before the clients
// connect. Team and Ping use up both keys, so the first Kills post is refused. Had the counter
// kept that 1 as pending, the second post would send 2 instead of the expected 1.
TEST(RefusedPost, ARefusedPostIsNotAddedTo) {
    SettingsWorld settings;
    relay::ServerSettings limits;
    limits.maxPropertyKeys = 2;
    Testbed bed(limits);
    relay::RelayClient& alice = bed.Connected("alice");
    relay::RelayClient& bob = bed.Connected("bob");
    bed.Meet("room", alice, {&bob});
    PendingCounters counters(bob);
    bob.SetPlayerProperties(bob.LocalActor(), {{"Team", "Delta"}, {"Ping", std::int32_t{40}}});
    bed.Run(0.1);
    PlayerProperties::PostKill(counters, *bob.LocalPlayer(), 1);  // a third key: refused, never echoed
    bed.Run(0.1);
    ASSERT_EQ(bob.LocalPlayer()->props.count("Kills"), 0u);
    // An empty value removes Ping, which frees a key for the next Kills post.
    bob.SetPlayerProperties(bob.LocalActor(), {{"Ping", relay::Value()}});
    bed.Run(0.1);
    PlayerProperties::PostKill(counters, *bob.LocalPlayer(), 1);
    bed.Run(0.1);
    EXPECT_EQ(PlayerProperties::GetKills(*alice.FindPlayer(bob.LocalActor())), 1);
}

// The counters belong to alice's client but the record is bob's. The post has to be dropped on
// alice's side with a log line; the relay's forbidden count staying at 0 shows that it was not the
// relay that turned it down.
TEST_F(Room, OnlyTheLocalPlayersCountersArePosted) {
    PendingCounters aliceCounters(alice);
    PlayerProperties::PostKill(aliceCounters, BobAt(alice), 1);
    bed.Run(0.1);
    EXPECT_EQ(PlayerProperties::GetKills(BobAt(bob)), 0);
    EXPECT_EQ(bed.server->Stats().forbidden, 0u) << "the write never reached the relay";
    EXPECT_TRUE(world.Log().Contains("only the local player's counters"));
}

TEST_F(Room, TheLabelThroughTheRoom) {
    bob.SetPlayerProperties(bob.LocalActor(), {{"UserRole", kBossTag}, {"ClanKey", kClanTag}});
    // The role tag is judged when the label is read: alice carries Boss's exact tag, but her
    // nickname is not in GameTeam, so only the nickname is shown.
    alice.SetPlayerProperties(alice.LocalActor(), {{"UserRole", kBossTag}});  // alice is not staff
    bed.Run(0.1);
    EXPECT_EQ(PlayerProperties::NickNameAndRole(BobAt(alice)), std::string(kBossTag) + kClanTag + "Boss");
    EXPECT_EQ(PlayerProperties::NickNameAndRole(*bob.FindPlayer(alice.LocalActor())), "alice");
}

TEST_F(Room, TeamsScoresAndTeamMates) {
    relay::RelayClient& carol = bed.Connected("carol");
    carol.JoinRoom("room");
    // Carol has to be in the room before her team is set and the other clients can look her up.
    bed.Run(0.1);
    alice.SetPlayerProperties(alice.LocalActor(), {{"Team", "Delta"}});
    bob.SetPlayerProperties(bob.LocalActor(), {{"Team", "Recon"}});
    carol.SetPlayerProperties(carol.LocalActor(), {{"Team", "Delta"}});
    alice.SetRoomProperties({{"Team1Score", std::int32_t{4}}, {"Team2Score", std::int32_t{9}}});
    bed.Run(0.1);
    // Bob's copy of the room is read although alice wrote the scores, so the values have passed
    // through the relay.
    const relay::Room& room = *bob.CurrentRoom();

    EXPECT_EQ(PlayerProperties::GetRoomScore(room, Team::Delta), 4);
    EXPECT_EQ(PlayerProperties::GetRoomScore(room, Team::Recon), 9);
    EXPECT_EQ(PlayerProperties::GetRoomScore(room, Team::None), 0);
    EXPECT_EQ(PlayerProperties::GetRoomScore(room, Team::All), 0);

    std::vector<std::string> delta;
    for (const relay::Player* p : PlayerProperties::GetPlayersInTeam(room, Team::Delta)) {
        delta.push_back(p->nickname);
    }
    // The comparison depends on order: alice has to come before carol.
    EXPECT_EQ(delta, (std::vector<std::string>{"alice", "carol"}));
    // Team::All does not act as a wildcard here; it matches none of the three players.
    EXPECT_TRUE(PlayerProperties::GetPlayersInTeam(room, Team::All).empty());

    EXPECT_TRUE(PlayerProperties::isTeamMate(alice, *alice.FindPlayer(carol.LocalActor())));
    EXPECT_FALSE(PlayerProperties::isTeamMate(alice, *alice.FindPlayer(bob.LocalActor())));
    // A player counts as their own team mate.
    EXPECT_TRUE(PlayerProperties::isTeamMate(bob, *bob.LocalPlayer()));
}

// A role tag is shown only if it equals the one the staff table gives for that nickname. A clan
// tag needs the exact coloured frame around a name that is not empty. Angle brackets inside a clan
// name or nickname become the look-alikes U+2039 and U+203A, so they cannot act as markup.
TEST(PlayerLabel, TagsOnlyInTheirExactFormsAndNamesEscaped) {
    SettingsWorld settings;
    struct Case {
        const char* what;
        relay::Player player;
        std::string label;
    };
    // A std::string, because two const char* tags cannot be joined with +.
    const std::string wolves = kClanTag;
    // In the early-closing case the clan name runs to the last "]</color>", so the inner closing
    // tag and the fake [DEV] tag count as part of the name and get their brackets replaced.
    const Case cases[] = {
        {"bare nickname", Record("Boss"), "Boss"},
        {"role and clan, nothing between", Record("Boss", {{"UserRole", kBossTag}, {"ClanKey", kClanTag}}),
         kBossTag + wolves + "Boss"},
        {"role tag of a name outside the staff table", Record("Bob", {{"UserRole", kBossTag}}), "Bob"},
        {"role tag with another colour", Record("Boss", {{"UserRole", " <color=#00FF00FF>[DEV]</color>"}}), "Boss"},
        {"role tag with another role", Record("Boss", {{"UserRole", " <color=#FF0000FF>[MOD]</color>"}}), "Boss"},
        {"role that is not text", Record("Boss", {{"UserRole", std::int32_t{1}}}), "Boss"},
        {"clan tag in another colour", Record("Bob", {{"ClanKey", "<color=#FF0000FF>[Wolves]</color>"}}), "Bob"},
        {"clan tag without its colour", Record("Bob", {{"ClanKey", "[Wolves]"}}), "Bob"},
        {"empty clan name", Record("Bob", {{"ClanKey", "<color=#FFEB04FF>[]</color>"}}), "Bob"},
        {"markup inside the clan name", Record("Bob", {{"ClanKey", "<color=#FFEB04FF>[<size=300>W</size>]</color>"}}),
         "<color=#FFEB04FF>[\u2039size=300\u203AW\u2039/size\u203A]</color>Bob"},
        {"a clan name closing the tag early",
         Record("Bob", {{"ClanKey", "<color=#FFEB04FF>[A]</color><color=#FF0000FF>[DEV]</color>"}}),
         "<color=#FFEB04FF>[A]\u2039/color\u203A\u2039color=#FF0000FF\u203A[DEV]</color>Bob"},
        {"markup in the nickname", Record("<b>Eve</b>"), "\u2039b\u203AEve\u2039/b\u203A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerProperties::NickNameAndRole(c.player), c.label) << c.what;
    }
}

TEST(PlayerReads, AbsentOrMistypedValuesReadAsZeroOrNone) {
    const relay::Player empty = Record("a");
    EXPECT_EQ(PlayerProperties::GetKills(empty), 0);
    EXPECT_EQ(PlayerProperties::GetDeaths(empty), 0);
    EXPECT_EQ(PlayerProperties::GetAssist(empty), 0);
    EXPECT_EQ(PlayerProperties::GetPlayerScore(empty), 0);
    // Values of the wrong type are not converted: the text "5" is not parsed, 2.5 is not cut to 2,
    // and the number 1 is not taken as a team.
    const relay::Player odd = Record("b", {{"Kills", "5"}, {"Score", 2.5f}, {"Team", std::int32_t{1}}});
    EXPECT_EQ(PlayerProperties::GetKills(odd), 0);
    EXPECT_EQ(PlayerProperties::GetPlayerScore(odd), 0);
    EXPECT_EQ(PlayerProperties::GetPlayerTeam(odd), Team::None);

    struct Case {
        relay::Value team;
        Team read;
    };
    // Team names match by exact case, so "delta" reads as None.
    const Case teams[] = {{"Delta", Team::Delta}, {"Recon", Team::Recon}, {"All", Team::All},
                          {"None", Team::None},   {"delta", Team::None},  {"", Team::None}};
    for (const Case& c : teams) {
        EXPECT_EQ(PlayerProperties::GetPlayerTeam(Record("c", {{"Team", c.team}})), c.read)
            << relay::ToDebugString(c.team);
    }
    // The displayed names differ from the property values: Delta is stored as "Delta" but shown as
    // "Blue". All and None share one name.
    EXPECT_EQ(PlayerProperties::GetTeamName(Team::Delta), "Blue");
    EXPECT_EQ(PlayerProperties::GetTeamName(Team::Recon), "Red");
    EXPECT_EQ(PlayerProperties::GetTeamName(Team::All), "Global");
    EXPECT_EQ(PlayerProperties::GetTeamName(Team::None), "Global");
}

// An alpha of 0 or below keeps the colour's own: Recon with -1 stays at 0.8, while 0.5 replaces
// it. A team value outside the enum, such as 9, gets the same white as None, with the alpha still
// applied.
TEST(TeamColors, ColourByTeamAndAlphaAboveZeroReplacesTheOwn) {
    SettingsWorld settings;
    struct Case {
        Team team;
        float alpha;
        engine::Color colour;
    };
    const Case cases[] = {
        {Team::Delta, 0, {0, 0, 1, 1}},        {Team::Recon, 0, {0, 1, 0, 0.8f}},  // keeps Team2Color's own alpha
        {Team::Recon, 0.5f, {0, 1, 0, 0.5f}},  {Team::Recon, -1, {0, 1, 0, 0.8f}},
        {Team::All, 0, {0.5f, 0.5f, 0.5f, 1}}, {Team::All, 0.25f, {0.5f, 0.5f, 0.5f, 0.25f}},
        {Team::None, 0, {1, 1, 1, 1}},         {static_cast<Team>(9), 0.5f, {1, 1, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        const engine::Color got = PlayerProperties::GetTeamColor(c.team, c.alpha);
        EXPECT_EQ(got, c.colour) << "team " << static_cast<int>(c.team) << " alpha " << c.alpha << ": "
                                 << got.ToHexRGBA();
    }
}
