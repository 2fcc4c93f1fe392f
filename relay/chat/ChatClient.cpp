/*
 * Connects to the chat service, logs in with a ticket and turns the server's messages into
 * listener calls. Connect() only opens the transport; Service() then sends the login when the
 * transport reports its connection, and the state becomes Connected once the server accepts it.
 * Requests go through Send(), which refuses them before that point. Disconnect() may be called
 * from a listener, so Service() checks the transport again after each delivery and reports the
 * disconnect once its event loop is over.
 */
#include "relay/chat/ChatClient.h"

namespace relay::chat {

ChatClient::ChatClient(ClientTransportFactory connect, ChatClientSettings settings)
    : m_connect(std::move(connect)), m_settings(std::move(settings)) {}

ChatClient::~ChatClient() = default;

// True means the message was handed to the transport, not that the server accepted it. A refused
// message is not queued for later. The login itself bypasses this method, as it goes out before
// the state is Connected.
template <class Message>
bool ChatClient::Send(Message message) {
    if (!m_transport || m_state != ChatState::Connected) {
        return false;
    }
    m_transport->Send(relay::wire::EncodeMessage(wire::ClientMessage(std::move(message))), Delivery::Reliable);
    return true;
}

// Returns false while a connection exists or is being made, and when no transport could be
// created; in the latter case the state and the last error stay as they were.
bool ChatClient::Connect(const std::string& ticket) {
    if (m_state != ChatState::Disconnected) {
        return false;
    }
    m_transport = m_connect(0);
    if (!m_transport) {
        return false;
    }
    // Kept because the ticket is needed only later, when Service() sees the transport connected.
    m_ticket = ticket;
    m_state = ChatState::Connecting;
    // A disconnect that Service() has not yet reported is dropped here, so OnDisconnected is not
    // called for the old connection during the new one.
    m_disconnectPending = false;
    m_errorCode = ErrorCode::Ok;
    m_errorMessage.clear();
    return true;
}

// Closes at once but tells the listeners only from Service(). A second call does nothing, so one
// connection yields one notice.
void ChatClient::Disconnect() {
    if (m_state == ChatState::Disconnected) {
        return;
    }
    if (m_transport) {
        m_transport->Disconnect();
        // Must come before the reset, which destroys the transport along with whatever it still
        // holds.
        m_transport->Flush();
    }
    m_transport.reset();
    m_state = ChatState::Disconnected;
    m_disconnectPending = true;
}

void ChatClient::Service() {
    TransportEvent event;
    // The pointer is tested on each turn because a listener may have disconnected during the last
    // event.
    while (m_transport && m_transport->Poll(event)) {
        switch (event.kind) {
            case TransportEvent::Kind::Connected:
                // The state moves on before the login is answered; Authenticating still makes
                // Send() refuse requests.
                m_state = ChatState::Authenticating;
                m_transport->Send(relay::wire::EncodeMessage(wire::ClientMessage(
                                      wire::Connect{m_settings.appId, m_settings.appVersion, m_ticket})),
                                  Delivery::Reliable);
                break;
            case TransportEvent::Kind::Disconnected:
                m_transport.reset();
                m_state = ChatState::Disconnected;
                m_disconnectPending = true;
                break;
            case TransportEvent::Kind::Received: {
                // The service sends what one pass has for a user in one packet.
                DropReason why = DropReason::BadValue;
                const ClientTransport* from = m_transport.get();
                if (!relay::wire::DecodeMessages<wire::ServerMessage>(
                        event.data, m_settings.codec,
                        [&](wire::ServerMessage&& message) {
                            Deliver(message);
                            // Tells the decoder to stop once a listener has closed the connection,
                            // so that the rest of the packet is not delivered after it.
                            return m_transport.get() == from;
                        },
                        &why)) {
                    m_drops.Add(why);
                }
                break;
            }
        }
    }
    if (m_disconnectPending) {
        // Cleared before the listeners run, so a flag set by a call from inside OnDisconnected is
        // kept for the next pass.
        m_disconnectPending = false;
        m_listeners.ForEach([](ChatListener& l) { l.OnDisconnected(); });
    }
    if (m_transport) {
        // Last, so that what the listeners sent during this pass leaves with it.
        m_transport->Flush();
    }
}

// Maps each message type to its listener call. The types are told apart at compile time, and the
// work is done on the caller's message without copying it as a whole.
void ChatClient::Deliver(wire::ServerMessage& message) {
    std::visit(
        [this](auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, wire::ConnectResult>) {
                if (m.code != ErrorCode::Ok) {
                    m_errorCode = m.code;
                    m_errorMessage = m.message;
                    return;  // the disconnect that follows is reported
                }
                // Set before OnConnected, so that a listener can subscribe from inside that call.
                m_state = ChatState::Connected;
                // The name comes from the server's answer, not from anything the client claimed.
                m_userId = m.userId;
                m_listeners.ForEach([](ChatListener& l) { l.OnConnected(); });
            } else if constexpr (std::is_same_v<T, wire::Subscribed>) {
                m_listeners.ForEach([&](ChatListener& l) { l.OnSubscribed(m.channel); });
                // An empty history produces no OnGetMessages call, only the OnSubscribed before
                // it.
                if (m.history.empty()) {
                    return;
                }
                // Two parallel lists: senders[i] wrote messages[i]. The whole history arrives in
                // one call.
                std::vector<std::string> senders;
                std::vector<Value> messages;
                for (wire::ChatLine& line : m.history) {
                    senders.push_back(line.sender);
                    messages.push_back(line.message);
                }
                m_listeners.ForEach([&](ChatListener& l) { l.OnGetMessages(m.channel, senders, messages); });
            } else if constexpr (std::is_same_v<T, wire::Unsubscribed>) {
                m_listeners.ForEach([&](ChatListener& l) { l.OnUnsubscribed(m.channel); });
            } else if constexpr (std::is_same_v<T, wire::ChannelMessage>) {
                const std::vector<std::string> senders{m.line.sender};
                const std::vector<Value> messages{m.line.message};
                m_listeners.ForEach([&](ChatListener& l) { l.OnGetMessages(m.channel, senders, messages); });
            } else if constexpr (std::is_same_v<T, wire::PrivateMessage>) {
                m_listeners.ForEach([&](ChatListener& l) { l.OnPrivateMessage(m.sender, m.message, m.target); });
            } else if constexpr (std::is_same_v<T, wire::StatusUpdate>) {
                m_listeners.ForEach(
                    [&](ChatListener& l) { l.OnStatusUpdate(m.userId, m.status, m.gotMessage, m.message); });
            } else if constexpr (std::is_same_v<T, relay::wire::Disconnecting>) {
                // A refused login's own reason says more than the disconnect after it.
                if (m_errorCode == ErrorCode::Ok) {
                    m_errorCode = m.code;
                    m_errorMessage = m.message;
                }
            }
        },
        message);
}

// Subscriptions are not remembered here, so after a new connection the game has to ask for its
// channels again.
bool ChatClient::Subscribe(const std::vector<std::string>& channels, int32_t historyLength) {
    return Send(wire::Subscribe{channels, historyLength});
}
bool ChatClient::Unsubscribe(const std::vector<std::string>& channels) {
    return Send(wire::Unsubscribe{channels});
}
bool ChatClient::PublishMessage(const std::string& channel, const Value& message) {
    return Send(wire::Publish{channel, message});
}
bool ChatClient::SendPrivateMessage(const std::string& target, const Value& message) {
    return Send(wire::SendPrivate{target, message});
}
// Without a message the server keeps the one it has and changes only the status.
bool ChatClient::SetOnlineStatus(int32_t status, const std::optional<Value>& message) {
    return Send(wire::SetStatus{status, message});
}
bool ChatClient::AddFriends(const std::vector<std::string>& userIds) {
    return Send(wire::AddFriends{userIds});
}
bool ChatClient::RemoveFriends(const std::vector<std::string>& userIds) {
    return Send(wire::RemoveFriends{userIds});
}

}  // namespace relay::chat
