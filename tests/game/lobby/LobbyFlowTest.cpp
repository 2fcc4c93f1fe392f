// Players from "UserLogin" through the menu: a new account's tutorial room, regions, rooms and the browser, the
// ranked waiting session, matchmaking, a kick from a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LobbyClients.h"
#include "LobbyWorld.h"
#include "game/core/vx_NetworkGame.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/vx_Lobby.h"

namespace {

using namespace game::LobbyPaths;
using lobbytest::LobbyClients;

TEST(LobbyFlow, ANewAccountIsSentToItsTutorialRoomThenReachesTheLobby) {
    LobbyClients c;
    engine::World& alice = c.Start("alice");
    ASSERT_TRUE(c.Register(alice, "Alice"));
    // The wait comes before the room is read, because CurrentRoom() is dereferenced on the next
    // line.
    ASSERT_TRUE(c.WaitFor([&] { return c.Relay(alice).InRoom(); }, 40)) << c.H().Trace();
    EXPECT_EQ(c.Relay(alice).CurrentRoom()->maxPlayers, 2);
    // The tutorial room has to be left through the match's own menu before the home window can be
    // reached.
    ASSERT_TRUE(c.LeaveMatch(alice)) << c.Scene(alice) << c.H().Trace()
                                     << lobbytest::LinesOf(alice, engine::LogLevel::Error);
    ASSERT_TRUE(c.ReachHome(alice));
    EXPECT_EQ(c.Relay(alice).Nickname(), "Alice");
}

}  // namespace

namespace {

// Clients registered and at the home window.
std::vector<engine::World*> AtHome(LobbyClients& c, const std::vector<std::string>& names) {
    std::vector<engine::World*> worlds;
    for (const std::string& name : names) {
        // The clients sign in one after another, each at the home window before the next starts.
        // The earlier ones keep running meanwhile, since the waits step the shared harness.
        engine::World& world = c.Start(name);
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded and the world is still added, which keeps the indexes in step with the names.
        EXPECT_TRUE(c.RegisterAndReachHome(world, name)) << name << "\n" << c.H().Trace();
        worlds.push_back(&world);
    }
    return worlds;
}

// A client without a lobby counts as having no list, so this can be polled across scene changes.
bool Listed(LobbyClients& c, engine::World& world) {
    game::vx_Lobby* lobby = c.Lobby(world);
    return lobby && !lobby->AllRoomList.empty();
}

TEST(LobbyFlow, FourPlayersReachARankedMatchThroughTheWaitingSessionsCountdown) {
    LobbyClients c;
    const std::vector<engine::World*> p = AtHome(c, {"Alpha", "Bravo", "Charlie", "Delta"});
    ASSERT_EQ(p.size(), 4u);
    c.OpenPlay(*p[0]);
    c.Tap(*p[0], kRanked);
    // A search chooses from the room list its client has received. Starting the others before the
    // first player's room is listed could make them open rooms of their own.
    ASSERT_TRUE(c.WaitFor([&] { return Listed(c, *p[1]); }, 30));
    for (int i = 1; i < 4; ++i) {
        c.OpenPlay(*p[i]);
        c.Tap(*p[i], kRanked);
    }
    ASSERT_TRUE(c.WaitFor(
        [&] { return std::all_of(p.begin(), p.end(), [&](engine::World* w) { return c.Relay(*w).InRoom(); }); }, 30));
    // The reference is used at once; do not carry it over a step in which the client could leave
    // the room.
    const relay::Room& room = *c.Relay(*p[0]).CurrentRoom();
    EXPECT_EQ(room.players.size(), 4u);
    // Every client shows the master's count, then all load the map.
    ASSERT_TRUE(c.WaitFor([&] { return c.Text(*p[2], kWaitingState).rfind("MATCH STARTS IN", 0) == 0; }, 5))
        << c.Text(*p[2], kWaitingState);
    ASSERT_TRUE(c.WaitFor(
        [&] { return std::all_of(p.begin(), p.end(), [&](engine::World* w) { return c.Scene(*w) == "Outpost"; }); },
        20));
    for (engine::World* w : p) {
        // The lobby belongs to the menu scene and is gone once the map is loaded.
        EXPECT_FALSE(c.Lobby(*w));
    }
}

TEST(LobbyFlow, APasswordRoomIsJoinedFromTheBrowserWithTheRightPasswordOnly) {
    LobbyClients c;
    const std::vector<engine::World*> p = AtHome(c, {"Host", "Guest", "Other"});
    engine::World& host = *p[0];
    engine::World& guest = *p[1];
    c.OpenPlay(host);
    c.Tap(host, kToCreate);
    c.Type(host, kRoomName, "Evening");
    c.Type(host, kRoomPassword, "Open-Sesame");
    c.Tap(host, kCreateButton);
    ASSERT_TRUE(c.WaitFor([&] { return c.Scene(host) == "Outpost"; }, 20));
    c.OpenPlay(guest);
    c.Tap(guest, kToBrowser);
    // The row is found by position: the host's room is the one room made in this test, so it is
    // row 0.
    ASSERT_TRUE(c.WaitVisible(guest, RoomRow(0) + "/Private", 30));
    EXPECT_EQ(c.Text(guest, RoomRow(0) + "/Name"), "Evening");
    // Nobody but the relay sees the password.
    for (engine::World* w : {&guest, p[2]}) {
        const auto& props = c.Lobby(*w)->AllRoomList.at("Evening").props;
        // As gives null for a value of another type; the fallback "" differs from "*", so that
        // case fails too. The expected mark shows that a room has a password without giving the
        // text typed by the host.
        EXPECT_EQ(props.at("RoomPassworld").As<std::string>() ? *props.at("RoomPassworld").As<std::string>() : "", "*");
    }
    c.Tap(guest, RoomRow(0) + "/Join");
    ASSERT_TRUE(c.WaitVisible(guest, kField, 2));
    // The wrong entry differs from the password in letter case alone, which shows that the
    // comparison respects case.
    c.Type(guest, kFieldInput, "open-sesame");
    c.Tap(guest, kFieldOk);
    ASSERT_TRUE(
        c.WaitFor([&] { return c.Text(guest, kNoticeText) == "PASSWORD IS INVAID, PLEASE CHECK IT AGAIN"; }, 5));
    // The refusal must come before the room is entered, not as a removal afterwards.
    EXPECT_FALSE(c.Relay(guest).InRoom());
    c.Tap(guest, RoomRow(0) + "/Join");
    // Type empties the field first, so the refused entry cannot end up in front of the right one.
    c.Type(guest, kFieldInput, "Open-Sesame");
    c.Tap(guest, kFieldOk);
    ASSERT_TRUE(c.WaitFor([&] { return c.Scene(guest) == "Outpost" && c.Relay(guest).InRoom(); }, 20));
    EXPECT_EQ(c.Relay(guest).CurrentRoom()->name, "Evening");
}

TEST(LobbyFlow, CasualQuickPlayCreatesARoomThatAnotherSearchJoins) {
    LobbyClients c;
    const std::vector<engine::World*> p = AtHome(c, {"First", "Second"});
    c.OpenPlay(*p[0]);
    c.Tap(*p[0], kQuickPlay);
    ASSERT_TRUE(c.WaitVisible(*p[0], kSeeking, 2));
    // No room exists yet, so the first search ends by making one and loading its map.
    ASSERT_TRUE(c.WaitFor([&] { return c.Scene(*p[0]) == "Outpost"; }, 30));
    ASSERT_TRUE(c.WaitFor([&] { return Listed(c, *p[1]); }, 30));
    c.OpenPlay(*p[1]);
    // The second client starts from another button, yet must end up in the room made by quick
    // play, so both lead to the same kind of search.
    c.Tap(*p[1], kCasual);
    ASSERT_TRUE(c.WaitFor([&] { return c.Scene(*p[1]) == "Outpost"; }, 30));
    EXPECT_EQ(c.Relay(*p[1]).CurrentRoom()->name, c.Relay(*p[0]).CurrentRoom()->name);
    // rfind with position 0 tests the start of the name. "Fi" begins the first player's name, so
    // this also shows whose room it is.
    EXPECT_EQ(c.Relay(*p[1]).CurrentRoom()->name.rfind("[PUBLIC] Fi", 0), 0u);
    EXPECT_FALSE(c.Lobby(*p[1]));
}

TEST(LobbyFlow, AKickedPlayerIsBackInTheLobbyToldOnceAndCanPlayAgain) {
    LobbyClients c;
    const std::vector<engine::World*> p = AtHome(c, {"Keeper", "Rowdy"});
    engine::World& host = *p[0];
    engine::World& guest = *p[1];
    c.OpenPlay(host);
    c.Tap(host, kToCreate);
    c.Type(host, kRoomName, "Yard");
    c.Tap(host, kCreateButton);
    ASSERT_TRUE(c.WaitFor([&] { return c.Scene(host) == "Outpost"; }, 20));
    // Used for the first entry and again after the kick, so both go through the same presses and
    // the same checks.
    auto joinFromBrowser = [&] {
        c.OpenPlay(guest);
        c.Tap(guest, kToBrowser);
        EXPECT_TRUE(c.WaitVisible(guest, RoomRow(0) + "/Join", 30));
        c.Tap(guest, RoomRow(0) + "/Join");
        return c.WaitFor([&] { return c.Scene(guest) == "Outpost" && c.Relay(guest).InRoom(); }, 20);
    };
    ASSERT_TRUE(joinFromBrowser());
    c.H().RunFor(3);  // the map has loaded: the guest plays
    {
        // Instance() answers for the current world, so the host's world must be in scope for the
        // kick to come from the host.
        engine::World::Scope scope(host);
        // Points into the relay's player table, so it is used before the harness steps again.
        const relay::Player* rowdy = nullptr;
        for (const auto& [actor, player] : c.Relay(host).CurrentRoom()->players) {
            if (player.nickname == "Rowdy") {
                rowdy = &player;
            }
        }
        ASSERT_TRUE(rowdy);
        game::vx_NetworkGame::Instance()->KickPlayer(*rowdy);
    }
    // The reason is shown once the guest is back in the menu, so the scene and the notice are
    // awaited together.
    ASSERT_TRUE(c.WaitFor([&] { return c.Scene(guest) == "MainMenu" && c.Visible(guest, kNotice); }, 20))
        << c.Scene(guest) << c.H().Trace();
    EXPECT_EQ(c.Text(guest, kNoticeText), "YOU HAVE BEEN KICKED FROM LAST MATCH");
    // Closed here, so that a notice found at the end of the test could only be a new one.
    c.Tap(guest, kNoticeClose);
    ASSERT_TRUE(c.ReachHome(guest));
    // The way back in is open, and the next return to the menu tells nothing.
    ASSERT_TRUE(joinFromBrowser());
    // This time the guest leaves by choice. The same way back to the menu must then show no
    // notice, which proves that the kick's message was used up by its first showing.
    ASSERT_TRUE(c.LeaveMatch(guest));
    ASSERT_TRUE(c.ReachHome(guest));
    EXPECT_FALSE(c.Visible(guest, kNotice)) << c.Text(guest, kNoticeText);
}

}  // namespace
