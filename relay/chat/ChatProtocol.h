/*
 * Defines the data that chat client and server exchange. Each struct lists its members once in
 * Fields(), and that order is the order on the wire, so both ends must be built from the same
 * definitions. The two variants gather the messages of each direction; moving or removing an
 * alternative renumbers those behind it.
 */
#pragma once
// The chat service's messages, in the relay's codec; opcodes are indexes in the two variants.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "relay/wire/Protocol.h"

namespace relay::chat {

// Online status values as the game uses them.
inline constexpr int32_t kStatusOffline = 0;
inline constexpr int32_t kStatusOnline = 2;

namespace wire {

// One line of a channel, used both in the history of Subscribed and in ChannelMessage.
struct ChatLine {
    std::string sender;
    Value message;
    template <class V>
    void Fields(V& v) {
        v(sender), v(message);
    }
};

// ---- client to server ----
struct Connect {
    std::string appId, appVersion, ticket;
    template <class V>
    void Fields(V& v) {
        v(appId), v(appVersion), v(ticket);
    }
};
// The server answers with one Subscribed for each channel it accepts; a refused name gets no
// answer.
struct Subscribe {
    std::vector<std::string> channels;
    // Most recent lines wanted per channel. The server takes a negative value as 0.
    int32_t historyLength = 0;
    template <class V>
    void Fields(V& v) {
        v(channels), v(historyLength);
    }
};
struct Unsubscribe {
    std::vector<std::string> channels;
    template <class V>
    void Fields(V& v) {
        v(channels);
    }
};
// Carries no sender, as the server fills in the user of the connection. SendPrivate does the same.
struct Publish {
    std::string channel;
    Value message;
    template <class V>
    void Fields(V& v) {
        v(channel), v(message);
    }
};
struct SendPrivate {
    std::string target;
    Value message;
    template <class V>
    void Fields(V& v) {
        v(target), v(message);
    }
};
struct SetStatus {
    int32_t status = kStatusOnline;
    // Left empty, it keeps the earlier message; a value replaces it.
    std::optional<Value> message;
    template <class V>
    void Fields(V& v) {
        v(status), v(message);
    }
};
struct AddFriends {
    std::vector<std::string> userIds;
    template <class V>
    void Fields(V& v) {
        v(userIds);
    }
};
struct RemoveFriends {
    std::vector<std::string> userIds;
    template <class V>
    void Fields(V& v) {
        v(userIds);
    }
};
using ClientMessage =
    std::variant<Connect, Subscribe, Unsubscribe, Publish, SendPrivate, SetStatus, AddFriends, RemoveFriends>;

// ---- server to client ----
struct ConnectResult {
    ErrorCode code = ErrorCode::Ok;
    // The userId is filled in only on success, and the message only on a refusal.
    std::string message, userId;
    template <class V>
    void Fields(V& v) {
        v(code), v(message), v(userId);
    }
};
struct Subscribed {
    std::string channel;
    std::vector<ChatLine> history;  // oldest first
    template <class V>
    void Fields(V& v) {
        v(channel), v(history);
    }
};
struct Unsubscribed {
    std::string channel;
    template <class V>
    void Fields(V& v) {
        v(channel);
    }
};
struct ChannelMessage {
    std::string channel;
    ChatLine line;
    template <class V>
    void Fields(V& v) {
        v(channel), v(line);
    }
};
struct PrivateMessage {
    // The sender gets a copy too, and the target tells it which conversation the copy belongs to.
    std::string sender, target;
    Value message;
    template <class V>
    void Fields(V& v) {
        v(sender), v(target), v(message);
    }
};
struct StatusUpdate {
    std::string userId;
    int32_t status = kStatusOffline;
    // False means that this update changed only the status, even though message may still carry
    // the earlier text.
    bool gotMessage = false;
    Value message;
    template <class V>
    void Fields(V& v) {
        v(userId), v(status), v(gotMessage), v(message);
    }
};
using ServerMessage = std::variant<ConnectResult, Subscribed, Unsubscribed, ChannelMessage, PrivateMessage,
                                   StatusUpdate, relay::wire::Disconnecting>;

}  // namespace wire
}  // namespace relay::chat
