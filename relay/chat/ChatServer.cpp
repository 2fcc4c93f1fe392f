/*
 * Runs the chat service for its connected peers: logins, channels with a short history, private
 * messages, and status updates to followers. Service() takes in the transport's events, then
 * finishes ticket checks, drops late logins, closes idle channels and flushes. A peer is held from
 * its connection on, but enters the user table only after its ticket was verified. Several tables
 * mirror each other, such as a peer's channels and a channel's subscribers, and Forget() undoes
 * them together. Handling a message can drop its peer, so references to that peer end there.
 */
#include "relay/chat/ChatServer.h"

#include <spdlog/spdlog.h>

#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "relay/chat/ChatProtocol.h"
#include "relay/server/AccountSessions.h"
#include "relay/server/RateLimiter.h"
#include "relay/server/VerificationQueue.h"
#include "relay/wire/RetainedSize.h"

namespace relay::chat {

namespace {

// One connection, not one user: an account may have several. It starts with neither flag set, is
// verifying while its ticket is checked, and is ready once logged in.
struct ChatPeer {
    PeerId id = 0;
    // Tells this connection from a later one with the same id, so that a late ticket result cannot
    // log in the wrong peer.
    uint64_t nonce = 0;
    bool verifying = false, ready = false;
    double connectedAt = 0;
    std::string userId;
    RateLimiter rate{0, 0, 0};
    // Counted over the whole connection and not reset: dropped for messages over the rate, faults
    // for malformed or forbidden ones.
    uint32_t dropped = 0, faults = 0;
    DropCounts drops;  // logged when the peer goes
    // The other halves are Channel::subscribers and followers; each pair has to be changed
    // together.
    std::set<std::string> channels, friends;
    // Stays offline after the login until the client sets a status, so followers hear nothing of
    // the login itself.
    int32_t status = kStatusOffline;
    Value statusMessage;
};

struct KeptLine {
    wire::ChatLine line;
    // Measured once when the line is stored, so that exactly the same amount is taken off when it
    // goes.
    size_t bytes = 0;  // what the line holds in memory
};

struct Channel {
    std::set<PeerId> subscribers;
    std::deque<KeptLine> history;
    size_t historyBytes = 0;
    std::string opener;    // the user who opened it, charged for it until it goes
    // Also part of the channel's key in idleChannels, so it must not change while the channel
    // waits there.
    double idleSince = 0;  // when its last subscriber left
};

template <class Message>
std::vector<uint8_t> Encode(Message message) {
    return relay::wire::EncodeMessage(wire::ServerMessage(std::move(message)));
}

}  // namespace

// Holds all state of the service. Transport, verifier and clock are held by reference and have to
// outlive it.
struct ChatServer::Impl {
    Impl(ChatSettings s, ServerTransport& t, TicketVerifier& v, const Clock& c)
        : settings(std::move(s)), transport(t), verifier(v), clock(c) {}

    ChatSettings settings;
    ServerTransport& transport;
    TicketVerifier& verifier;
    const Clock& clock;
    ChatStats stats;
    std::unordered_map<PeerId, ChatPeer> peers;
    // Logged-in peers only, one entry per session. An entry must go before its peer does, because
    // Online() looks the peer up without a test.
    std::unordered_multimap<std::string, PeerId> users;
    std::map<std::string, std::set<PeerId>> followers;  // user id -> peers that follow it
    std::map<std::string, Channel> channels;
    std::unordered_map<std::string, size_t> openedBy;       // user id -> channels it opened that still exist
    // Sorted by time, so the channel that has waited longest is at the front.
    std::set<std::pair<double, std::string>> idleChannels;  // without subscribers, by when the last one left
    VerificationQueue verifications;
    uint64_t nextNonce = 1;

    void Send(PeerId peer, const std::vector<uint8_t>& bytes) {
        ++stats.messagesOut;
        transport.Send(peer, bytes, Delivery::Reliable);
    }
    // Calls fn for each session of the user, or not at all when there is none. The function must
    // not change users, which is being walked.
    template <class Fn>
    void ForUser(const std::string& userId, Fn&& fn) {
        auto range = users.equal_range(userId);
        for (auto it = range.first; it != range.second; ++it) {
            fn(it->second);
        }
    }
    // Gives one session of the user, or null when nobody is logged in under that name. The pointer
    // holds until that peer is forgotten.
    const ChatPeer* Online(const std::string& userId) {
        auto it = users.find(userId);
        return it == users.end() ? nullptr : &peers.at(it->second);
    }

    // Counts in the service's totals and for the peer itself, whose own summary is logged when it
    // goes.
    void Count(ChatPeer& peer, DropReason reason) {
        stats.dropped.Add(reason);
        peer.drops.Add(reason);
    }
    // Sends the reason, disconnects and forgets the peer. The reference passed in is dead
    // afterwards, so callers must not touch the peer again. Only a drop marked as a fault enters
    // peersDropped.
    void Drop(ChatPeer& peer, ErrorCode code, std::string message, bool fault) {
        if (fault) {
            ++stats.peersDropped;
        }
        // Copied first, since Forget() destroys the peer that holds it.
        const PeerId id = peer.id;
        Send(id, Encode(relay::wire::Disconnecting{code, std::move(message)}));
        transport.Disconnect(id);
        Forget(id);
    }
    void Fault(ChatPeer& peer) {
        // The limit itself is still tolerated: with a limit of 3, the fourth fault drops the peer.
        if (++peer.faults > settings.maxMalformedMessages) {
            Drop(peer, ErrorCode::InvalidRequest, "Too many invalid messages.", true);
        }
    }

    void Forget(PeerId id) {
        auto it = peers.find(id);
        // Normal after Drop(), when the transport's own disconnect event comes in later for a peer
        // already gone.
        if (it == peers.end()) {
            return;
        }
        ChatPeer& peer = it->second;
        for (const std::string& name : peer.channels) {
            LeaveChannel(name, id);
        }
        // Done before the offline notice below, so that a peer that follows its own user is not
        // sent one as it leaves.
        for (const std::string& user : peer.friends) {
            Unfollow(user, id);
        }
        const std::string drops = peer.drops.Summary();
        if (peer.ready) {
            // Several sessions may share the name, and equal keys stand side by side, so the walk
            // looks for the entry of this connection and removes just that one.
            for (auto u = users.equal_range(peer.userId).first; u != users.end() && u->first == peer.userId; ++u) {
                if (u->second == id) {
                    users.erase(u);
                    break;
                }
            }
            // A peer that sent what had to be dropped is worth a look at the warning level.
            spdlog::log(drops.empty() ? spdlog::level::info : spdlog::level::warn, "chat: '{}' disconnected{}{}",
                        peer.userId, drops.empty() ? "" : "; dropped messages: ", drops);
            // Asked after the entry is gone: followers hear of it only when the user's last
            // session has left.
            if (!Online(peer.userId)) {
                Announce(peer.userId, kStatusOffline, {}, false);
            }
        } else if (!drops.empty()) {
            spdlog::warn("chat: peer {} disconnected before its login; dropped messages: {}", id, drops);
        }
        // Last, because peer and the names read from it live in this entry.
        peers.erase(it);
    }

    void Unfollow(const std::string& user, PeerId follower) {
        auto it = followers.find(user);
        if (it == followers.end()) {
            return;
        }
        it->second.erase(follower);
        // Empty sets are removed, so the map holds only names that somebody follows.
        if (it->second.empty()) {
            followers.erase(it);
        }
    }

    // Tells the user's followers (and the user itself) its status.
    void Announce(const std::string& userId, int32_t status, const Value& message, bool gotMessage) {
        // Encoded once and sent to each receiver as the same bytes.
        const std::vector<uint8_t> bytes = Encode(wire::StatusUpdate{userId, status, gotMessage, message});
        auto it = followers.find(userId);
        const std::set<PeerId> none;
        const std::set<PeerId>& following = it == followers.end() ? none : it->second;
        for (PeerId follower : following) {
            Send(follower, bytes);
        }
        ForUser(userId, [&](PeerId own) {
            // A session that follows its own user was already served by the loop above.
            if (!following.count(own)) {
                Send(own, bytes);
            }
        });
    }

    // ---- channels ----

    // The channel `name` for a new subscriber of `userId`, opened when it does not exist; null when the table
    // or the user's share of it is full.
    Channel* OpenChannel(const std::string& name, const std::string& userId) {
        auto it = channels.find(name);
        if (it != channels.end()) {
            // A returning subscriber ends the wait, and the channel still has its history. The
            // caller must add the subscriber straight away, since a channel that is neither
            // subscribed nor listed as idle would not be closed.
            if (it->second.subscribers.empty()) {
                idleChannels.erase({it->second.idleSince, name});
            }
            return &it->second;
        }
        // The lookup creates an entry with 0 for a new user, which is why the refusal below
        // removes it again.
        size_t& opened = openedBy[userId];
        // Only opening counts against the user. With a limit of 2 and two channels open, a third
        // new name is refused, while joining an existing channel still works.
        if (channels.size() >= settings.maxChannels || opened >= settings.maxOpenedChannelsPerUser) {
            if (opened == 0) {
                openedBy.erase(userId);
            }
            return nullptr;
        }
        ++opened;
        Channel& channel = channels[name];
        channel.opener = userId;
        return &channel;
    }

    void LeaveChannel(const std::string& name, PeerId id) {
        auto it = channels.find(name);
        // The erase takes place inside this condition. It returns 0 for a peer that was not
        // subscribed, so a channel that is already idle does not get a second entry in
        // idleChannels.
        if (it == channels.end() || !it->second.subscribers.erase(id) || !it->second.subscribers.empty()) {
            return;
        }
        it->second.idleSince = clock.Now();
        idleChannels.emplace(it->second.idleSince, name);
    }

    // Channels left without subscribers for the idle time go, with their history.
    void CloseIdleChannels() {
        const double now = clock.Now();
        // The set is sorted by time, so the first channel that is not due ends the search. With an
        // idle time of 60, a channel left at 100 goes in the first pass at 160 or later.
        while (!idleChannels.empty() && now - idleChannels.begin()->first >= settings.channelIdleSeconds) {
            auto channel = channels.find(idleChannels.begin()->second);
            auto opened = openedBy.find(channel->second.opener);
            // Gives the opener its share back, even if that user has long since left.
            if (opened != openedBy.end() && --opened->second == 0) {
                openedBy.erase(opened);
            }
            channels.erase(channel);
            idleChannels.erase(idleChannels.begin());
        }
    }

    // Stores a copy of the line, then removes the oldest ones until both the count and the size
    // fit.
    void Keep(Channel& channel, const wire::ChatLine& line) {
        const size_t bytes = sizeof(KeptLine) + HeapBytes(line.sender) + HeapBytes(line.message);
        // A line larger than the whole budget would push out everything, itself included. It is
        // not stored, but subscribers still receive it live.
        if (bytes > settings.maxHistoryBytes || settings.maxHistory == 0) {
            ++stats.linesNotKept;
            return;
        }
        channel.history.push_back(KeptLine{line, bytes});
        channel.historyBytes += bytes;
        // With a budget of 1000 bytes and 900 in use, a line of 200 makes 1100; dropping an oldest
        // line of 150 leaves 950. The new line fits by itself, so the loop stops before removing
        // it.
        while (channel.history.size() > settings.maxHistory || channel.historyBytes > settings.maxHistoryBytes) {
            channel.historyBytes -= channel.history.front().bytes;
            channel.history.pop_front();
        }
    }

    // ---- messages ----

    void OnReceived(PeerId id, const std::vector<uint8_t>& data) {
        ++stats.messagesIn;
        auto it = peers.find(id);
        // A peer refused for lack of room, or dropped earlier in this pass, may still have
        // messages waiting; they are ignored.
        if (it == peers.end()) {
            return;
        }
        ChatPeer& peer = it->second;
        if (data.size() > settings.maxMessageBytes) {
            ++stats.oversized;
            Count(peer, DropReason::OverLimit);
            return Fault(peer);
        }
        if (!peer.rate.Take(clock.Now())) {
            ++stats.rateLimited;
            Count(peer, DropReason::RateLimited);
            // Going over the rate loses the message, but only more than maxDroppedMessages of them
            // cost the connection.
            if (++peer.dropped > settings.maxDroppedMessages) {
                Drop(peer, ErrorCode::RateLimited, "Too many messages.", true);
            }
            return;
        }
        DropReason why = DropReason::BadValue;
        auto message = relay::wire::DecodeMessage<wire::ClientMessage>(data, settings.codec, &why);
        if (!message) {
            ++stats.malformed;
            Count(peer, why);
            return Fault(peer);
        }
        if (!peer.ready) {
            auto* connect = std::get_if<wire::Connect>(&*message);
            // Before the login only Connect is accepted, and only once: a second one during the
            // ticket check counts as a fault.
            if (!connect || peer.verifying) {
                ++stats.unauthenticated;
                Count(peer, DropReason::Forbidden);
                return Fault(peer);
            }
            if (connect->appId != settings.appId || connect->ticket.empty()) {
                const ErrorCode code =
                    connect->appId != settings.appId ? ErrorCode::InvalidAppId : ErrorCode::InvalidAuthentication;
                // Sent before the Disconnecting that Drop() adds. The client keeps the first
                // reason it gets.
                Send(id, Encode(wire::ConnectResult{code, "Refused.", {}}));
                return Drop(peer, code, "Refused.", false);
            }
            peer.verifying = true;
            // Only starts the check; FinishLogins() picks up the result, matched by id and nonce.
            verifications.Start(verifier, connect->ticket, id, peer.nonce);
            return;
        }
        // Picks the Handle() overload for the message's type, so a new client message needs one as
        // well.
        std::visit([&](auto& m) { Handle(peer, m); }, *message);
    }

    // One rule for channels, private targets, friends and account names. The limit counts bytes,
    // not characters.
    bool ValidName(const std::string& name) const { return !name.empty() && name.size() <= settings.maxNameBytes; }

    void Handle(ChatPeer& peer, const wire::Connect&) {
        ++stats.unauthenticated;
        Count(peer, DropReason::Forbidden);
        Fault(peer);
    }
    void Handle(ChatPeer& peer, const wire::Subscribe& m) {
        // Negative lengths become 0 first. Cast directly, -1 would be a huge size_t and return the
        // whole history.
        const size_t history = static_cast<size_t>(std::max(0, m.historyLength));
        for (const std::string& name : m.channels) {
            // A channel the peer is already in does not count as new, so it can be requested again
            // at the limit to fetch its history.
            const bool full = !peer.channels.count(name) && peer.channels.size() >= settings.maxChannelsPerUser;
            Channel* channel = ValidName(name) && !full ? OpenChannel(name, peer.userId) : nullptr;
            if (!channel) {
                ++stats.refused;
                continue;
            }
            peer.channels.insert(name);
            channel->subscribers.insert(peer.id);
            wire::Subscribed reply{name, {}};
            const size_t n = std::min(history, channel->history.size());
            for (auto line = channel->history.end() - static_cast<std::ptrdiff_t>(n); line != channel->history.end();
                 ++line) {
                reply.history.push_back(line->line);
            }
            Send(peer.id, Encode(std::move(reply)));
        }
    }
    void Handle(ChatPeer& peer, const wire::Unsubscribe& m) {
        for (const std::string& name : m.channels) {
            if (!peer.channels.erase(name)) {
                continue;
            }
            LeaveChannel(name, peer.id);
            Send(peer.id, Encode(wire::Unsubscribed{name}));
        }
    }
    void Handle(ChatPeer& peer, const wire::Publish& m) {
        auto it = channels.find(m.channel);
        // Only subscribers may publish, and the publisher therefore gets its own line back through
        // the loop below.
        if (!peer.channels.count(m.channel) || it == channels.end()) {
            ++stats.refused;
            return;
        }
        wire::ChatLine line{peer.userId, m.message};
        // Keeps its own copy, so it has to run before the line is moved into the message.
        Keep(it->second, line);
        const std::vector<uint8_t> bytes = Encode(wire::ChannelMessage{m.channel, std::move(line)});
        for (PeerId subscriber : it->second.subscribers) {
            Send(subscriber, bytes);
        }
    }
    void Handle(ChatPeer& peer, const wire::SendPrivate& m) {
        if (!ValidName(m.target)) {
            ++stats.refused;
            return;
        }
        const std::vector<uint8_t> bytes = Encode(wire::PrivateMessage{peer.userId, m.target, m.message});
        // A target that is not logged in receives nothing and nothing is stored for it. The sender
        // still gets its copy.
        ForUser(m.target, [&](PeerId receiver) { Send(receiver, bytes); });
        // Back to the sender, also when it wrote to itself only once.
        if (m.target != peer.userId) {
            ForUser(peer.userId, [&](PeerId own) { Send(own, bytes); });
        }
    }
    void Handle(ChatPeer& peer, const wire::SetStatus& m) {
        // An oversized message refuses the whole request, so the status stays as it was too.
        if (m.message && HeapBytes(*m.message) > settings.maxStatusBytes) {
            ++stats.refused;
            return;
        }
        peer.status = m.status;
        if (m.message) {
            peer.statusMessage = *m.message;
        }
        Announce(peer.userId, peer.status, peer.statusMessage, m.message.has_value());
    }
    void Handle(ChatPeer& peer, const wire::AddFriends& m) {
        for (const std::string& user : m.userIds) {
            if (!ValidName(user) || (!peer.friends.count(user) && peer.friends.size() >= settings.maxFriends)) {
                ++stats.refused;
                continue;
            }
            // A name already on the list is skipped, so repeating it does not send its status
            // again.
            if (!peer.friends.insert(user).second) {
                continue;
            }
            followers[user].insert(peer.id);
            // Gives the new follower the current state at once. A friend who is offline produces
            // no message now; Announce() will report the next change.
            if (const ChatPeer* online = Online(user); online && online->status != kStatusOffline) {
                Send(peer.id, Encode(wire::StatusUpdate{user, online->status, true, online->statusMessage}));
            }
        }
    }
    void Handle(ChatPeer& peer, const wire::RemoveFriends& m) {
        for (const std::string& user : m.userIds) {
            if (peer.friends.erase(user)) {
                Unfollow(user, peer.id);
            }
        }
    }

    // ---- service ----

    void OnConnected(PeerId id) {
        // Connections that have not logged in count as well. One refused here is not entered in
        // peers, so its later events find nothing.
        if (peers.size() >= settings.maxPeers) {
            Send(id, Encode(relay::wire::Disconnecting{ErrorCode::ServerFull, "The chat is full."}));
            transport.Disconnect(id);
            return;
        }
        ChatPeer& peer = peers[id];
        peer.id = id;
        peer.nonce = nextNonce++;
        peer.connectedAt = clock.Now();
        peer.rate = RateLimiter(settings.messagesPerSecond, settings.messageBurst, peer.connectedAt);
    }

    void FinishLogins() {
        for (VerificationQueue::Done& done : verifications.Take()) {
            auto it = peers.find(done.peer);
            // The peer may have gone during the check, or its id may now belong to another
            // connection; the result is then thrown away.
            if (it == peers.end() || it->second.nonce != done.nonce) {
                continue;
            }
            ChatPeer& peer = it->second;
            if (!done.result.ok || !ValidName(done.result.displayName)) {
                Send(peer.id,
                     Encode(wire::ConnectResult{ErrorCode::InvalidAuthentication, "Authentication failed.", {}}));
                Drop(peer, ErrorCode::InvalidAuthentication, "Authentication failed.", false);
                continue;
            }
            const std::string name = done.result.displayName;
            // Worked out before the new session joins users, so the new one cannot be among those
            // replaced.
            const std::vector<PeerId> older = SessionsToReplace(users, peers, name, settings.maxSessionsPerAccount);
            peer.ready = true;
            peer.verifying = false;
            peer.userId = name;
            users.emplace(peer.userId, peer.id);
            spdlog::info("chat: '{}' connected", peer.userId);
            // Closed once the new session is in, so that the account's followers see no offline moment.
            for (PeerId old : older) {
                ++stats.sessionsReplaced;
                spdlog::info("chat: '{}' signed in again; its older session {} is closed", name, old);
                // Removing another element from an unordered_map leaves the reference to the new
                // peer valid, so it can still be used below.
                Drop(peers.at(old), ErrorCode::SessionReplaced, "Signed in again elsewhere.", false);
            }
            Send(peer.id, Encode(wire::ConnectResult{ErrorCode::Ok, {}, peer.userId}));
        }
    }

    void DropLateLogins() {
        // Collected first, because Drop() erases from peers and would break the loop over it.
        std::vector<PeerId> late;
        for (const auto& [id, peer] : peers) {
            // The time spent checking the ticket counts too. With a limit of 10, a peer connected
            // at 100 goes once the clock is past 110.
            if (!peer.ready && clock.Now() - peer.connectedAt > settings.authTimeoutSeconds) {
                late.push_back(id);
            }
        }
        for (PeerId id : late) {
            Drop(peers.at(id), ErrorCode::AuthenticationTimeout, "No authentication in time.", true);
        }
    }

    void Service() {
        TransportEvent event;
        while (transport.Poll(event)) {
            switch (event.kind) {
                case TransportEvent::Kind::Connected:
                    OnConnected(event.peer);
                    break;
                case TransportEvent::Kind::Disconnected:
                    Forget(event.peer);
                    break;
                case TransportEvent::Kind::Received:
                    OnReceived(event.peer, event.data);
                    break;
            }
        }
        // Stands before the timeout, so a login whose result is ready in this pass is not dropped
        // as late.
        FinishLogins();
        DropLateLogins();
        CloseIdleChannels();
        // Last, so that the replies and the reasons for disconnects from all the steps above go
        // out in this pass.
        transport.Flush();
    }
};

ChatServer::ChatServer(ChatSettings settings, ServerTransport& transport, TicketVerifier& verifier, const Clock& clock)
    : m_impl(std::make_unique<Impl>(std::move(settings), transport, verifier, clock)) {}
// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
ChatServer::~ChatServer() = default;
void ChatServer::Service() {
    m_impl->Service();
}
const ChatStats& ChatServer::Stats() const {
    return m_impl->stats;
}
size_t ChatServer::PeerCount() const {
    return m_impl->peers.size();
}
size_t ChatServer::ChannelCount() const {
    return m_impl->channels.size();
}
// Adds up the sizes noted when the lines were stored. Channel names and subscriber lists are not
// included.
size_t ChatServer::RetainedHistoryBytes() const {
    size_t bytes = 0;
    for (const auto& [name, channel] : m_impl->channels) {
        bytes += channel.historyBytes;
    }
    return bytes;
}

}  // namespace relay::chat
