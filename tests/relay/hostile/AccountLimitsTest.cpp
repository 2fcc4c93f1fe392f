// One account against the relay and the chat: many sessions, many rooms; and a player who is not the master
// trying to open or hide the room. The default limits throughout.
#include <gtest/gtest.h>

#include "tests/relay/ChatTestbed.h"
#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

TEST(AccountLimits, ANewLoginClosesTheAccountsOlderSessionWithItsReason) {
    Testbed bed;
    RelayClient& alice = bed.Connected("alice");
    std::vector<RelayClient*> sessions = {&bed.Connected("mallory")};
    sessions.front()->CreateRoom("mine", {});
    bed.Run(0.1);
    ASSERT_TRUE(sessions.front()->InRoom());
    for (int i = 0; i < 5; ++i) {
        sessions.push_back(&bed.Connected("mallory"));
    }
    for (size_t i = 0; i + 1 < sessions.size(); ++i) {
        const RelayClient& old = *sessions[i];
        EXPECT_EQ(old.State(), ClientState::Disconnected) << "session " << i;
        EXPECT_EQ(old.LastDisconnectCause(), DisconnectCause::DroppedByServer) << "session " << i;
        EXPECT_EQ(old.LastErrorCode(), ErrorCode::SessionReplaced) << "session " << i;
        EXPECT_EQ(old.LastErrorMessage(), "Signed in again elsewhere.") << "session " << i;
    }
    RelayClient& latest = *sessions.back();
    EXPECT_TRUE(latest.IsConnectedAndReady());
    EXPECT_EQ(bed.server->PeerCount(), 2u);
    EXPECT_EQ(bed.server->Stats().sessionsReplaced, 5u);
    EXPECT_EQ(bed.server->RoomCount(), 0u) << "the first session's room went with it";
    latest.CreateRoom("mine", {});
    bed.Run(0.1);
    EXPECT_TRUE(latest.InRoom());
    EXPECT_TRUE(alice.IsConnectedAndReady()) << "other accounts are not touched";
}

TEST(AccountLimits, OneAccountMakesOnlyItsShareOfRooms) {
    Testbed bed;
    const size_t limit = ServerSettings{}.maxRoomsPerAccount;
    RelayClient& mallory = bed.Connected("mallory");
    std::vector<RelayClient*> keepers;
    // Each room stays open with a second account in it after mallory leaves.
    for (size_t i = 0; i <= limit; ++i) {
        const std::string room = "spam-" + std::to_string(i);
        mallory.CreateRoom(room, {});
        bed.Run(0.1);
        if (!mallory.InRoom()) {
            break;
        }
        keepers.push_back(&bed.Connected("keeper-" + std::to_string(i)));
        keepers.back()->JoinRoom(room);
        bed.Run(0.1);
        mallory.LeaveRoom();
        bed.Run(0.1);
    }
    EXPECT_EQ(bed.Log(mallory).With("create failed"), (std::vector<std::string>{"create failed TooManyRooms"}));
    EXPECT_EQ(bed.server->RoomCount(), limit);
    EXPECT_EQ(bed.server->Stats().roomsRefused, 1u);

    RelayClient& alice = bed.Connected("alice");
    alice.CreateRoom("honest", {});
    bed.Run(0.1);
    EXPECT_TRUE(alice.InRoom()) << "another account still makes its room";

    keepers.front()->LeaveRoom();
    bed.Run(0.1);
    mallory.CreateRoom("again", {});
    bed.Run(0.1);
    EXPECT_TRUE(mallory.InRoom()) << "a room that closed gives its place back";
}

TEST(RoomState, OnlyTheMasterOpensOrHidesTheRoom) {
    Testbed bed;
    RelayClient& host = bed.Connected("host");
    RelayClient& guest = bed.Connected("guest");
    RelayClient& browser = bed.Connected("browser");
    browser.JoinLobby();
    bed.Meet("room", host, {&guest});
    EXPECT_FALSE(guest.SetRoomOpen(false)) << "the client knows that it is not the master";
    EXPECT_FALSE(guest.SetRoomVisible(false));

    RawPeer mallory(bed);
    mallory.JoinAs("mallory", "room");
    const uint64_t before = bed.server->Stats().forbidden;
    mallory.Send(wire::SetRoomState{false, false});
    mallory.Send(wire::SetRoomState{std::nullopt, false});
    mallory.Run(0.2);
    EXPECT_EQ(bed.server->Stats().forbidden - before, 2u);
    EXPECT_EQ(mallory.Last<wire::RoomStateChanged>(), nullptr);
    EXPECT_TRUE(host.CurrentRoom()->open && host.CurrentRoom()->visible);
    EXPECT_EQ(browser.RoomList().count("room"), 1u) << "still listed";

    ASSERT_TRUE(host.SetRoomOpen(false));
    bed.Run(0.1);
    EXPECT_FALSE(guest.CurrentRoom()->open) << "the master still does";
}

namespace {
using ChatAccounts = ChatTestbed;
}

TEST_F(ChatAccounts, ANewLoginClosesTheAccountsOlderChatSession) {
    User& friendOf = Connect("alice");
    User& first = Connect("mallory");
    first.client.SetOnlineStatus(chat::kStatusOnline);
    friendOf.client.AddFriends({"mallory"});
    Run(0.1);
    User& second = Connect("mallory");
    Run(0.1);
    EXPECT_EQ(first.client.State(), chat::ChatState::Disconnected);
    EXPECT_EQ(first.client.LastErrorCode(), ErrorCode::SessionReplaced);
    EXPECT_EQ(first.client.LastErrorMessage(), "Signed in again elsewhere.");
    EXPECT_TRUE(second.client.IsConnected());
    EXPECT_EQ(server->PeerCount(), 2u);
    EXPECT_EQ(server->Stats().sessionsReplaced, 1u);
    EXPECT_EQ(friendOf.log.With("status mallory"), (std::vector<std::string>{"status mallory 2"}))
        << "no offline moment while the account moves to its new session";
}
