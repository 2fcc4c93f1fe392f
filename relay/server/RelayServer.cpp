/*
 * Runs one relay host: it polls the transport, signs peers in, routes their messages to rooms and
 * sends out what the pass produced. All work happens inside Service, on its caller's thread and
 * without locks; what concerns other hosts goes through the RelayDirectory. Received packets pass
 * the size, rate and login checks in OnReceived before a Handle overload acts on them. Rooms
 * answer through the RoomOutbox methods, which send at once or queue stream entries and listing
 * changes for the end of the pass. Dropping a peer erases it immediately, so references to it must
 * not outlive such a call.
 */
#include "relay/server/RelayServer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "relay/server/RateLimiter.h"
#include "relay/server/ServerRoom.h"
#include "relay/server/VerificationQueue.h"
#include "relay/wire/Protocol.h"

namespace relay {

namespace {

// Lets OnReceived recognise stream data by its first byte, before anything is decoded.
constexpr uint8_t kStreamDataOpcode = wire::OpcodeOf<wire::ClientMessage, wire::StreamData>();
// SendBatch writes this byte by hand, because a batch is assembled from entries that are already
// encoded.
constexpr uint8_t kStreamBatchOpcode = wire::OpcodeOf<wire::ServerMessage, wire::StreamBatch>();
// A stream batch's opcode, time and count take at most this many bytes.
constexpr size_t kStreamBatchHeaderBytes = 1 + 10 + 5;

// Everything this host knows of one connection. It lives in Impl::peers from OnConnected until
// Forget.
struct Peer {
    // A login goes from AwaitingAuth through Verifying to Ready, or to Moving when another host is
    // quieter. A peer that presents a move token skips Verifying, since the host it came from has
    // verified it. Until Ready the peer has no session in the directory.
    enum class State : uint8_t {
        AwaitingAuth,
        Verifying,
        Moving,  // verified, and told to sign in on another host
        Ready
    };
    PeerId id = 0;
    // Tells this connection from a later one under the same id. Verification results and host
    // commands arrive late, so both carry the nonce and are ignored when it no longer matches.
    uint64_t nonce = 0;
    State state = State::AwaitingAuth;
    double connectedAt = 0;
    std::string ticket;  // kept to re-check a nickname change; never logged
    std::string userId, nickname, appVersion, region;
    // Not owned: the room belongs to Region::rooms and is destroyed in LeaveCurrentRoom once it is
    // empty, after this pointer has been cleared.
    ServerRoom* room = nullptr;
    int32_t actor = 0;
    bool inLobby = false;
    // A placeholder that OnConnected replaces with the configured rate and burst.
    RateLimiter rate{0, 0, 0};
    // Totals over the whole connection; nothing resets them. `dropped` counts rate-limit hits and
    // `faults` invalid messages, each with its own limit in the settings.
    uint32_t dropped = 0, faults = 0;
    DropCounts drops;  // logged when the peer goes
    // The stream entries due to this peer in the pass, one after the other, and where each ends.
    std::vector<uint8_t> streams;
    // End offsets into `streams`: entries of 20 and 30 bytes give 20 and 50. Empty means the peer
    // is not yet in streamsDue for this pass.
    std::vector<size_t> streamEnds;
};

// Rooms are held by unique_ptr, so the raw pointers in Peer::room and listingsChanged stay valid
// while other rooms come and go.
struct Region {
    std::map<std::string, std::unique_ptr<ServerRoom>> rooms;  // this host's rooms
    std::set<PeerId> lobby;                                    // this host's lobby members
};

// Wraps a concrete message in the ServerMessage variant, which is what the wire encoder takes.
template <class Message>
std::vector<uint8_t> Encode(Message message) {
    return wire::EncodeMessage(wire::ServerMessage(std::move(message)));
}

}  // namespace

struct RelayServer::Impl final : RoomOutbox {
    // With a shared directory the caller has already added this host and passes its index. Without
    // one, the server makes a directory for itself alone and registers there.
    Impl(ServerSettings s, ServerTransport& t, TicketVerifier& v, const Clock& c, RelayDirectory* shared, size_t h)
        : settings(std::move(s)), transport(t), verifier(v), clock(c) {
        // At least one region must exist: OnAuthenticate takes regions.front() when a client names
        // none.
        if (settings.regions.empty()) {
            settings.regions.push_back("eu");
        }
        // Creates an empty Region for each code up front. The map's keys are then the list of
        // valid regions, and RegionOf can rely on finding them.
        for (const std::string& code : settings.regions) {
            regions[code];
        }
        if (shared) {
            directory = shared;
            host = h;
        } else {
            ownDirectory = std::make_unique<RelayDirectory>(settings, clock);
            directory = ownDirectory.get();
            host = directory->AddHost(0);
        }
    }

    ServerSettings settings;
    ServerTransport& transport;
    TicketVerifier& verifier;
    const Clock& clock;
    // Set only when no directory was passed in; the code uses `directory` in both cases.
    std::unique_ptr<RelayDirectory> ownDirectory;
    RelayDirectory* directory = nullptr;
    size_t host = 0;
    ServerStats stats;
    std::unordered_map<PeerId, Peer> peers;
    std::map<std::string, Region> regions;
    VerificationQueue verifications;
    std::deque<PeerId> awaitingLogin;          // in the order they connected
    std::vector<ServerRoom*> listingsChanged;  // rooms whose lobby line the lobby has not heard yet
    std::vector<PeerId> streamsDue;            // peers with stream entries in this pass
    struct DuePong {
        PeerId peer = 0;
        double clientTime = 0;
        Delivery delivery = Delivery::Unreliable;
    };
    // Pings received in this pass, answered together by SendPongs.
    std::vector<DuePong> pongsDue;
    TransportEvent event;  // polled into, its memory kept
    Writer batch;          // the stream batch being sent, its memory kept
    // Read from the clock once as Service starts, so that rate limits, timeouts and stream times
    // within a pass agree with each other.
    double now = 0;        // the pass's time

    SessionRef SessionOf(const Peer& peer) const { return SessionRef{host, peer.id, peer.nonce}; }

    // ---- RoomOutbox ----

    void SendTo(PeerId peer, std::span<const uint8_t> bytes, Delivery delivery) override {
        ++stats.messagesOut;
        transport.Send(peer, bytes, delivery);
    }
    // Collects the entry instead of sending it; SendStreams packs what has gathered. Each entry
    // counts as one outgoing message here, which is why SendBatch does not count the batch again.
    void StreamTo(PeerId id, std::span<const uint8_t> entry) override {
        auto it = peers.find(id);
        if (it == peers.end()) {
            return;
        }
        ++stats.messagesOut;
        Peer& peer = it->second;
        // The first entry of the pass puts the peer on the list, later ones find streamEnds
        // filled. This keeps a peer from being listed once per entry.
        if (peer.streamEnds.empty()) {
            streamsDue.push_back(id);
        }
        peer.streams.insert(peer.streams.end(), entry.begin(), entry.end());
        peer.streamEnds.push_back(peer.streams.size());
    }
    void Dropped(PeerId id, DropReason reason) override {
        auto it = peers.find(id);
        if (it != peers.end()) {
            Count(it->second, reason);
        }
    }
    void ListingChanged(ServerRoom& room) override { listingsChanged.push_back(&room); }

    template <class Message>
    void Reply(const Peer& peer, Message message, Delivery delivery = Delivery::Reliable) {
        SendTo(peer.id, Encode(std::move(message)), delivery);
    }
    // Turns down a single operation; the peer stays connected and no fault is counted.
    void Refuse(const Peer& peer, Operation operation, ErrorCode code, std::string message) {
        Reply(peer, wire::Refused{operation, code, std::move(message), 0});
    }
    // Counts twice: for the host's statistics, and for the peer's own summary that Forget logs.
    void Count(Peer& peer, DropReason reason) {
        stats.dropped.Add(reason);
        peer.drops.Add(reason);
    }

    // ---- peers ----

    void OnConnected(PeerId id) {
        // A refused connection gets no entry in `peers`, so its later packets and its disconnect
        // event find nothing and are ignored.
        if (peers.size() >= settings.maxPeers) {
            SendTo(id, Encode(wire::Disconnecting{ErrorCode::ServerFull, "The server is full."}), Delivery::Reliable);
            transport.Disconnect(id);
            return;
        }
        Peer& peer = peers[id];
        peer.id = id;
        peer.nonce = directory->NextNonce();
        peer.connectedAt = now;
        peer.rate = RateLimiter(settings.messagesPerSecond, settings.messageBurst, peer.connectedAt);
        // Connections are appended as they come, so the front has waited longest. CheckTimeouts
        // depends on this order.
        awaitingLogin.push_back(id);
        spdlog::debug("relay: peer {} connected", id);
    }

    // Removes every trace of a peer. Drop calls it straight away, so a disconnect event that
    // follows for the same peer finds nothing and returns.
    void Forget(PeerId id) {
        auto it = peers.find(id);
        if (it == peers.end()) {
            return;
        }
        Peer& peer = it->second;
        // The room and the lobby are left while the peer is still in the map and its session still
        // registered: leaving a room clears the session's room in the directory, and
        // PublishLobbies expects each lobby member to be in `peers`.
        LeaveCurrentRoom(peer);
        LeaveLobby(peer);
        const std::string drops = peer.drops.Summary();
        // Peers that did not get as far as Ready have no session to sign out and no verified name
        // to log.
        if (peer.state == Peer::State::Ready) {
            directory->SignOut(peer.userId, SessionOf(peer));
            // A peer that sent what had to be dropped is worth a look at the warning level.
            spdlog::log(drops.empty() ? spdlog::level::info : spdlog::level::warn, "relay: '{}' disconnected{}{}",
                        peer.userId, drops.empty() ? "" : "; dropped messages: ", drops);
        } else if (!drops.empty()) {
            spdlog::warn("relay: peer {} disconnected before its login; dropped messages: {}", id, drops);
        }
        peers.erase(it);
    }

    // Tells the peer why, disconnects it and forgets it. `fault` marks a drop the peer brought on
    // itself, which is counted and logged as a warning. The reference is dead afterwards, so
    // callers must return or look the peer up again.
    void Drop(Peer& peer, ErrorCode code, std::string message, bool fault) {
        if (fault) {
            ++stats.peersDropped;
            spdlog::warn("relay: dropping peer {} ({}): {}", peer.id, ToString(code), message);
        }
        // Copied because `peer` is destroyed inside Forget.
        const PeerId id = peer.id;
        SendTo(id, Encode(wire::Disconnecting{code, std::move(message)}), Delivery::Reliable);
        transport.Disconnect(id);
        Forget(id);
    }

    void Fault(Peer& peer) {
        // The limit is the number of faults forgiven: with maxMalformedMessages at 3, the fourth
        // fault drops the peer. Callers must not use `peer` after this.
        if (++peer.faults > settings.maxMalformedMessages) {
            Drop(peer, ErrorCode::InvalidRequest, "Too many invalid messages.", true);
        }
    }

    // What another host asked of one of this host's peers.
    void Execute(const HostCommand& command) {
        auto it = peers.find(command.peer);
        // The command was posted by another host and may arrive after the session ended; the nonce
        // keeps it from closing a newer connection with the same id.
        if (it == peers.end() || it->second.nonce != command.nonce) {
            return;
        }
        Peer& peer = it->second;
        switch (command.kind) {
            case HostCommand::Kind::Replace:
                ++stats.sessionsReplaced;
                spdlog::info("relay: '{}' signed in again; its older session {} is closed", peer.userId, peer.id);
                Drop(peer, ErrorCode::SessionReplaced, "Signed in again elsewhere.", false);
                break;
            case HostCommand::Kind::Moved:
                spdlog::debug("relay: '{}' went on to another host", peer.userId);
                // No Disconnecting message goes out, unlike in Drop: the player already has its
                // session on the other host.
                transport.Disconnect(peer.id);
                Forget(peer.id);
                break;
        }
    }

    // A packet of one or more messages. A fault ends the packet: what came before it stands.
    void OnReceived(PeerId id, std::span<const uint8_t> data, Delivery delivery) {
        auto it = peers.find(id);
        if (it == peers.end()) {
            ++stats.messagesIn;
            return;
        }
        // Checked before any parsing. The whole packet counts as one message and one fault,
        // however many messages it holds.
        if (data.size() > settings.maxMessageBytes) {
            ++stats.messagesIn;
            ++stats.oversized;
            Count(it->second, DropReason::OverLimit);
            Fault(it->second);
            return;
        }
        Reader reader(data, settings.codec);
        do {
            ++stats.messagesIn;
            // Looked up anew for every message, because handling the one before may have dropped
            // the peer and erased its entry.
            it = peers.find(id);
            if (it == peers.end()) {
                return;  // dropped by the message before
            }
            Peer& peer = it->second;
            // Each message in the packet takes from the limiter, so packing many into one packet
            // gains nothing. The first one over the limit ends the packet and the rest goes
            // unread.
            if (!peer.rate.Take(now)) {
                ++stats.rateLimited;
                Count(peer, DropReason::RateLimited);
                if (++peer.dropped > settings.maxDroppedMessages) {
                    Drop(peer, ErrorCode::RateLimited, "Too many messages.", true);
                }
                return;
            }
            // Restricted to Ready peers; before login the same message falls through to the
            // general path and is counted as unauthenticated.
            if (reader.Peek() == kStreamDataOpcode && peer.state == Peer::State::Ready) {
                // The stream path: the values are relayed from the packet, not copied into a message first.
                reader.U8();
                const uint64_t viewId = reader.VarUint();
                const uint64_t version = reader.VarUint();
                // A view into the packet, not a copy. It is valid only until the transport's event
                // is filled again by the next Poll.
                const std::span<const uint8_t> values = reader.BytesView();
                // The wire carries an unsigned number but rooms take an int32_t: 2147483647 still
                // fits, while 2147483648 would turn negative in the cast.
                if (reader.Ok() && viewId <= INT32_MAX) {
                    if (peer.room) {
                        peer.room->Stream(peer.actor, static_cast<int32_t>(viewId), version, values);
                    }
                    // In a do-while loop, continue goes to the AtEnd check, so the next message of
                    // the packet follows. Stream data sent outside a room is skipped without a
                    // fault.
                    continue;
                }
                ++stats.malformed;
                // A reader that is still Ok means the fields were readable and the view id was too
                // large; otherwise the reader names its own fault.
                Count(peer, reader.Ok() ? DropReason::BadValue : reader.Fault());
                Fault(peer);
                return;
            }
            std::optional<wire::ClientMessage> message = wire::DecodeNextMessage<wire::ClientMessage>(reader);
            if (!message) {
                ++stats.malformed;
                Count(peer, reader.Fault());
                Fault(peer);
                return;
            }
            if (peer.state != Peer::State::Ready) {
                auto* auth = std::get_if<wire::Authenticate>(&*message);
                // Authenticate is accepted once per connection. A second one while the first is
                // being verified counts as a fault, like any other message before login.
                if (auth && peer.state == Peer::State::AwaitingAuth) {
                    OnAuthenticate(peer, *auth);
                } else {
                    ++stats.unauthenticated;
                    Count(peer, DropReason::Forbidden);
                    Fault(peer);
                }
                continue;
            }
            std::visit([&](auto& m) { Handle(peer, m, delivery); }, *message);
        } while (!reader.AtEnd());
    }

    // Only peers without a login can time out: the walk stops at the first that still has time.
    void CheckTimeouts() {
        while (!awaitingLogin.empty()) {
            auto it = peers.find(awaitingLogin.front());
            // Entries are not removed when a peer signs in or leaves; they are discarded here when
            // they reach the front.
            if (it == peers.end() || it->second.state == Peer::State::Ready) {
                awaitingLogin.pop_front();
                continue;
            }
            // Peers in Verifying or Moving are measured too, from the time they connected. With a
            // timeout of 10 seconds, one at exactly 10 may stay and one just past it is dropped.
            if (now - it->second.connectedAt <= settings.authTimeoutSeconds) {
                return;
            }
            awaitingLogin.pop_front();
            Drop(it->second, ErrorCode::AuthenticationTimeout, "No authentication in time.", true);
        }
    }

    // ---- login, verification and moves ----

    void OnAuthenticate(Peer& peer, const wire::Authenticate& request) {
        // Sends the reason as a login result and then drops the peer, so each use must return at
        // once. The text is copied into the reply first and moved only into Drop.
        auto refuse = [&](ErrorCode code, std::string message) {
            Reply(peer, wire::AuthResult{code, message, {}, {}, {}, {}, now});
            Drop(peer, code, std::move(message), false);
        };
        if (request.appId != settings.appId) {
            return refuse(ErrorCode::InvalidAppId, "Unknown application id.");
        }
        // A move token stands in for ticket, region and version, which come from the stored move
        // instead of the request. The application id is checked first, so a mismatch does not use
        // up the token.
        if (!request.moveToken.empty()) {
            std::optional<PlayerMove> move = directory->TakeMove(request.moveToken);
            if (!move) {
                return refuse(ErrorCode::InvalidAuthentication, "Invalid authentication values.");
            }
            return Arrive(peer, std::move(*move));
        }
        const std::string region = request.region.empty() ? settings.regions.front() : request.region;
        if (!regions.count(region)) {
            return refuse(ErrorCode::InvalidRegion, "Unknown region " + region + ".");
        }
        if (request.ticket.empty() || request.appVersion.size() > settings.maxNameBytes) {
            return refuse(ErrorCode::InvalidAuthentication, "Invalid authentication values.");
        }
        peer.region = region;
        peer.appVersion = request.appVersion;
        peer.ticket = request.ticket;
        // Set before the verification starts, because FinishLogin ignores results for a peer in
        // another state.
        peer.state = Peer::State::Verifying;
        verifications.Start(verifier, peer.ticket, peer.id, peer.nonce);
    }

    // Applies finished verifications on the host's own thread, the one place where their results
    // touch a peer.
    void DrainVerifications() {
        for (VerificationQueue::Done& c : verifications.Take()) {
            auto it = peers.find(c.peer);
            if (it == peers.end() || it->second.nonce != c.nonce) {
                continue;
            }
            // A requested name marks a nickname change. ChangeNickname refuses an empty one before
            // starting the check, so an empty value here means a login.
            if (!c.requested.empty()) {
                FinishRename(it->second, c);
            } else {
                FinishLogin(it->second, c.result);
            }
        }
    }

    void FinishLogin(Peer& peer, const VerifyResult& result) {
        if (peer.state != Peer::State::Verifying) {
            return;
        }
        const std::string& name = result.displayName;
        if (!result.ok || name.empty() || name.size() > settings.maxNameBytes) {
            // A result can fail while its code is Ok, for instance when the display name is empty
            // or too long. The client must not be told Ok in that case.
            const ErrorCode code = result.code == ErrorCode::Ok ? ErrorCode::InvalidAuthentication : result.code;
            const std::string message = result.message.empty() ? "Authentication failed." : result.message;
            Reply(peer, wire::AuthResult{code, message, {}, {}, {}, {}, now});
            Drop(peer, code, message, false);
            return;
        }
        peer.userId = peer.nickname = name;
        const size_t quietest = directory->QuietestHost(host);
        // The login is passed on before anything is registered here, so the player does not take
        // up a session on this host. It has no room to join yet, hence the empty join.
        if (quietest != host) {
            peer.state = Peer::State::Moving;
            MoveTo(peer, quietest, std::nullopt);
            return;
        }
        SignIn(peer, directory->SignIn(name, SessionOf(peer), settings.maxSessionsPerAccount));
        spdlog::info("relay: '{}' connected to region {}", name, peer.region);
        Reply(peer,
              wire::AuthResult{ErrorCode::Ok, {}, peer.userId, peer.nickname, peer.region, settings.regions, now});
    }

    // The peer's login counts from now; `replaced` are this host's older sessions of the account.
    void SignIn(Peer& peer, const std::vector<SessionRef>& replaced) {
        // Dropping the older peers erases them from an unordered_map, which leaves the reference
        // to the new peer valid. A session that has gone in the meantime is skipped.
        for (const SessionRef& old : replaced) {
            auto it = peers.find(old.peer);
            if (it == peers.end() || it->second.nonce != old.nonce) {
                continue;
            }
            ++stats.sessionsReplaced;
            spdlog::info("relay: '{}' signed in again; its older session {} is closed", peer.userId, old.peer);
            Drop(it->second, ErrorCode::SessionReplaced, "Signed in again elsewhere.", false);
        }
        peer.state = Peer::State::Ready;
    }

    // Tells the peer to go on to `target` and keeps what it needs there under a token.
    void MoveTo(Peer& peer, size_t target, std::optional<wire::JoinRoom> join) {
        PlayerMove move;
        move.userId = peer.userId;
        move.ticket = peer.ticket;
        move.appVersion = peer.appVersion;
        move.region = peer.region;
        move.inLobby = peer.inLobby;
        move.join = std::move(join);
        move.from = SessionOf(peer);
        move.to = target;
        // The token must be in the directory before the client hears of it, since the other host
        // looks it up as soon as the client arrives.
        const std::string token = directory->AddMove(std::move(move));
        Reply(peer, wire::Redirect{PackedUint{directory->HostPort(target)}, token});
    }

    // A player that another host sent here, verified there.
    void Arrive(Peer& peer, PlayerMove move) {
        peer.userId = peer.nickname = move.userId;
        peer.ticket = std::move(move.ticket);
        peer.appVersion = std::move(move.appVersion);
        peer.region = std::move(move.region);
        SignIn(peer, directory->Arrive(peer.userId, SessionOf(peer), move.from, settings.maxSessionsPerAccount));
        spdlog::info("relay: '{}' moved to this host in region {}", peer.userId, peer.region);
        // A plain login is answered with AuthResult. A move made for a room gets the outcome of
        // the join instead.
        if (!move.join) {
            Reply(peer,
                  wire::AuthResult{ErrorCode::Ok, {}, peer.userId, peer.nickname, peer.region, settings.regions, now});
            return;
        }
        // The client still counts itself in the lobby until the join is done.
        if (move.inLobby) {
            // Enter takes the peer out of the lobby again when the join succeeds; when it is
            // refused, the peer is still a lobby member as its client believes.
            peer.inLobby = true;
            RegionOf(peer).lobby.insert(peer.id);
        }
        Handle(peer, *move.join, Delivery::Reliable);
    }

    void FinishRename(Peer& peer, const VerificationQueue::Done& c) {
        // The ticket was verified again, and the name asked for must match the account's current
        // display name exactly.
        if (!c.result.ok || c.result.displayName != c.requested) {
            Refuse(peer, Operation::ChangeNickname, ErrorCode::NicknameRefused,
                   "A nickname can only be the account's display name.");
            return;
        }
        // The directory finds the session under the old name, so this comes before userId changes.
        directory->Rename(peer.userId, c.requested, SessionOf(peer));
        peer.userId = peer.nickname = c.requested;
        if (peer.room) {
            // In a room the change goes through the room; outside one the peer is answered
            // directly, with actor 0 for no actor.
            peer.room->Rename(peer.actor, peer.nickname);
        } else {
            Reply(peer, wire::NicknameChanged{0, peer.nickname, peer.userId});
        }
    }

    // ---- lobby and rooms ----

    Region& RegionOf(const Peer& peer) { return regions.at(peer.region); }

    void LeaveLobby(Peer& peer) {
        if (!peer.inLobby) {
            return;
        }
        peer.inLobby = false;
        RegionOf(peer).lobby.erase(peer.id);
    }

    void LeaveCurrentRoom(Peer& peer) {
        ServerRoom* room = peer.room;
        if (!room) {
            return;
        }
        // Cleared before the room is told, so that nothing running during Leave finds the peer
        // still attached. The actor number is still needed for the call and is reset after it.
        peer.room = nullptr;
        room->Leave(peer.actor);
        peer.actor = 0;
        if (peer.state == Peer::State::Ready) {
            directory->SetRoom(peer.userId, SessionOf(peer), {});
        }
        if (room->Empty()) {
            spdlog::info("relay: room '{}' closed in {}", room->Name(), peer.region);
            // Leave may just have queued this room for the lobby. The pointer must go before the
            // room is destroyed, or PublishLobbies would follow it to freed memory.
            std::erase(listingsChanged, room);
            directory->RemoveRoom(peer.region, room->Name());
            RegionOf(peer).rooms.erase(room->Name());
        }
    }

    // Reached by a Ready peer that authenticates again; the session it has stays as it was unless
    // the fault limit is passed.
    void Handle(Peer& peer, const wire::Authenticate&, Delivery) {
        ++stats.unauthenticated;
        Count(peer, DropReason::Forbidden);
        Fault(peer);
    }
    // Answered as the pass ends, with the time it leaves.
    void Handle(Peer& peer, const wire::Ping& ping, Delivery delivery) {
        pongsDue.push_back(DuePong{peer.id, ping.clientTime, delivery});
    }
    void SendPongs() {
        // The pong carries both the start of the pass and this moment. With 100.000 and 100.004
        // the client can tell that 4 ms of the round trip were spent here.
        const double leaving = clock.Now();
        for (const DuePong& due : pongsDue) {
            SendTo(due.peer, Encode(wire::Pong{due.clientTime, now, leaving}), due.delivery);
        }
        pongsDue.clear();
    }
    // Ignored inside a room. Joining twice does no harm: the set holds the peer once and the
    // client gets a full list again.
    void Handle(Peer& peer, const wire::JoinLobby&, Delivery) {
        if (peer.room) {
            return;
        }
        peer.inLobby = true;
        RegionOf(peer).lobby.insert(peer.id);
        Reply(peer, wire::LobbyJoined{});
        // The flag `true` marks the complete list; PublishLobbies sends changes with `false`.
        Reply(peer, wire::RoomList{true, directory->ListedRooms(peer.region, peer.appVersion)});
    }
    void Handle(Peer& peer, const wire::LeaveLobby&, Delivery) {
        if (!peer.inLobby) {
            return;
        }
        LeaveLobby(peer);
        Reply(peer, wire::LobbyLeft{});
    }
    // Validates everything in the request before reserving the room in the directory, so a refusal
    // leaves nothing to undo.
    void Handle(Peer& peer, const wire::CreateRoom& request, Delivery) {
        auto refuse = [&](ErrorCode code, std::string message) {
            Refuse(peer, Operation::CreateRoom, code, std::move(message));
        };
        if (peer.room) {
            return refuse(ErrorCode::AlreadyInRoom, "Already in a room.");
        }
        std::string name = request.name;
        if (name.size() > settings.maxNameBytes) {
            return refuse(ErrorCode::InvalidRequest, "Room name too long.");
        }
        const wire::RoomOptions& options = request.options;
        if (!ServerRoom::PropertiesFit(options.props, settings) ||
            !ServerRoom::PropertiesFit(request.playerProps, settings)) {
            return refuse(ErrorCode::InvalidRequest, "Too many or too large properties.");
        }
        const bool namesFit =
            std::all_of(options.expectedUsers.begin(), options.expectedUsers.end(),
                        [&](const std::string& user) { return user.size() <= settings.maxNameBytes; });
        if (options.lobbyKeys.size() > settings.maxPropertyKeys ||
            options.expectedUsers.size() > static_cast<size_t>(settings.maxPlayersPerRoom) || !namesFit) {
            return refuse(ErrorCode::InvalidRequest, "Too many lobby keys or expected users.");
        }
        // Checks name and limits and reserves the room in one step, so two hosts cannot both take
        // a name. An empty `name` is filled in here, which is why it is a local copy of the
        // request's.
        const RelayDirectory::Refusal refusal =
            directory->AddRoom(peer.region, name, peer.appVersion, peer.userId, host);
        if (refusal.code != ErrorCode::Ok) {
            if (refusal.code == ErrorCode::TooManyRooms) {
                ++stats.roomsRefused;
            }
            return refuse(refusal.code, refusal.message);
        }
        auto room = std::make_unique<ServerRoom>(name, peer.region, peer.appVersion, peer.userId, options, clock,
                                                 settings, stats, *this);
        // Taken before the unique_ptr moves into the map; the room itself does not move.
        ServerRoom* created = room.get();
        RegionOf(peer).rooms.emplace(name, std::move(room));
        spdlog::info("relay: '{}' created room '{}' in {}", peer.userId, name, peer.region);
        Enter(peer, *created, true, request.playerProps);
    }
    void Handle(Peer& peer, const wire::JoinRoom& request, Delivery) {
        if (peer.room) {
            return Refuse(peer, Operation::JoinRoom, ErrorCode::AlreadyInRoom, "Already in a room.");
        }
        if (!ServerRoom::PropertiesFit(request.playerProps, settings)) {
            return Refuse(peer, Operation::JoinRoom, ErrorCode::InvalidRequest, "Too many or too large properties.");
        }
        const std::optional<RelayDirectory::RoomPlace> place = directory->FindRoom(peer.region, request.name);
        // A room of another app version is reported just like one that does not exist.
        if (!place || place->appVersion != peer.appVersion) {
            return Refuse(peer, Operation::JoinRoom, ErrorCode::RoomNotFound, "Game does not exist.");
        }
        // The request travels with the player and is carried out by Arrive on the room's host,
        // which also checks the password and the free places there.
        if (place->host != host) {
            return MoveTo(peer, place->host, request);
        }
        Region& region = RegionOf(peer);
        auto it = region.rooms.find(request.name);
        // The directory is shared and the map is not, so the lookup is checked here rather than
        // assumed to succeed.
        if (it == region.rooms.end()) {
            return Refuse(peer, Operation::JoinRoom, ErrorCode::RoomNotFound, "Game does not exist.");
        }
        const ErrorCode check =
            it->second->CheckJoin(JoinRequest{peer.id, peer.nickname, peer.userId, request.password, {}});
        if (check != ErrorCode::Ok) {
            // A code that CheckJoin newly returns needs a text here, because at() throws for one
            // that is missing.
            static const std::map<ErrorCode, std::string> kTexts = {
                {ErrorCode::RoomClosed, "Game closed."},
                {ErrorCode::RoomFull, "Game full."},
                {ErrorCode::UserAlreadyInRoom, "User already in this game."},
                {ErrorCode::WrongPassword, "Wrong room password."},
            };
            return Refuse(peer, Operation::JoinRoom, check, kTexts.at(check));
        }
        Enter(peer, *it->second, false, request.playerProps);
    }
    // The common end of creating and joining. Join gets no password, as CheckJoin has already
    // compared it for a joiner. Its return value is the actor number that later calls on the room
    // identify this peer by.
    void Enter(Peer& peer, ServerRoom& room, bool created, const Table& playerProps) {
        LeaveLobby(peer);
        peer.room = &room;
        peer.actor = room.Join(JoinRequest{peer.id, peer.nickname, peer.userId, {}, playerProps}, created);
        directory->SetRoom(peer.userId, SessionOf(peer), room.Name());
        spdlog::info("relay: '{}' joined room '{}' as actor {}", peer.userId, room.Name(), peer.actor);
    }
    void Handle(Peer& peer, const wire::LeaveRoom&, Delivery) {
        if (!peer.room) {
            return;
        }
        LeaveCurrentRoom(peer);
        Reply(peer, wire::RoomLeft{});
    }
    // This and the following room messages are ignored without a fault when the peer is in no
    // room, as one may still be on its way when the peer leaves.
    void Handle(Peer& peer, const wire::SetProperties& m, Delivery) {
        if (peer.room) {
            peer.room->SetProperties(peer.actor, m);
        }
    }
    void Handle(Peer& peer, const wire::SetRoomState& m, Delivery) {
        if (peer.room) {
            peer.room->SetState(peer.actor, m);
        }
    }
    void Handle(Peer& peer, const wire::RaiseEvent& m, Delivery delivery) {
        if (peer.room) {
            peer.room->RaiseEvent(peer.actor, m, delivery);
        }
    }
    void Handle(Peer& peer, const wire::RemoteCall& m, Delivery delivery) {
        if (peer.room) {
            peer.room->RemoteCall(peer.actor, m, delivery);
        }
    }
    void Handle(Peer& peer, const wire::Instantiate& m, Delivery) {
        if (peer.room) {
            peer.room->Instantiate(peer.actor, m);
        }
    }
    void Handle(Peer& peer, const wire::Destroy& m, Delivery) {
        if (peer.room) {
            peer.room->Destroy(peer.actor, m.instantiationId);
        }
    }
    // std::visit needs an overload for each message type; this one keeps the same view id limit as
    // the stream path in OnReceived.
    void Handle(Peer& peer, const wire::StreamData& m, Delivery) {
        if (peer.room && m.viewId.value <= INT32_MAX) {
            peer.room->Stream(peer.actor, static_cast<int32_t>(m.viewId.value), m.version.value, m.values);
        }
    }
    void Handle(Peer& peer, const wire::StreamShape& m, Delivery) {
        if (peer.room) {
            peer.room->DeclareShape(peer.actor, m);
        }
    }
    void Handle(Peer& peer, const wire::SetVoiceState& m, Delivery) {
        if (peer.room) {
            peer.room->SetVoice(peer.actor, m);
        }
    }
    void Handle(Peer& peer, const wire::FindFriends& request, Delivery) {
        // An oversized lookup counts as a fault instead of getting a refusal: with a limit of 100,
        // asking for 101 ids brings the peer closer to being dropped.
        if (request.userIds.size() > settings.maxFriendsPerLookup) {
            ++stats.forbidden;
            Count(peer, DropReason::OverLimit);
            return Fault(peer);
        }
        Reply(peer, wire::FriendList{directory->Friends(request.userIds)});
    }
    void Handle(Peer& peer, const wire::ChangeNickname& request, Delivery) {
        if (request.nickname.empty() || request.nickname.size() > settings.maxNameBytes) {
            return Refuse(peer, Operation::ChangeNickname, ErrorCode::NicknameRefused, "Invalid nickname.");
        }
        // Answers later, through DrainVerifications and FinishRename. The name does not change
        // until the ticket has been verified again.
        verifications.Start(verifier, peer.ticket, peer.id, peer.nonce, request.nickname);
    }

    // The lobby hears of the rooms whose line changed, on whichever host, and nothing else.
    void PublishLobbies() {
        // This host's own changes go to the directory first and come back through TakeListChanges,
        // so local and foreign rooms reach the lobby by one path. That call is needed even when
        // nothing changed here.
        if (!listingsChanged.empty()) {
            std::vector<RoomListing> changed;
            for (ServerRoom* room : listingsChanged) {
                room->ListingTaken();
                changed.push_back(RoomListing{room->Region(), room->AppVersion(), room->ListEntry()});
            }
            listingsChanged.clear();
            directory->UpdateListings(changed);
        }
        const std::vector<RoomListing> changes = directory->TakeListChanges(host);
        if (changes.empty()) {
            return;
        }
        // Grouped by region and app version: each lobby member sees the rooms of its own version only.
        std::map<std::pair<std::string, std::string>, std::vector<wire::RoomListEntry>> grouped;
        for (const RoomListing& change : changes) {
            grouped[{change.region, change.appVersion}].push_back(change.entry);
        }
        for (auto& [code, region] : regions) {
            for (PeerId id : region.lobby) {
                // Relies on lobby members being in `peers`; at() would throw if Forget erased a
                // peer without leaving the lobby.
                const Peer& peer = peers.at(id);
                auto it = grouped.find({code, peer.appVersion});
                if (it != grouped.end()) {
                    Reply(peer, wire::RoomList{false, it->second});
                }
            }
        }
    }

    // Each peer's stream entries of the pass go out as few batches as the frame size allows.
    void SendStreams() {
        for (PeerId id : streamsDue) {
            auto it = peers.find(id);
            if (it == peers.end()) {
                continue;
            }
            Peer& peer = it->second;
            // Entries for a peer that is in no room by now are discarded, as the batch time is
            // relative to its room.
            if (peer.room) {
                // Clamped at zero because `now` is from the start of the pass and a negative value
                // would become huge when cast to unsigned. With now at 12.5 and a room created at
                // 10.0, the batch carries 2500.
                const double roomTime = std::max(0.0, now - peer.room->CreatedAt());
                const auto timeMs = static_cast<uint64_t>(std::llround(roomTime * 1000));
                size_t start = 0, count = 0, end = 0;
                for (size_t entryEnd : peer.streamEnds) {
                    // Entries are not split. If a frame held 1000 bytes, ends at 400, 900 and 1300
                    // would give 916 for two entries with the 16-byte header, then 1316 for three,
                    // so the first two go out and the third starts a batch at 900. An entry too
                    // large by itself is sent alone, thanks to count > 0.
                    if (count > 0 && kStreamBatchHeaderBytes + entryEnd - start > kFrameBytes) {
                        SendBatch(id, timeMs, peer.streams, start, end, count);
                        start = end;
                        count = 0;
                    }
                    end = entryEnd;
                    ++count;
                }
                // The loop sends a batch only when the next entry does not fit, so the last one is
                // still waiting here.
                SendBatch(id, timeMs, peer.streams, start, end, count);
            }
            peer.streams.clear();
            peer.streamEnds.clear();
        }
        streamsDue.clear();
    }
    void SendBatch(PeerId id, uint64_t timeMs, const std::vector<uint8_t>& entries, size_t start, size_t end,
                   size_t count) {
        batch.Clear();
        batch.U8(kStreamBatchOpcode);
        batch.VarUint(timeMs);
        batch.VarUint(count);
        batch.Raw(std::span<const uint8_t>(entries.data() + start, end - start));
        // Goes to the transport directly, since StreamTo has already counted the entries. Batches
        // are unreliable.
        transport.Send(id, batch.Data(), Delivery::Unreliable);
    }

    // One pass, to be called again and again. The order matters: everything that changes peers and
    // rooms comes first, then what they produced is sent.
    void Service() {
        now = clock.Now();
        // Run before the packets, so that a session replaced from another host is closed before
        // more of its messages are handled.
        for (const HostCommand& command : directory->TakeCommands(host)) {
            Execute(command);
        }
        while (transport.Poll(event)) {
            switch (event.kind) {
                case TransportEvent::Kind::Connected:
                    OnConnected(event.peer);
                    break;
                case TransportEvent::Kind::Disconnected:
                    Forget(event.peer);
                    break;
                case TransportEvent::Kind::Received:
                    OnReceived(event.peer, event.data, event.delivery);
                    break;
            }
        }
        // Before the timeouts, so that a login whose verification has just finished is not dropped
        // for being late.
        DrainVerifications();
        CheckTimeouts();
        PublishLobbies();
        SendStreams();
        // Last before the flush, which keeps the leaving time in each pong close to the real one.
        SendPongs();
        transport.Flush();
    }
};

// The transport, the verifier, the clock and a directory passed in are held by reference or
// pointer, so they must outlive the server. `host` matters only together with a directory.
RelayServer::RelayServer(ServerSettings settings, ServerTransport& transport, TicketVerifier& verifier,
                         const Clock& clock, RelayDirectory* directory, size_t host)
    : m_impl(std::make_unique<Impl>(std::move(settings), transport, verifier, clock, directory, host)) {}

// Defined here because the unique_ptr can only destroy Impl where it is a complete type.
RelayServer::~RelayServer() = default;

void RelayServer::Service() {
    m_impl->Service();
}
// Refers to the live counters, which change with each pass; copy them to compare two moments.
const ServerStats& RelayServer::Stats() const {
    return m_impl->stats;
}
// Counts connections in every state, including those that have not signed in.
size_t RelayServer::PeerCount() const {
    return m_impl->peers.size();
}
// Walks the rooms of this host in all its regions on each call, so the cost grows with the number
// of rooms.
size_t RelayServer::RetainedRoomBytes() const {
    size_t bytes = 0;
    for (const auto& [code, region] : m_impl->regions) {
        for (const auto& [name, room] : region.rooms) {
            bytes += room->RetainedBytes();
        }
    }
    return bytes;
}
// This host's rooms only; those on other hosts of the process are not included.
size_t RelayServer::RoomCount() const {
    size_t n = 0;
    for (const auto& [code, region] : m_impl->regions) {
        n += region.rooms.size();
    }
    return n;
}

}  // namespace relay
