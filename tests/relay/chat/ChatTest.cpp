#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include <fmt/format.h>

#include "relay/chat/ChatClient.h"
#include "relay/chat/ChatServer.h"
#include "relay/transport/InProcessNetwork.h"

using namespace relay;
using namespace relay::chat;

namespace {

struct ChatLog : ChatListener {
    std::vector<std::string> lines;
    void OnConnected() override { lines.push_back("connected"); }
    void OnDisconnected() override { lines.push_back("disconnected"); }
    void OnSubscribed(const std::string& channel) override { lines.push_back("subscribed " + channel); }
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<Value>& messages) override {
        for (size_t i = 0; i < senders.size(); ++i) {
            lines.push_back(fmt::format("{} {}: {}", channel, senders[i], ToDebugString(messages[i])));
        }
    }
    void OnPrivateMessage(const std::string& sender, const Value& message, const std::string& target) override {
        lines.push_back(fmt::format("private {}->{}: {}", sender, target, ToDebugString(message)));
    }
    void OnStatusUpdate(const std::string& user, int32_t status, bool, const Value&) override {
        lines.push_back(fmt::format("status {} {}", user, status));
    }
};

class Chat : public ::testing::Test {
protected:
    Chat() {
        spdlog::set_level(spdlog::level::warn);
        transport = net.Listen("chat");
        server = std::make_unique<ChatServer>(ChatSettings{}, *transport, verifier, net.GetClock());
    }
    struct User {
        User(InProcessNetwork& net) : client(net.Factory("chat", {0.01, 0, 0})) { client.AddListener(log); }
        ChatClient client;
        ChatLog log;
    };
    User& Connect(const std::string& name) {
        verifier.SetDisplayName("ticket-" + name, name);
        users.push_back(std::make_unique<User>(net));
        users.back()->client.Connect("ticket-" + name);
        Run(0.1);
        return *users.back();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.01) {
            server->Service();
            for (auto& u : users) {
                u->client.Service();
            }
            net.Advance(0.01);
        }
    }

    InProcessNetwork net;
    TableTicketVerifier verifier;
    std::unique_ptr<ServerTransport> transport;
    std::unique_ptr<ChatServer> server;
    std::vector<std::unique_ptr<User>> users;
};

}  // namespace

TEST_F(Chat, PrivateMessagesReachTheReceiverAndComeBackToTheSender) {
    User& a = Connect("alice");
    User& b = Connect("bob");
    User& c = Connect("carol");
    EXPECT_EQ(a.client.UserId(), "alice");
    a.client.SendPrivateMessage("bob", Value("Invite-alice"));
    Run(0.1);
    EXPECT_EQ(a.log.lines.back(), "private alice->bob: \"Invite-alice\"");
    EXPECT_EQ(b.log.lines.back(), "private alice->bob: \"Invite-alice\"");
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
    b.client.SetOnlineStatus(kStatusOnline);
    Run(0.1);
    a.client.AddFriends({"bob"});
    Run(0.1);
    EXPECT_EQ(a.log.lines.back(), "status bob 2") << "the current status of a user one starts to follow";
    EXPECT_EQ(b.log.lines.back(), "status bob 2") << "one's own status";
    b.client.Disconnect();
    Run(0.1);
    EXPECT_EQ(a.log.lines.back(), "status bob 0");
}

TEST_F(Chat, OnlyAuthenticatedUsersTalk) {
    User& a = Connect("alice");
    auto raw = net.Connect("chat");
    net.Advance(0.01);
    raw->Send(relay::wire::EncodeMessage(chat::wire::ClientMessage(chat::wire::SendPrivate{"alice", Value("hi")})),
              Delivery::Reliable);
    raw->Send(relay::wire::EncodeMessage(chat::wire::ClientMessage(chat::wire::Connect{"fireteam-chat", "1", "bad"})),
              Delivery::Reliable);
    Run(0.2);
    EXPECT_EQ(server->Stats().unauthenticated, 1u);
    EXPECT_EQ(a.log.lines, (std::vector<std::string>{"connected"}));
    EXPECT_EQ(server->PeerCount(), 1u) << "the bad ticket was dropped";
}
