// The menu's regions, the rooms it makes (properties, options, the creation panel's stepping), the ranked waiting
// session's countdown, and matchmaking's choices, by presses from "UserLogin".
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LobbyClients.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PropertiesKeys.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/vx_Lobby.h"

namespace {

using namespace game::LobbyPaths;
using lobbytest::LobbyClients;

// Vectors are compared item by item, so the order matters as much as the spelling, which must
// match the keys exactly as the rooms carry them.
const std::vector<std::string> kNineKeys = {"TimeRoom", "GameMode",      "LevelName",  "RoomMaxScore", "RoomPassworld",
                                            "withbots", "BotDifficulty", "RoomRanked", "MatchState"};

engine::World& AtHome(LobbyClients& c, const std::string& name) {
    engine::World& world = c.Start(name);
    // Recorded without stopping, because a fatal assertion cannot be used in a function that
    // returns a value. The world is returned in either case.
    EXPECT_TRUE(c.RegisterAndReachHome(world, name)) << name << "\n" << c.H().Trace();
    return world;
}

template <class T>
T PropOf(const relay::Room& room, const char* key) {
    // A missing key and a value of another type both read as T{}, that is 0, false or empty text.
    // An expected value of that kind does not prove that the property is present; the comparison
    // of lobbyKeys covers the names.
    const auto it = room.props.find(key);
    const T* value = it == room.props.end() ? nullptr : it->second.As<T>();
    return value ? *value : T{};
}

// The default -1 tells a region that was never stored from region 0.
int StoredRegion(engine::World& world) {
    engine::World::Scope scope(world);
    return engine::PlayerPrefs::GetInt(game::vx_Lobby::kRegionKey, -1);
}

TEST(LobbyRegions, AFirstStartStoresTheRegionItLandedIn) {
    LobbyClients c;
    engine::World& w = AtHome(c, "Ann");
    EXPECT_EQ(c.Relay(w).Region(), "eu");
    // Regions are stored by their place in the list: 0 is "eu", 1 is "us" and 2 is "asia".
    EXPECT_EQ(StoredRegion(w), 0);
    EXPECT_EQ(c.Lobby(w)->CurrentRegion, 0);
}

TEST(LobbyRegions, ADifferingStoredRegionReconnectsOnceAndTheSuffixedCodeIsTheSameRegion) {
    {
        LobbyClients c;
        engine::World& w = c.Add("ann");
        {
            engine::World::Scope scope(w);
            // Written between Add and Load, so that the choice is already there when the login
            // scene starts.
            engine::PlayerPrefs::SetInt(game::vx_Lobby::kRegionKey, 2);
        }
        c.Load(w);
        ASSERT_TRUE(c.Register(w, "Ann"));
        // Both conditions are needed: the connection drops and returns during the change, and the
        // region tells the final connection from the one before it.
        ASSERT_TRUE(c.WaitFor([&] { return c.Relay(w).IsConnected() && c.Relay(w).Region() == "asia"; }, 40));
        EXPECT_EQ(c.Lobby(w)->CurrentRegion, 2);
        EXPECT_FALSE(c.Lobby(w)->serverchangeRequested) << "reached: a later disconnection is no region change";
    }
    {
        // A relay whose first region reports itself with "/*" serves the region of the plain code.
        LobbyClients c(7, {"eu/*", "us", "asia"});
        engine::World& w = c.Add("ann");
        {
            engine::World::Scope scope(w);
            engine::PlayerPrefs::SetInt(game::vx_Lobby::kRegionKey, 0);
        }
        c.Load(w);
        ASSERT_TRUE(c.RegisterAndReachHome(w, "Ann"));
        EXPECT_EQ(c.Relay(w).Region(), "eu/*");
        EXPECT_FALSE(c.Lobby(w)->serverchangeRequested) << "no reconnection";
    }
}

TEST(LobbyRegions, AChoiceReconnectsWhenConnectedConnectsWhenNotAndALaterDisconnectionStaysDown) {
    LobbyClients c;
    engine::World& w = AtHome(c, "Ann");
    c.Tap(w, kHomeRegions);
    c.Tap(w, RegionButton(1));
    // Pressing a region's button does not touch the stored value; the connect button writes it,
    // before the new connection is up.
    EXPECT_EQ(StoredRegion(w), 0) << "only marked as chosen";
    ASSERT_TRUE(c.Visible(w, kConnectRegion));
    c.Tap(w, kConnectRegion);
    EXPECT_EQ(StoredRegion(w), 1) << "stored at once";
    ASSERT_TRUE(c.WaitFor([&] { return c.Relay(w).InLobby() && c.Relay(w).Region() == "us"; }, 10));
    // Disconnected by its own request: no region change is pending, so it stays down.
    c.Relay(w).Disconnect();
    // Three seconds give an unwanted reconnection time to show itself before the check that there
    // is none.
    c.H().RunFor(3);
    EXPECT_FALSE(c.Relay(w).IsConnected());
    // Chosen while disconnected: it connects to that region directly.
    {
        engine::World::Scope scope(w);
        // A made-up entry, because the real list could be empty anyway and would then prove
        // nothing about the clearing.
        c.Lobby(w)->AllRoomList["stale"] = relay::RoomInfo{};
        // Called directly, not by taps, so the scope has to be open around both calls.
        // ChangeRegion makes the choice and ConnectToRegion acts on it.
        c.Lobby(w)->ChangeRegion(2);
        c.Lobby(w)->ConnectToRegion();
        EXPECT_TRUE(c.Lobby(w)->AllRoomList.empty()) << "the room list is cleared";
    }
    EXPECT_TRUE(c.WaitFor([&] { return c.Relay(w).IsConnected() && c.Relay(w).Region() == "asia"; }, 10));
}

TEST(LobbyRooms, EveryKindListsTheNinePropertiesInOrderWithItsOwnOptions) {
    LobbyClients c;
    // A new account's tutorial room.
    engine::World& ann = c.Start("ann");
    ASSERT_TRUE(c.Register(ann, "Ann"));
    ASSERT_TRUE(c.WaitFor([&] { return c.Relay(ann).InRoom(); }, 40));
    {
        const relay::Room& room = *c.Relay(ann).CurrentRoom();
        // The keys shown to the lobby are compared in full, so a property added, dropped or moved
        // in one kind of room fails here.
        EXPECT_EQ(room.lobbyKeys, kNineKeys);
        EXPECT_EQ(room.maxPlayers, 2);
        EXPECT_EQ(PropOf<std::string>(room, "GameMode"), "TDM");
        EXPECT_EQ(PropOf<std::int32_t>(room, "TimeRoom"), 300);
        EXPECT_EQ(PropOf<std::int32_t>(room, "RoomMaxScore"), 50);
        EXPECT_FALSE(PropOf<bool>(room, "withbots"));
        EXPECT_EQ(PropOf<std::int32_t>(room, "BotDifficulty"), 0);
        // MatchState is 1 from the start in this room; a ranked room is checked for the same value
        // after its waiting session has ended.
        EXPECT_EQ(PropOf<std::int32_t>(room, "MatchState"), 1);
    }
    ASSERT_TRUE(c.LeaveMatch(ann));
    ASSERT_TRUE(c.ReachHome(ann));
    // The training room.
    c.OpenPlay(ann);
    // A training room lists the same keys but takes ten players where the tutorial takes two.
    c.Tap(ann, kTraining);
    ASSERT_TRUE(c.WaitFor([&] { return c.Relay(ann).InRoom(); }, 10));
    EXPECT_EQ(c.Relay(ann).CurrentRoom()->lobbyKeys, kNineKeys);
    EXPECT_EQ(c.Relay(ann).CurrentRoom()->maxPlayers, 10);
    ASSERT_TRUE(c.LeaveMatch(ann));
    ASSERT_TRUE(c.ReachHome(ann));
    // A custom room in a round mode: bots off and hidden, rounds as the limit, 180 s whatever the time shows.
    c.OpenPlay(ann);
    c.Tap(ann, kToCreate);
    // The steppers wrap at both ends, and ten is the starting value, so one press forward already
    // shows the wrap.
    c.Tap(ann, Setting("MaxPlayer") + "/Next");  // 10 wraps to 6
    EXPECT_EQ(c.Text(ann, Setting("MaxPlayer") + "/Value"), "6 Players");
    c.Tap(ann, Setting("MaxPlayer") + "/Prev");
    // The first press back wraps from 6 to 10 and this one goes on to 8, the number the finished
    // room is checked for.
    c.Tap(ann, Setting("MaxPlayer") + "/Prev");
    EXPECT_EQ(c.Text(ann, Setting("MaxPlayer") + "/Value"), "8 Players");
    // Bots are switched on before the mode changes. The room made at the end must still have them
    // off, which shows that the mode overrules the panel and does not merely hide the setting.
    c.Tap(ann, Setting("Bots") + "/Next");
    EXPECT_TRUE(c.Visible(ann, Setting("BotDifficulty")));
    c.Tap(ann, Setting("GameMode") + "/Next");  // TDM to HR
    EXPECT_EQ(c.Text(ann, Setting("GameMode") + "/Value"), "Hostage Rescue");
    // Changing the mode also changes the choices for the limit and starts them at their first
    // value, 3; one press forward later makes it 5, which reaches the room as RoomMaxScore.
    EXPECT_EQ(c.Text(ann, Setting("MaxKills") + "/Value"), "3 Rounds");
    EXPECT_FALSE(c.Visible(ann, Setting("Bots")));
    EXPECT_FALSE(c.Visible(ann, Setting("BotDifficulty")));
    c.Tap(ann, Setting("RoundTime") + "/Next");  // 15 minutes shown
    // The panel accepts and shows the new time even though the room will not use it in this mode.
    EXPECT_EQ(c.Text(ann, Setting("RoundTime") + "/Value"), "15 Minutes");
    c.Tap(ann, Setting("MaxKills") + "/Next");
    EXPECT_EQ(c.Text(ann, Setting("MaxKills") + "/Value"), "5 Rounds");
    c.Tap(ann, kCreateButton);
    ASSERT_TRUE(c.WaitFor([&] { return c.Relay(ann).InRoom(); }, 10));
    const relay::Room& room = *c.Relay(ann).CurrentRoom();
    EXPECT_EQ(room.lobbyKeys, kNineKeys);
    EXPECT_EQ(room.maxPlayers, 8);
    EXPECT_EQ(PropOf<std::string>(room, "GameMode"), "HR");
    // 180 seconds, although 15 minutes, or 900 seconds, were shown when the room was made.
    EXPECT_EQ(PropOf<std::int32_t>(room, "TimeRoom"), 180);
    EXPECT_EQ(PropOf<std::int32_t>(room, "RoomMaxScore"), 5);
    EXPECT_FALSE(PropOf<bool>(room, "withbots"));
    EXPECT_FALSE(PropOf<bool>(room, "RoomRanked"));
    EXPECT_EQ(PropOf<std::string>(room, "RoomPassworld"), "");
}

TEST(LobbyRooms, PanelTextsForTheLimitByMode) {
    LobbyClients c;
    engine::World& ann = AtHome(c, "Ann");
    c.OpenPlay(ann);
    c.Tap(ann, kToCreate);
    // One row for each press of Next, starting with the mode after TDM. The rows carry no mode
    // names, so a mode added or moved in the game shifts the rows behind it; the failure message
    // prints the mode on screen to help find the place.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"3 Rounds", true}, {"3 Rounds", true},  {"3 Rounds", true}, {"", false},
        {"50 Kills", true}, {"250 Score", true}, {"50 Kills", true}, {"50 Kills", true}};
    for (const auto& [limit, shown] : expected) {
        c.Tap(ann, Setting("GameMode") + "/Next");
        EXPECT_EQ(c.Visible(ann, Setting("MaxKills")), shown) << c.Text(ann, Setting("GameMode") + "/Value");
        // The fourth mode has no limit and hides the setting, so there is no text to compare.
        if (shown) {
            EXPECT_EQ(c.Text(ann, Setting("MaxKills") + "/Value"), limit)
                << c.Text(ann, Setting("GameMode") + "/Value");
        }
    }
}

TEST(LobbyRooms, BrowserRowsShowWhatTheRoomListsAndHideRankedRooms) {
    LobbyClients c;
    engine::World& ann = AtHome(c, "Ann");
    c.OpenPlay(ann);
    c.Tap(ann, kToBrowser);
    EXPECT_EQ(c.Text(ann, kNoRoom), "SESSION NOT FOUND");
    game::vx_Lobby* lobby = c.Lobby(ann);
    // The calls below go straight to the lobby instead of through taps, so they need the client's
    // world as the current one for the rest of the test.
    engine::World::Scope scope(ann);
    relay::RoomInfo casual{"Casual", true, true, false, 3, 10, {}};
    casual.props = {{"GameMode", relay::Value(std::string("SND"))},
                    {"LevelName", relay::Value(std::string("Outpost"))},
                    {"RoomMaxScore", relay::Value(std::int32_t{5})},
                    {"RoomPassworld", relay::Value(std::string("*"))},
                    {"RoomRanked", relay::Value(false)}};
    // The ranked mark is this room's single property, so nothing else about it explains the
    // missing row.
    relay::RoomInfo ranked{"Ranked", true, true, false, 1, 10, {{"RoomRanked", relay::Value(true)}}};
    relay::RoomInfo loading{"Bare", true, true, false, 10, 10, {}};
    // Hands the lobby an update as the relay would, which gives exact control over what each room
    // lists.
    lobby->ServerList({casual, ranked, loading});
    ASSERT_EQ(lobby->CacheRoomList.size(), 2u) << "the ranked room has no row";
    // The new rows need a step before their texts and visibility are read through the interface.
    c.H().Step(1);
    EXPECT_EQ(c.Text(ann, kNoRoom), "");
    // "Bare" is row 0 although it came last in the update, so the rows do not follow the order of
    // arrival.
    EXPECT_EQ(c.Text(ann, RoomRow(0) + "/Name"), "Bare");
    // A room without properties still gets a row, with a placeholder as its mode. With 10 of 10
    // places taken it is also full, so its join button gives way to the full mark.
    EXPECT_EQ(c.Text(ann, RoomRow(0) + "/Mode"), "LOADING");
    EXPECT_TRUE(c.Visible(ann, RoomRow(0) + "/Full"));
    EXPECT_FALSE(c.Visible(ann, RoomRow(0) + "/Join"));
    // The row turns the short mode code "SND" into its display name, and the same code makes the
    // limit of 5 read as rounds.
    EXPECT_EQ(c.Text(ann, RoomRow(1) + "/Mode"), "Bomb Defuse");
    EXPECT_EQ(c.Text(ann, RoomRow(1) + "/Players"), "3/10");
    EXPECT_EQ(c.Text(ann, RoomRow(1) + "/Limit"), "5 Rounds");
    EXPECT_TRUE(c.Visible(ann, RoomRow(1) + "/Private"));
    // A room that closes leaves the list; only ranked rooms left shows no rows and no text.
    casual.open = false;
    loading.removedFromList = true;
    // An update changes the rooms it names and leaves the others. The ranked room is not named
    // here but stays known, which is why the text is empty and not "SESSION NOT FOUND". The two
    // rooms leave in different ways, one by closing and one by its removal mark.
    lobby->ServerList({casual, loading});
    EXPECT_TRUE(lobby->CacheRoomList.empty());
    EXPECT_EQ(lobby->NoRoomText->GetText(), "");
}

TEST(LobbyRooms, MaxScoreTexts) {
    struct Case {
        const char* mode;
        const char* text;
    };
    // The wording depends on the mode code, and "GR" has no limit to show. The creation panel
    // words its limits separately: for "HR" it says "3 Rounds", while this text says "7 Score".
    for (auto [mode, text] : {Case{"HR", "7 Score"},
                              {"CP", "7 Rounds"},
                              {"SND", "7 Rounds"},
                              {"GR", ""},
                              {"Conquest", "7 Scores"},
                              {"TDM", "7 Kills"},
                              {"NightOps", "7 Kills"}}) {
        EXPECT_EQ(game::vx_RoomInfo::MaxScoreText(mode, 7), text) << mode;
    }
}

// Tells that each client is in some room, not that they share one; the player count or the waiting
// text has to show that.
bool AllInRoom(LobbyClients& c, const std::vector<engine::World*>& worlds) {
    return std::all_of(worlds.begin(), worlds.end(), [&](engine::World* w) { return c.Relay(*w).InRoom(); });
}

TEST(LobbySession, ALeaveDuringTheCountdownResetsItTheNewMasterCountsAndAForgedSwitchMovesNobody) {
    LobbyClients c;
    std::vector<engine::World*> p;
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}) {
        p.push_back(&AtHome(c, name));
    }
    c.OpenPlay(*p[0]);
    c.Tap(*p[0], kRanked);
    // The second client must see the first one's room before it searches, or it could open
    // another.
    ASSERT_TRUE(c.WaitFor([&] { return !c.Lobby(*p[1])->AllRoomList.empty(); }, 30));
    // Three players are one short of the four that start the count, so the session keeps waiting
    // while the forged call is tried.
    const std::vector<engine::World*> first(p.begin(), p.begin() + 3);
    for (int i = 1; i < 3; ++i) {
        c.OpenPlay(*p[i]);
        c.Tap(*p[i], kRanked);
    }
    ASSERT_TRUE(c.WaitFor([&] { return AllInRoom(c, first); }, 30));
    // Half a second lets the last arrival reach the other clients' waiting text.
    c.H().RunFor(0.5);
    EXPECT_EQ(c.Text(*p[1], kWaitingState), "WAITING FOR OTHER PLAYERS 3/4...");
    // A forged "SwitchLevel" from a client that is not the master moves nobody.
    {
        // With this world in scope the call goes out as the third client, which is in the room but
        // is not its master. It is addressed to the whole room, so if it were accepted each of the
        // three clients would load the map.
        engine::World::Scope scope(*p[2]);
        c.Lobby(*p[2])->GetComponent<engine::net::NetworkViewComponent>()->RPC("SwitchLevel",
                                                                               relay::RpcTarget::AllViaServer);
    }
    // Longer than a switch needs to show, so a client still in the menu has really ignored the
    // call.
    c.H().RunFor(3);
    for (engine::World* w : first) {
        EXPECT_EQ(c.Scene(*w), "MainMenu");
    }
    c.OpenPlay(*p[3]);
    c.Tap(*p[3], kRanked);
    ASSERT_TRUE(c.WaitFor([&] { return c.Relay(*p[3]).InRoom(); }, 30));
    // The count runs down from 10, so "05" appears after about five seconds; eight leave some
    // room. Stopping halfway matters, because a count that was merely paused could later be told
    // from one that starts anew.
    ASSERT_TRUE(c.WaitFor([&] { return c.Text(*p[1], kWaitingState).find("05") != std::string::npos; }, 8));
    // At 05 a player leaves: back to waiting, and the count starts again from 10 with four.
    c.Tap(*p[3], kWaitingLeave);
    ASSERT_TRUE(c.WaitFor([&] { return !c.Relay(*p[3]).InRoom(); }, 5));
    c.H().RunFor(0.5);
    // The text is read on a client that stayed, to show that the reset reached more than the
    // player who left.
    EXPECT_EQ(c.Text(*p[1], kWaitingState), "WAITING FOR OTHER PLAYERS 3/4...");
    // Read on the first client, which is still the master and runs the count for the others.
    EXPECT_FALSE(c.Lobby(*p[0])->InvokingCountdown);
    // The master leaves: the next master counts once four are in again.
    c.Tap(*p[0], kWaitingLeave);
    ASSERT_TRUE(c.WaitFor([&] { return !c.Relay(*p[0]).InRoom(); }, 5));
    // The fourth player has just left and the fifth has not been in yet. Both start from the home
    // window, and with the two who stayed they make four again.
    for (int i : {3, 4}) {
        ASSERT_TRUE(c.ReachHome(*p[i]));
        c.OpenPlay(*p[i]);
        c.Tap(*p[i], kRanked);
    }
    const std::vector<engine::World*> four = {p[1], p[2], p[3], p[4]};
    ASSERT_TRUE(c.WaitFor([&] { return AllInRoom(c, four); }, 30));
    // The first client has left, so the role must have passed to the second, which now has to run
    // the count itself.
    EXPECT_TRUE(c.Relay(*p[1]).IsMasterClient());
    // Seeing 09 within three seconds shows that the new master counts from the top and does not go
    // on from 05.
    ASSERT_TRUE(c.WaitFor([&] { return c.Text(*p[4], kWaitingState) == "MATCH STARTS IN 09"; }, 3))
        << c.Text(*p[4], kWaitingState);
    ASSERT_TRUE(c.WaitFor(
        [&] {
            return std::all_of(four.begin(), four.end(), [&](engine::World* w) { return c.Scene(*w) == "Outpost"; });
        },
        15));
    // The room is marked as started by the time its map is loaded, and this is what a later joiner
    // finds.
    EXPECT_EQ(PropOf<std::int32_t>(*c.Relay(*p[1]).CurrentRoom(), "MatchState"), 1);
    // A late joiner goes straight to the map.
    ASSERT_TRUE(c.ReachHome(*p[0]));
    ASSERT_TRUE(c.WaitFor([&] { return !c.Lobby(*p[0])->AllRoomList.empty(); }, 20));
    c.OpenPlay(*p[0]);
    c.Tap(*p[0], kRanked);
    // The room is found by the same ranked search as before; what differs is that its match has
    // begun, so the map loads without a waiting window.
    ASSERT_TRUE(c.WaitFor([&] { return c.Scene(*p[0]) == "Outpost"; }, 30));
    EXPECT_FALSE(c.Visible(*p[0], kWaiting));
}

TEST(LobbyMatchmaking, WhichRoomsASearchMayJoin) {
    LobbyClients c;
    engine::World& ann = AtHome(c, "Ann");
    engine::World::Scope scope(ann);
    game::vx_Lobby& lobby = *c.Lobby(ann);
    // Builds a listed room with just the properties a search looks at. An empty ranked value
    // leaves the mark out altogether, which is a different case from a mark that says false.
    auto room = [](std::int32_t players, std::int32_t max, bool open, const char* password, std::optional<bool> ranked,
                   const char* mode) {
        relay::RoomInfo info{"R", open, true, false, players, max, {{"GameMode", relay::Value(std::string(mode))}}};
        info.props["RoomPassworld"] = relay::Value(std::string(password));
        if (ranked) {
            info.props["RoomRanked"] = relay::Value(*ranked);
        }
        return info;
    };
    struct Case {
        // Printed on failure, since the cases share one expectation.
        const char* what;
        relay::RoomInfo info;
        bool ranked;
        std::int32_t preference;
        bool joins;
    };
    // The party is the local player alone: one place is enough.
    const std::vector<Case> cases = {
        {"open casual room", room(3, 10, true, "", false, "TDM"), false, -1, true},
        {"exactly one place left", room(9, 10, true, "", false, "TDM"), false, -1, true},
        {"full", room(10, 10, true, "", false, "TDM"), false, -1, false},
        {"closed", room(1, 10, false, "", false, "TDM"), false, -1, false},
        {"a password", room(1, 10, true, "*", false, "TDM"), false, -1, false},
        {"ranked room for a casual search", room(1, 10, true, "", true, "TDM"), false, -1, false},
        {"casual room for a ranked search", room(1, 10, true, "", false, "TDM"), true, -1, false},
        {"ranked room for a ranked search", room(1, 10, true, "", true, "SND"), true, -1, true},
        {"no ranked mark: casual", room(1, 10, true, "", std::nullopt, "TDM"), false, -1, true},
        {"the preferred mode", room(1, 10, true, "", false, "SND"), false, 3, true},
        {"another mode than the preferred", room(1, 10, true, "", false, "TDM"), false, 3, false},
    };
    for (const Case& k : cases) {
        // Each kind of search has its own preference, and -1 stands for any mode. The one not
        // being tested is set to -1, so a value from the previous case cannot affect the result.
        // With preference 3 a room in "SND" is accepted and one in "TDM" refused.
        lobby.PrefferedCasual = k.ranked ? -1 : k.preference;
        lobby.PrefferedRanked = k.ranked ? k.preference : -1;
        EXPECT_EQ(lobby.CanJoinRoom(&k.info, k.ranked), k.joins) << k.what;
    }
    // Without a room there is nothing to join, and the call must say so without reading it.
    EXPECT_FALSE(lobby.CanJoinRoom(nullptr, false));
    // Random waits: casual 2 to 9 s, ranked 5 to 14, both ends reached.
    std::set<std::int32_t> casual, ranked;
    // Casual waits have 8 possible values and ranked ones 10, so with evenly spread draws 400
    // tries practically always reach both ends. A value outside the range would show up as a wrong
    // first or last item in the sorted set.
    for (int i = 0; i < 400; ++i) {
        casual.insert(lobby.GetEstimateTime(0, true));
        ranked.insert(lobby.GetEstimateTime(1, true));
    }
    EXPECT_EQ(*casual.begin(), 2);
    EXPECT_EQ(*casual.rbegin(), 9);
    EXPECT_EQ(*ranked.begin(), 5);
    EXPECT_EQ(*ranked.rbegin(), 14);
    // The 7 seconds are shown as "0:07" and the mode -1 as "ALL".
    lobby.GetMatchMakingInfo(0, -1, 7, true);
    EXPECT_EQ(lobby.EstimateTimeText->GetText(), "ESTIMATE WAIT TIME 0:07");
    EXPECT_EQ(lobby.MatchMakingGameModeText->GetText(), "SELECTED GAME MODE - ALL");
    EXPECT_EQ(lobby.MatchMakingModeText->GetText(), "MULTIPLAYER\nCASUAL");
}

TEST(LobbyMatchmaking, ASearchScansEveryTwoSecondsFromItsStartAndEndsWithItsRoom) {
    LobbyClients c;
    engine::World& ann = AtHome(c, "Ann");
    game::vx_Lobby* lobby = c.Lobby(ann);
    // A listed room that no search may join keeps the search scanning.
    {
        engine::World::Scope scope(ann);
        // The room is put into the list by hand and has a password mark, so it is found by each
        // scan and refused each time.
        lobby->AllRoomList["Locked"] = relay::RoomInfo{"Locked", true, true, false, 1, 10, {}};
        lobby->AllRoomList["Locked"].props["RoomPassworld"] = relay::Value(std::string("*"));
    }
    c.OpenPlay(ann);
    c.Tap(ann, kCasual);
    // The search is already running when the tap returns; nothing has to be waited for.
    ASSERT_TRUE(lobby->isSeekingMatch);
    float started = 0;
    {
        engine::World::Scope scope(ann);
        // The clock belongs to the current world, so it is read in scope and kept for the checks
        // further down.
        started = static_cast<float>(engine::Time::CurrentTime());
        // A scan sets the time of the next one two seconds ahead. Finding that value right after
        // the press proves that the first scan did not wait; the small tolerance covers the steps
        // taken by the tap.
        EXPECT_NEAR(lobby->NextIETime, started + 2, 0.05) << "the first scan at once";
    }
    // Then one scan every two seconds: each sets the next one two seconds on.
    c.H().RunFor(0.05);
    for (const float next : {4.f, 6.f}) {
        // Starting 0.05 s late puts each check just after a scan, not on its edge. At about 2.05 s
        // the next scan is due at 4, and at about 4.05 s it is due at 6.
        c.H().RunFor(2.0);
        EXPECT_NEAR(lobby->NextIETime, started + next, 0.1) << next;
    }
    // About four seconds have passed, so the last digit is left out of the comparison and the ones
    // before it must still be zeros.
    EXPECT_EQ(c.Text(ann, kSeeking + "/Time").substr(0, 4), "00:0");
    // The search makes its own room at its target time and ends with it: the same button starts a new one later.
    ASSERT_TRUE(c.WaitFor([&] { return c.Relay(ann).InRoom(); }, 12));
    // Read as soon as the room is entered. The lobby goes away with the menu scene, so this
    // pointer must not be used after the map has loaded.
    EXPECT_FALSE(lobby->isSeekingMatch);
}

}  // namespace
