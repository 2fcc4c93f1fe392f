/*
 * Checks the chat service from the users' side, mostly by comparing what each user's log holds
 * after a short run. Private messages, channel history and online status go through ordinary
 * clients. The last test writes to the transport directly, so that it can speak before it has
 * authenticated, and reads the server's counters to see what became of it.
 */
#include <gtest/gtest.h>

#include "tests/relay/ChatTestbed.h"

using namespace relay;
using namespace relay::chat;
using namespace relay::testing;

namespace {

using Chat = ChatTestbed;

}  // namespace

TEST_F(Chat, PrivateMessagesReachTheReceiverAndComeBackToTheSender) {
    User& a = Connect("alice");
    User& b = Connect("bob");
    User& c = Connect("carol");
    // The id is the name that the verifier holds for the ticket, not the ticket "ticket-alice"
    // itself.
    EXPECT_EQ(a.client.UserId(), "alice");
    a.client.SendPrivateMessage("bob", Value("Invite-alice"));
    Run(0.1);
    EXPECT_EQ(a.log.lines.back(), "private alice->bob: \"Invite-alice\"");
    EXPECT_EQ(b.log.lines.back(), "private alice->bob: \"Invite-alice\"");
    // Comparing the whole log shows that nothing of the conversation reached a third user.
    EXPECT_EQ(c.log.lines, (std::vector<std::string>{"connected"}));
    a.client.SendPrivateMessage("nobody", Value("lost"));
    Run(0.1);
    EXPECT_EQ(a.log.lines.back(), "private alice->nobody: \"lost\"") << "the sender's copy even without a receiver";
}

TEST_F(Chat, ChannelsKeepAHistoryForNewSubscribers) {
    User& a = Connect("alice");
    a.client.Subscribe({"global"});
    Run(0.1);
    for (int i = 1; i <= 3; ++i) {
        a.client.PublishMessage("global", Value(fmt::format("line {}", i)));
    }
    Run(0.1);
    User& b = Connect("bob");
    // The 2 limits the history: of the three lines published, bob gets the last two, oldest first,
    // after the notice that he is subscribed.
    b.client.Subscribe({"global"}, 2);
    Run(0.1);
    EXPECT_EQ(b.log.lines, (std::vector<std::string>{"connected", "subscribed global", "global alice: \"line 2\"",
                                                     "global alice: \"line 3\""}));
    b.client.PublishMessage("elsewhere", Value("not subscribed"));
    Run(0.1);
    EXPECT_EQ(server->Stats().refused, 1u);
}

TEST_F(Chat, OnlineStatusReachesFollowersAndOneself) {
    User& a = Connect("alice");
    User& b = Connect("bob");
    // Bob's status is set before alice follows him, so the line she gets comes from the following
    // itself and not from a change.
    b.client.SetOnlineStatus(kStatusOnline);
    Run(0.1);
    a.client.AddFriends({"bob"});
    Run(0.1);
    EXPECT_EQ(a.log.lines.back(), "status bob 2") << "the current status of a user one starts to follow";
    EXPECT_EQ(b.log.lines.back(), "status bob 2") << "one's own status";
    b.client.Disconnect();
    Run(0.1);
    // A user who disconnects is reported to followers as status 0.
    EXPECT_EQ(a.log.lines.back(), "status bob 0");
}

TEST_F(Chat, OnlyAuthenticatedUsersTalk) {
    User& a = Connect("alice");
    auto raw = net.Connect("chat");
    net.Advance(0.01);
    // Sent ahead of any Connect, so it must be counted as unauthenticated and must not reach
    // alice. The names are spelled out because both relay and relay::chat have a wire namespace.
    raw->Send(relay::wire::EncodeMessage(chat::wire::ClientMessage(chat::wire::SendPrivate{"alice", Value("hi")})),
              Delivery::Reliable);
    // The verifier was not given the ticket "bad". The refusal closes the connection but does not
    // add to the unauthenticated count, which stays at 1.
    raw->Send(relay::wire::EncodeMessage(chat::wire::ClientMessage(chat::wire::Connect{"fireteam-chat", "1", "bad"})),
              Delivery::Reliable);
    Run(0.2);
    EXPECT_EQ(server->Stats().unauthenticated, 1u);
    EXPECT_EQ(a.log.lines, (std::vector<std::string>{"connected"}));
    EXPECT_EQ(server->PeerCount(), 1u) << "the bad ticket was dropped";
}
