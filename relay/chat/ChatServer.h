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
    size_t maxPeers = 4000;            // past it a connection is told "The chat is full."
    size_t maxSessionsPerAccount = 1;  // a login past it closes the account's oldest session
    size_t maxMessageBytes = 4096;
    double messagesPerSecond = 20;
    double messageBurst = 40;
    uint32_t maxDroppedMessages = 200;
    uint32_t maxMalformedMessages = 16;
    double authTimeoutSeconds = 10;
    size_t maxChannelsPerUser = 16;  // channels one session is subscribed to at once
    // Channels one user has opened (subscribed to first) that still exist, with or without subscribers; so
    // that no user can fill the server's channel table for others, it stays below maxChannels.
    size_t maxOpenedChannelsPerUser = 16;
    size_t maxChannels = 1000;                  // channels the service keeps, with their history
    double channelIdleSeconds = 300;            // a channel without subscribers goes away, with its history, after it
    size_t maxHistory = 100;                    // lines kept per channel
    size_t maxHistoryBytes = size_t{64} << 10;  // the same, as held in memory
    size_t maxStatusBytes = size_t{4} << 10;    // one user's status message, as held in memory
    size_t maxFriends = 200;                    // users one follows
    size_t maxNameBytes = 64;
    CodecLimits codec;
};

struct ChatStats {
    uint64_t messagesIn = 0, messagesOut = 0;
    uint64_t malformed = 0, oversized = 0, rateLimited = 0, unauthenticated = 0, refused = 0, peersDropped = 0;
    uint64_t sessionsReplaced = 0;  // sessions closed by a newer login of their account
    uint64_t linesNotKept = 0;      // lines delivered but too large for their channel's history
    DropCounts dropped;             // every dropped incoming message, by reason
};

class ChatServer {
public:
    ChatServer(ChatSettings settings, ServerTransport& transport, TicketVerifier& verifier, const Clock& clock);
    ~ChatServer();
    ChatServer(const ChatServer&) = delete;
    ChatServer& operator=(const ChatServer&) = delete;

    // Handles what arrived, finished logins and timeouts, lets idle channels go, and flushes.
    void Service();
    const ChatStats& Stats() const;
    size_t PeerCount() const;
    size_t ChannelCount() const;
    // What the channels' histories hold in memory, as the limits count it.
    size_t RetainedHistoryBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace relay::chat
