#include <gtest/gtest.h>

#include "relay/wire/Protocol.h"

using namespace relay;
using namespace relay::wire;

namespace {

RoomJoined SampleJoin() {
    RoomJoined j;
    j.created = true;
    j.name = "Room 42";
    j.actor = 2;
    j.createdAt = 1234.5;
    j.maxPlayers = 10;
    j.props = {{"GameMode", "TDM"}, {"RoomPassworld", "*"}};
    j.lobbyKeys = {"GameMode", "RoomPassworld"};
    j.expectedUsers = {"alice"};
    j.master = 1;
    j.players = {PlayerRecord{1, "bob", "bob", {{"Team", "Delta"}}, true, false}, PlayerRecord{2, "eve", "eve", {}}};
    j.viewIdBlockStart = 2000;
    j.viewIdBlockSize = 1000;
    return j;
}

}  // namespace

TEST(Protocol, MessagesRoundTripInBothDirections) {
    const ServerMessage join = SampleJoin();
    std::optional<ServerMessage> back = DecodeMessage<ServerMessage>(EncodeMessage(join));
    ASSERT_TRUE(back);
    const auto& j = std::get<RoomJoined>(*back);
    EXPECT_EQ(j.name, "Room 42");
    ASSERT_EQ(j.players.size(), 2u);
    EXPECT_EQ(j.players[0].props.at("Team"), Value("Delta"));
    EXPECT_TRUE(j.players[0].voiceTransmit);
    EXPECT_EQ(j.viewIdBlockStart, 2000);

    const ClientMessage raise =
        RaiseEvent{103, Table{{"mt", int32_t{1}}}, EventReceivers::Targets, {3, 4}, EventCaching::AddToRoomCache};
    std::optional<ClientMessage> r = DecodeMessage<ClientMessage>(EncodeMessage(raise));
    ASSERT_TRUE(r);
    const auto& e = std::get<RaiseEvent>(*r);
    EXPECT_EQ(e.code, 103);
    EXPECT_EQ(e.targets, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(e.caching, EventCaching::AddToRoomCache);

    const ClientMessage props = SetProperties{0, {{"Team1Score", int32_t{5}}}, Table{{"Team1Score", int32_t{4}}}};
    std::optional<ClientMessage> p = DecodeMessage<ClientMessage>(EncodeMessage(props));
    ASSERT_TRUE(p);
    ASSERT_TRUE(std::get<SetProperties>(*p).expected);
    EXPECT_EQ(std::get<SetProperties>(*p).expected->at("Team1Score"), Value(int32_t{4}));
}

TEST(Protocol, FaultyMessagesAreRefused) {
    std::vector<uint8_t> good = EncodeMessage(ServerMessage(SampleJoin()));
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(DecodeMessage<ServerMessage>(std::span(good.data(), n))) << "prefix of " << n << " bytes";
    }
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    EXPECT_FALSE(DecodeMessage<ServerMessage>(trailing));

    std::vector<uint8_t> unknownOpcode = {static_cast<uint8_t>(std::variant_size_v<ClientMessage>)};
    EXPECT_FALSE(DecodeMessage<ClientMessage>(unknownOpcode));

    // An enumeration past its last value.
    std::vector<uint8_t> call = EncodeMessage(ClientMessage(RemoteCall{5, "Die", {}, RpcTarget::Others, 0}));
    call[call.size() - 5] = 0x40;
    EXPECT_FALSE(DecodeMessage<ClientMessage>(call));
}

TEST(Protocol, ARefusedMessageSaysWhy) {
    auto encode = [](const ClientMessage& m) { return EncodeMessage(m); };
    auto withTag = [](std::vector<uint8_t> prefix, std::vector<uint8_t> value) {
        prefix.insert(prefix.end(), value.begin(), value.end());
        return prefix;
    };
    // A RaiseEvent up to its content: opcode, code 1; the content and the rest follow.
    const std::vector<uint8_t> event = {static_cast<uint8_t>(ClientMessage(RaiseEvent{}).index()), 1};
    const uint8_t stringTag = static_cast<uint8_t>(ValueType::String);
    const uint8_t arrayTag = static_cast<uint8_t>(ValueType::ValueArray);
    const uint8_t tableTag = static_cast<uint8_t>(ValueType::Table);
    std::vector<uint8_t> trailing = encode(Ping{1.5});
    trailing.push_back(0);
    std::vector<uint8_t> badFlag = encode(SetVoiceState{true, false});
    badFlag[1] = 2;
    std::vector<uint8_t> badTarget = encode(RemoteCall{5, "Die", {}, RpcTarget::Others, 0});
    badTarget[badTarget.size() - 5] = 0x40;
    std::vector<uint8_t> deep = event;
    for (int i = 0; i < 20; ++i) {
        deep.insert(deep.end(), {arrayTag, 1});
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        DropReason reason;
    };
    const Case cases[] = {
        {"nothing at all", {}, DropReason::TooShort},
        {"a number cut off", {static_cast<uint8_t>(ClientMessage(Ping{}).index()), 1, 2}, DropReason::TooShort},
        {"an unknown message", {static_cast<uint8_t>(std::variant_size_v<ClientMessage>)}, DropReason::UnknownKind},
        {"an unknown value", withTag(event, {0x7F}), DropReason::UnknownKind},
        {"bytes after the end", trailing, DropReason::BadLength},
        {"a text longer than the rest", withTag(event, {stringTag, 10, 'a'}), DropReason::BadLength},
        {"a count longer than the rest", withTag(event, {arrayTag, 100, 0}), DropReason::BadLength},
        {"a length of eleven bytes",
         withTag(event, {stringTag, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
         DropReason::BadLength},
        {"a text past the text limit", withTag(event, {stringTag, 0x81, 0x80, 0x01}), DropReason::OverLimit},
        {"an array past the count limit", withTag(event, {arrayTag, 0x81, 0x40}), DropReason::OverLimit},
        {"nested past the depth limit", deep, DropReason::OverLimit},
        {"a flag that is neither", badFlag, DropReason::BadValue},
        {"an enumeration past its last value", badTarget, DropReason::BadValue},
        {"a repeated table key", withTag(event, {tableTag, 2, 1, 'k', 0, 1, 'k', 0}), DropReason::BadValue},
    };
    for (const Case& c : cases) {
        DropReason why = DropReason::RateLimited;
        EXPECT_FALSE(DecodeMessage<ClientMessage>(c.bytes, {}, &why)) << c.what;
        EXPECT_EQ(ToString(why), ToString(c.reason)) << c.what;
    }
}
