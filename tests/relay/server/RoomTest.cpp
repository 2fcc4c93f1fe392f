#include <gtest/gtest.h>

#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

namespace {

RoomOptions LobbyRoom(const std::string& password = {}) {
    RoomOptions o;
    o.maxPlayers = 4;
    o.visible = true;
    o.open = true;
    o.props = {{"GameMode", "TDM"}, {"RoomPassworld", password}, {"StartTime", 1.5f}};
    o.lobbyKeys = {"GameMode", "RoomPassworld"};
    return o;
}

}  // namespace

TEST(Rooms, PlayersGetActorNumbersInOrderAndSeeEachOther) {
    Testbed bed;
    RelayClient& alice = bed.Connected("alice");
    RelayClient& bob = bed.Connected("bob");
    RelayClient& carol = bed.Connected("carol");
    bed.Meet("match", alice, {&bob, &carol});
    EXPECT_EQ(bed.Log(alice).With("created"), (std::vector<std::string>{"created"}));
    EXPECT_EQ(bed.Log(alice).With("entered"), (std::vector<std::string>{"entered #02 'bob'", "entered #03 'carol'"}));
    ASSERT_TRUE(carol.InRoom());
    std::vector<std::string> seen;
    for (const Player* p : carol.CurrentRoom()->PlayerList()) {
        seen.push_back(p->ToString() + "/" + p->userId);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"#01 'alice'/alice", "#02 'bob'/bob", "#03 'carol'/carol"}));
    EXPECT_EQ(carol.LocalActor(), 3);
    EXPECT_TRUE(carol.LocalPlayer()->isLocal);
    EXPECT_TRUE(alice.IsMasterClient());
    EXPECT_EQ(carol.MasterClient()->nickname, "alice");
    EXPECT_FALSE(bed.Log(bob).Has("created"));
}

TEST(Rooms, TheLowestRemainingActorBecomesMaster) {
    Testbed bed;
    RelayClient& alice = bed.Connected("alice");
    RelayClient& bob = bed.Connected("bob");
    RelayClient& carol = bed.Connected("carol");
    bed.Meet("match", alice, {&bob, &carol});
    alice.LeaveRoom();
    bed.Run(0.1);
    EXPECT_TRUE(bed.Log(alice).Has("left"));
    for (RelayClient* c : {&bob, &carol}) {
        EXPECT_EQ(bed.Log(*c).With("left #01"), (std::vector<std::string>{"left #01 'alice'"}));
        EXPECT_EQ(bed.Log(*c).With("master"), (std::vector<std::string>{"master #02 'bob'"}));
    }
    EXPECT_TRUE(bob.IsMasterClient());
    // A non-master leaving changes no master.
    carol.LeaveRoom();
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(bob).With("master").size(), 1u);
    bob.LeaveRoom();
    bed.Run(0.1);
    EXPECT_EQ(bed.server->RoomCount(), 0u);
}

TEST(Rooms, JoinsAreRefusedWithTheirCode) {
    Testbed bed;
    RelayClient& host = bed.Connected("host");
    RelayClient& first = bed.Connected("first");
    RelayClient& late = bed.Connected("late");
    RoomOptions two;
    two.maxPlayers = 2;
    bed.Meet("small", host, {&first}, two);
    late.JoinRoom("small");
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(late).With("join failed"), (std::vector<std::string>{"join failed RoomFull"}));
    late.JoinRoom("nowhere");
    bed.Run(0.1);
    host.SetRoomOpen(false);
    first.LeaveRoom();
    bed.Run(0.1);
    late.JoinRoom("small");
    bed.Run(0.1);
    RelayClient& other = bed.Connected("other");
    other.CreateRoom("small", {});
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(late).With("join failed"),
              (std::vector<std::string>{"join failed RoomFull", "join failed RoomNotFound", "join failed RoomClosed"}));
    EXPECT_EQ(bed.Log(other).With("create failed"), (std::vector<std::string>{"create failed RoomNameTaken"}));
    EXPECT_TRUE(other.IsConnectedAndReady()) << "a refusal leaves the client ready";
}

TEST(Rooms, AJoinThatCannotBeSentFailsAtOnceWithItsText) {
    Testbed bed;
    TestClient& c = bed.AddClient("alice");
    EXPECT_FALSE(c.client.JoinRoom("anything"));
    EXPECT_TRUE(c.log.lines.empty());
    c.client.Service();
    EXPECT_EQ(c.log.lines, (std::vector<std::string>{"join not sent: Join Room failed."}));
}

TEST(Rooms, ExpectedUsersKeepTheirPlaces) {
    Testbed bed;
    RelayClient& leader = bed.Connected("leader");
    RelayClient& member = bed.Connected("member");
    RelayClient& stranger = bed.Connected("stranger");
    RoomOptions o;
    o.maxPlayers = 2;
    o.expectedUsers = {"leader", "member"};
    leader.CreateRoom("party room", o);
    bed.Run(0.1);
    stranger.JoinRoom("party room");
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(stranger).With("join failed"), (std::vector<std::string>{"join failed RoomFull"}));
    member.JoinRoom("party room");
    bed.Run(0.1);
    EXPECT_TRUE(member.InRoom());
}

TEST(RoomPasswords, TheTextNeverLeavesTheServer) {
    Testbed bed;
    RelayClient& host = bed.Connected("host");
    RelayClient& browser = bed.Connected("browser");
    browser.JoinLobby();
    bed.Run(0.1);
    host.CreateRoom("private", LobbyRoom("s3cret"));
    bed.Run(0.2);
    const std::string listed = bed.Log(browser).With("rooms").back();
    EXPECT_EQ(listed, "rooms private:1/4:{GameMode: \"TDM\", RoomPassworld: \"*\"}") << "listed keys only, text masked";
    EXPECT_EQ(host.CurrentRoom()->props.at("RoomPassworld"), Value(kPasswordSetMarker));
    host.SetRoomProperties({{"RoomPassworld", "changed"}});
    bed.Run(0.1);
    for (const std::string& line : bed.Log(host).lines) {
        EXPECT_EQ(line.find("changed"), std::string::npos) << line;
    }
    for (const std::string& line : bed.Log(browser).lines) {
        EXPECT_EQ(line.find("changed"), std::string::npos) << line;
    }
    EXPECT_EQ(host.CurrentRoom()->props.at("RoomPassworld"), Value(kPasswordSetMarker));
}

TEST(RoomPasswords, TheServerChecksTheTypedText) {
    Testbed bed;
    RelayClient& host = bed.Connected("host");
    RelayClient& guest = bed.Connected("guest");
    RelayClient& invited = bed.Connected("invited");
    RoomOptions o = LobbyRoom("s3cret");
    o.expectedUsers = {"host", "invited"};
    host.CreateRoom("private", o);
    bed.Run(0.1);
    struct Attempt {
        std::string typed;
        bool joins;
    };
    for (const Attempt& a :
         {Attempt{"", false}, Attempt{"S3CRET", false}, Attempt{"s3cret ", false}, Attempt{"s3cret", true}}) {
        guest.JoinRoom("private", a.typed);
        bed.Run(0.1);
        EXPECT_EQ(guest.InRoom(), a.joins) << "typed '" << a.typed << "'";
    }
    EXPECT_EQ(bed.Log(guest).With("join failed").size(), 3u);
    EXPECT_EQ(bed.Log(guest).With("join failed").front(), "join failed WrongPassword");
    invited.JoinRoom("private");
    bed.Run(0.1);
    EXPECT_TRUE(invited.InRoom()) << "an expected user follows without the password";
}

TEST(Lobby, ListsVisibleRoomsAndTheirChanges) {
    Testbed bed;
    RelayClient& host = bed.Connected("host");
    RelayClient& guest = bed.Connected("guest");
    RelayClient& browser = bed.Connected("browser");
    RelayClient& elsewhere = bed.Connected("elsewhere", "us");
    browser.JoinLobby();
    elsewhere.JoinLobby();
    bed.Run(0.1);
    RoomOptions hidden = LobbyRoom();
    hidden.visible = false;
    hidden.open = false;
    host.CreateRoom("hidden", hidden);
    bed.Run(0.2);
    EXPECT_EQ(bed.Log(browser).With("rooms"), (std::vector<std::string>{"rooms"})) << "only the empty first list";
    host.SetRoomVisible(true);
    host.SetRoomOpen(true);
    bed.Run(0.1);
    guest.JoinRoom("hidden");
    bed.Run(0.1);
    host.SetRoomProperties({{"GameMode", "CP"}, {"StartTime", 9.f}});
    bed.Run(0.1);
    host.SetRoomVisible(false);
    bed.Run(0.1);
    EXPECT_EQ(
        bed.Log(browser).With("rooms"),
        (std::vector<std::string>{"rooms", "rooms hidden:1/4:{GameMode: \"TDM\", RoomPassworld: \"\"}",
                                  "rooms hidden:2/4:{GameMode: \"TDM\", RoomPassworld: \"\"}",
                                  "rooms hidden:2/4:{GameMode: \"CP\", RoomPassworld: \"\"}", "rooms hidden:removed"}));
    EXPECT_TRUE(browser.RoomList().empty());
    EXPECT_EQ(bed.Log(elsewhere).With("rooms"), (std::vector<std::string>{"rooms"})) << "another region";
}

TEST(Lobby, ALateJoinerGetsTheWholeListAndClosedRoomsVanish) {
    Testbed bed;
    RelayClient& host = bed.Connected("host");
    host.CreateRoom("open one", LobbyRoom());
    bed.Run(0.1);
    RelayClient& browser = bed.Connected("browser");
    browser.JoinLobby();
    bed.Run(0.1);
    ASSERT_EQ(browser.RoomList().size(), 1u);
    EXPECT_EQ(browser.RoomList().at("open one").playerCount, 1);
    host.LeaveRoom();
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(browser).With("rooms").back(), "rooms open one:removed");
    EXPECT_TRUE(browser.RoomList().empty());
}

TEST(Friends, PresenceNamesOnlineStateAndRoom) {
    Testbed bed;
    RelayClient& alice = bed.Connected("alice");
    RelayClient& bob = bed.Connected("bob");
    bed.Meet("alice's room", alice, {});
    bob.FindFriends({"alice", "bob", "nobody"});
    bed.Run(0.1);
    EXPECT_EQ(bed.Log(bob).With("friends"),
              (std::vector<std::string>{"friends alice:true:true:alice's room bob:true:false: nobody:false:false:"}));
}
