#pragma once
// The chat service's client. Like the relay client, it delivers every callback inside Service(), which the
// game calls once per frame.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "relay/chat/ChatProtocol.h"
#include "relay/client/ListenerList.h"
#include "relay/transport/Clock.h"
#include "relay/transport/Transport.h"

namespace relay::chat {

enum class ChatState : uint8_t { Disconnected, Connecting, Authenticating, Connected };

class ChatListener {
public:
    virtual ~ChatListener() = default;
    virtual void OnConnected() {}
    virtual void OnDisconnected() {}
    virtual void OnSubscribed(const std::string& channel) { (void)channel; }
    virtual void OnUnsubscribed(const std::string& channel) { (void)channel; }
    // History right after a subscription, then every new message, oldest first.
    virtual void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                               const std::vector<Value>& messages) {
        (void)channel, (void)senders, (void)messages;
    }
    // Delivered to the receiver and back to the sender; `target` is whom it was written to.
    virtual void OnPrivateMessage(const std::string& sender, const Value& message, const std::string& target) {
        (void)sender, (void)message, (void)target;
    }
    virtual void OnStatusUpdate(const std::string& userId, int32_t status, bool gotMessage, const Value& message) {
        (void)userId, (void)status, (void)gotMessage, (void)message;
    }
};

struct ChatClientSettings {
    std::string appId = "fireteam-chat";
    std::string appVersion = "1.0";
    CodecLimits codec;
};

class ChatClient {
public:
    ChatClient(ClientTransportFactory connect, ChatClientSettings settings = {});
    ~ChatClient();

    void AddListener(ChatListener& listener) { m_listeners.Add(listener); }
    void RemoveListener(ChatListener& listener) { m_listeners.Remove(listener); }

    bool Connect(const std::string& ticket);
    void Disconnect();
    void Service();

    ChatState State() const { return m_state; }
    bool IsConnected() const { return m_state == ChatState::Connected; }
    const std::string& UserId() const { return m_userId; }
    // Why the service refused the login or closed the connection ("The chat is full.", a newer login of the
    // same account, ...); Ok and empty when it did not say.
    ErrorCode LastErrorCode() const { return m_errorCode; }
    const std::string& LastErrorMessage() const { return m_errorMessage; }
    // Incoming messages this client could not decode, by reason.
    const DropCounts& DroppedByReason() const { return m_drops; }

    bool Subscribe(const std::vector<std::string>& channels, int32_t historyLength = 0);
    bool Unsubscribe(const std::vector<std::string>& channels);
    bool PublishMessage(const std::string& channel, const Value& message);
    bool SendPrivateMessage(const std::string& target, const Value& message);
    bool SetOnlineStatus(int32_t status, const std::optional<Value>& message = std::nullopt);
    bool AddFriends(const std::vector<std::string>& userIds);
    bool RemoveFriends(const std::vector<std::string>& userIds);

private:
    template <class Message>
    bool Send(Message message);
    void Deliver(wire::ServerMessage& message);

    ClientTransportFactory m_connect;
    ChatClientSettings m_settings;
    std::unique_ptr<ClientTransport> m_transport;
    ListenerList<ChatListener> m_listeners;
    ChatState m_state = ChatState::Disconnected;
    std::string m_ticket, m_userId;
    bool m_disconnectPending = false;
    ErrorCode m_errorCode = ErrorCode::Ok;
    std::string m_errorMessage;
    DropCounts m_drops;
};

}  // namespace relay::chat
