// Every message a side drops is counted by why: on the server per peer (and named on the peer's log line) and in
// each client library.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "relay/chat/ChatClient.h"
#include "relay/chat/ChatProtocol.h"
#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

namespace {

// The default logger's messages while it lives, at info level.
class CapturedLog {
public:
    // The previous default logger is held for the destructor to put back. The ring keeps the last
    // 256 messages, so a line looked for must not be followed by that many others.
    CapturedLog() : m_previous(spdlog::default_logger()) {
        m_sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
        auto logger = std::make_shared<spdlog::logger>("captured", m_sink);
        logger->set_level(spdlog::level::info);
        spdlog::set_default_logger(logger);
    }
    ~CapturedLog() { spdlog::set_default_logger(m_previous); }
    // The whole payload must equal `line`: a longer message that merely contains it does not
    // count. The payload carries no timestamp or level, as no formatter has run on it, and it is
    // read by its size because it need not end in a null.
    bool Has(const std::string& line) const {
        for (const auto& message : m_sink->last_raw()) {
            if (std::string_view(message.payload.data(), message.payload.size()) == line) {
                return true;
            }
        }
        return false;
    }

private:
    std::shared_ptr<spdlog::logger> m_previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_sink;
};

// Raw bytes to send, and the one reason under which the receiver must count them.
struct Garbage {
    std::vector<uint8_t> bytes;
    DropReason reason;
};

// One of each fault a decoder names, for the messages of `Variant`.
template <class Variant>
std::vector<Garbage> DecoderFaults() {
    // The opcode is the alternative's position in the variant, so it is taken from a built message
    // and follows any reordering. The relay's and the chat's variants may place this message
    // differently, which is why each gets its own list.
    const Variant bye = wire::Disconnecting{ErrorCode::Ok, "x"};
    const uint8_t opcode = static_cast<uint8_t>(bye.index());
    return {
        {{opcode, 0}, DropReason::TooShort},  // the text's length missing
        {{0xFF}, DropReason::UnknownKind},
        {{opcode, 0, 5, 'x'}, DropReason::BadLength},            // a text longer than what follows
        {{opcode, 0, 0x81, 0x80, 0x01}, DropReason::OverLimit},  // a text past the text limit
        {{opcode, 200, 0}, DropReason::BadValue},                // an error code past the last
    };
}

}  // namespace

TEST(DropReasons, TheServerCountsEachAndNamesThemOnThePeersLogLine) {
    Testbed bed;
    CapturedLog log;
    RawPeer mallory(bed);
    mallory.JoinAs("mallory", "no such room");
    // Each reason appears once, as the checks below expect a count of exactly 1 for it. The last
    // entry is a well-formed Authenticate: it is dropped for coming after the sign-in that JoinAs
    // has already done, not for its bytes.
    std::vector<Garbage> garbage = {
        {{}, DropReason::TooShort},
        {{0xFF}, DropReason::UnknownKind},
        {{static_cast<uint8_t>(wire::ClientMessage(wire::ChangeNickname{}).index()), 5, 'x'}, DropReason::BadLength},
        {std::vector<uint8_t>(ServerSettings{}.maxMessageBytes + 1, 0), DropReason::OverLimit},
        {{static_cast<uint8_t>(wire::ClientMessage(wire::SetVoiceState{}).index()), 2, 0}, DropReason::BadValue},
        {wire::EncodeMessage(wire::ClientMessage(wire::Authenticate{"fireteam", "1.0", "again", "", {}})),
         DropReason::Forbidden},
    };
    for (const Garbage& g : garbage) {
        mallory.SendBytes(g.bytes);
    }
    mallory.Run(0.1);
    for (const Garbage& g : garbage) {
        EXPECT_EQ(bed.server->Stats().dropped[g.reason], 1u) << ToString(g.reason);
    }
    // The total rules out a message counted a second time under some other reason.
    EXPECT_EQ(bed.server->Stats().dropped.Total(), garbage.size());
    EXPECT_EQ(bed.server->PeerCount(), 1u) << "fewer faults than the peer may make";

    // The line is looked for only after the peer has closed and the server has run on, since it
    // reports the disconnect. Its counts repeat the list above, so a fault added there must be
    // added to the text too.
    mallory.Close();
    mallory.Run(0.1);
    EXPECT_TRUE(
        log.Has("relay: 'mallory' disconnected; dropped messages: too short 1, unknown kind 1, bad length 1, "
                "over a limit 1, bad value 1, forbidden 1"));
}

TEST(DropReasons, TheClientLibrariesCountWhatTheyDrop) {
    InProcessNetwork net;
    auto relayEnd = net.Listen("relay");
    auto chatEnd = net.Listen("chat");
    RelayClient relayClient(net.Factory("relay"), net.GetClock());
    chat::ChatClient chatClient(net.Factory("chat"));
    ASSERT_TRUE(relayClient.Connect("ticket"));
    ASSERT_TRUE(chatClient.Connect("ticket"));
    net.Advance(0.01);
    // Drops whatever comes before the first Connected event and leaves later events queued. It
    // returns 0 when no client has connected, which the assertions below treat as failure.
    auto peerOf = [](ServerTransport& end) {
        TransportEvent e;
        while (end.Poll(e)) {
            if (e.kind == TransportEvent::Kind::Connected) {
                return e.peer;
            }
        }
        return PeerId{0};
    };
    const PeerId relayPeer = peerOf(*relayEnd);
    const PeerId chatPeer = peerOf(*chatEnd);
    ASSERT_NE(relayPeer, 0u);
    ASSERT_NE(chatPeer, 0u);

    const auto toRelay = DecoderFaults<wire::ServerMessage>();
    const auto toChat = DecoderFaults<chat::wire::ServerMessage>();
    // One pass each: a fault ends the rest of its packet.
    for (const Garbage& g : toRelay) {
        relayEnd->Send(relayPeer, g.bytes, Delivery::Reliable);
        relayEnd->Flush();
    }
    for (const Garbage& g : toChat) {
        chatEnd->Send(chatPeer, g.bytes, Delivery::Reliable);
        chatEnd->Flush();
    }
    net.Advance(0.01);
    // One Service call for each client has to take in all five packets.
    relayClient.Service();
    chatClient.Service();
    for (const Garbage& g : toRelay) {
        EXPECT_EQ(relayClient.DroppedByReason()[g.reason], 1u) << "relay " << ToString(g.reason);
    }
    for (const Garbage& g : toChat) {
        EXPECT_EQ(chatClient.DroppedByReason()[g.reason], 1u) << "chat " << ToString(g.reason);
    }
    EXPECT_EQ(relayClient.DroppedMessages(), toRelay.size());
    EXPECT_EQ(chatClient.DroppedByReason().Total(), toChat.size());
    // The test plays the server and never answers the sign-in, so the client can get no further
    // than this state.
    EXPECT_EQ(relayClient.State(), ClientState::Authenticating) << "garbage alone does not end the connection";
}
