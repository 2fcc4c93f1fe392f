#pragma once
// The chat service: channels with history, private messages delivered to the receiver and back to the
// sender, and online status for the users one follows. Logins go through the relay's ticket verifier, so the
// user id is the account's display name. Single-threaded like the relay server.
#include <memory>

#include "relay/server/TicketVerifier.h"
#include "relay/transport/Clock.h"
#include "relay/transport/Transport.h"
#include "relay/wire/Codec.h"

namespace relay::chat {

struct ChatSettings {
    std::string appId = "fireteam-chat";
    size_t maxPeers = 4000;
    size_t maxMessageBytes = 4096;
    double messagesPerSecond = 20;
    double messageBurst = 40;
    uint32_t maxDroppedMessages = 200;
    uint32_t maxMalformedMessages = 16;
    double authTimeoutSeconds = 10;
    size_t maxChannelsPerUser = 16;
    size_t maxChannels = 1000;  // channels the service keeps, with their history
    size_t maxHistory = 100;    // kept per channel
    size_t maxFriends = 200;    // users one follows
    size_t maxNameBytes = 64;
    CodecLimits codec;
};

struct ChatStats {
    uint64_t messagesIn = 0, messagesOut = 0;
    uint64_t malformed = 0, oversized = 0, rateLimited = 0, unauthenticated = 0, refused = 0, peersDropped = 0;
};

class ChatServer {
public:
    ChatServer(ChatSettings settings, ServerTransport& transport, TicketVerifier& verifier, const Clock& clock);
    ~ChatServer();
    ChatServer(const ChatServer&) = delete;
    ChatServer& operator=(const ChatServer&) = delete;

    void Service();
    const ChatStats& Stats() const;
    size_t PeerCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace relay::chat
