// One user against the chat's channel table and a channel's history, at the default limits.
#include <gtest/gtest.h>

#include "relay/wire/RetainedSize.h"
#include "tests/relay/ChatTestbed.h"

using namespace relay;
using namespace relay::chat;
using namespace relay::testing;

namespace {

using ChatBounds = ChatTestbed;

std::vector<std::string> Names(const std::string& prefix, size_t first, size_t count) {
    std::vector<std::string> names;
    for (size_t i = first; i < first + count; ++i) {
        names.push_back(fmt::format("{}-{}", prefix, i));
    }
    return names;
}

}  // namespace

TEST_F(ChatBounds, ChannelsOneUserOpensAndLeavesNeverFillTheTableForOthers) {
    const ChatSettings limits;
    User& mallory = Connect("mallory");
    mallory.client.Subscribe({"spam-0"});
    Run(0.1);
    mallory.client.PublishMessage("spam-0", Value("kept until the channel goes"));
    Run(0.1);
    // More channels than the table holds, a whole subscription list at a time, at the rate the service allows.
    const size_t rounds = limits.maxChannels / limits.maxChannelsPerUser + 8;
    for (size_t round = 0; round < rounds; ++round) {
        const auto names = Names("spam", round * limits.maxChannelsPerUser, limits.maxChannelsPerUser);
        mallory.client.Subscribe(names);
        mallory.client.Unsubscribe(names);
        Run(0.1);
    }
    EXPECT_EQ(server->ChannelCount(), limits.maxOpenedChannelsPerUser) << "hers, waiting out their idle time";
    EXPECT_GE(server->Stats().refused, (rounds - 1) * limits.maxChannelsPerUser);

    User& alice = Connect("alice");
    alice.client.Subscribe({"global", "spam-0"}, 10);
    Run(0.1);
    EXPECT_EQ(alice.log.With("subscribed"), (std::vector<std::string>{"subscribed global", "subscribed spam-0"}));
    EXPECT_EQ(alice.log.With("spam-0"), (std::vector<std::string>{"spam-0 mallory: \"kept until the channel goes\""}))
        << "a channel without subscribers keeps its history while it waits";
    alice.client.Unsubscribe({"spam-0"});

    Run(limits.channelIdleSeconds + 2, 0.5);
    EXPECT_EQ(server->ChannelCount(), 1u) << "only the channel with a subscriber stays";
    User& bob = Connect("bob");
    bob.client.Subscribe({"spam-0"}, 10);
    Run(0.1);
    EXPECT_EQ(bob.log.With("spam-0"), (std::vector<std::string>{})) << "its history went with it";
    mallory.client.Subscribe(Names("again", 0, 3));
    Run(0.1);
    EXPECT_EQ(mallory.log.With("subscribed again"),
              (std::vector<std::string>{"subscribed again-0", "subscribed again-1", "subscribed again-2"}))
        << "her share came back";
}

TEST_F(ChatBounds, AChannelsHistoryKeepsItsLinesAndItsMemoryBounds) {
    const ChatSettings limits;
    User& alice = Connect("alice");
    alice.client.Subscribe({"global"});
    Run(0.1);
    const size_t lines = limits.maxHistory + 20;
    for (size_t i = 0; i < lines; ++i) {
        alice.client.PublishMessage("global", Value(fmt::format("line {}", i)));
        Run(0.05);
    }
    User& bob = Connect("bob");
    bob.client.Subscribe({"global"}, 100000);
    Run(0.1);
    const auto history = bob.log.With("global");
    ASSERT_EQ(history.size(), limits.maxHistory);
    EXPECT_EQ(history.front(), "global alice: \"line 20\"");

    // About 600 bytes on the wire each, and 28 KiB in memory.
    const Value heavy(ValueArray(500));
    for (int i = 0; i < 10; ++i) {
        alice.client.PublishMessage("global", heavy);
        Run(0.05);
    }
    alice.client.PublishMessage("global", Value(ValueArray(2000)));
    Run(0.1);
    EXPECT_LE(server->RetainedHistoryBytes(), limits.maxHistoryBytes);
    EXPECT_EQ(server->Stats().linesNotKept, 1u) << "a line larger than a whole history";
    EXPECT_EQ(bob.log.With("global").size(), limits.maxHistory + 11) << "every line is delivered";

    User& carol = Connect("carol");
    carol.client.Subscribe({"global"}, 100000);
    Run(0.1);
    const size_t kept = carol.log.With("global").size();
    EXPECT_GE(kept, 1u);
    EXPECT_LT(kept * RetainedBytes(heavy), limits.maxHistoryBytes);
}

TEST_F(ChatBounds, AStatusMessageIsBoundedByWhatItHoldsInMemory) {
    User& alice = Connect("alice");
    User& bob = Connect("bob");
    bob.client.AddFriends({"alice"});
    Run(0.1);
    alice.client.SetOnlineStatus(kStatusOnline, Value(ValueArray(500)));
    Run(0.1);
    EXPECT_TRUE(bob.log.With("status alice").empty());
    EXPECT_EQ(server->Stats().refused, 1u);
    alice.client.SetOnlineStatus(kStatusOnline, Value("in the lobby"));
    Run(0.1);
    EXPECT_EQ(bob.log.With("status alice"), (std::vector<std::string>{"status alice 2"}));
}
