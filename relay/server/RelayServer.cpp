#include "relay/server/RelayServer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "relay/server/AccountSessions.h"
#include "relay/server/RateLimiter.h"
#include "relay/server/ServerRoom.h"
#include "relay/server/VerificationQueue.h"
#include "relay/wire/Protocol.h"

namespace relay {

namespace {

struct Peer {
    enum class State : uint8_t { AwaitingAuth, Verifying, Ready };
    PeerId id = 0;
    uint64_t nonce = 0;
    State state = State::AwaitingAuth;
    double connectedAt = 0;
    std::string ticket;  // kept to re-check a nickname change; never logged
    std::string userId, nickname, appVersion, region;
    ServerRoom* room = nullptr;
    int32_t actor = 0;
    bool inLobby = false;
    RateLimiter rate{0, 0, 0};
    uint32_t dropped = 0, faults = 0;
    DropCounts drops;  // logged when the peer goes
};

struct Region {
    std::map<std::string, std::unique_ptr<ServerRoom>> rooms;
    std::set<PeerId> lobby;
    std::set<const ServerRoom*> knownToLobby;
    // Rooms that were listed and are gone: (app version, name).
    std::vector<std::pair<std::string, std::string>> removed;
};

template <class Message>
std::vector<uint8_t> Encode(Message message) {
    return wire::EncodeMessage(wire::ServerMessage(std::move(message)));
}

}  // namespace

struct RelayServer::Impl final : RoomOutbox {
    Impl(ServerSettings s, ServerTransport& t, TicketVerifier& v, const Clock& c)
        : settings(std::move(s)), transport(t), verifier(v), clock(c) {
        if (settings.regions.empty()) {
            settings.regions.push_back("eu");
        }
        for (const std::string& code : settings.regions) {
            regions[code];
        }
    }

    ServerSettings settings;
    ServerTransport& transport;
    TicketVerifier& verifier;
    const Clock& clock;
    ServerStats stats;
    std::unordered_map<PeerId, Peer> peers;
    std::unordered_multimap<std::string, PeerId> usersOnline;
    std::unordered_map<std::string, size_t> roomsMade;  // open rooms by the user id that made them
    std::map<std::string, Region> regions;
    VerificationQueue verifications;
    uint64_t nextNonce = 1;
    uint64_t nextRoomNumber = 1;

    void SendTo(PeerId peer, const std::vector<uint8_t>& bytes, Delivery delivery) override {
        ++stats.messagesOut;
        transport.Send(peer, bytes, delivery);
    }
    template <class Message>
    void Reply(const Peer& peer, Message message, Delivery delivery = Delivery::Reliable) {
        SendTo(peer.id, Encode(std::move(message)), delivery);
    }
    void Refuse(const Peer& peer, Operation operation, ErrorCode code, std::string message) {
        Reply(peer, wire::Refused{operation, code, std::move(message), 0});
    }
    void Count(Peer& peer, DropReason reason) {
        stats.dropped.Add(reason);
        peer.drops.Add(reason);
    }
    void Dropped(PeerId id, DropReason reason) override {
        auto it = peers.find(id);
        if (it != peers.end()) {
            Count(it->second, reason);
        }
    }

    // ---- peers ----

    void OnConnected(PeerId id) {
        if (peers.size() >= settings.maxPeers) {
            SendTo(id, Encode(wire::Disconnecting{ErrorCode::ServerFull, "The server is full."}), Delivery::Reliable);
            transport.Disconnect(id);
            return;
        }
        Peer& peer = peers[id];
        peer.id = id;
        peer.nonce = nextNonce++;
        peer.connectedAt = clock.Now();
        peer.rate = RateLimiter(settings.messagesPerSecond, settings.messageBurst, peer.connectedAt);
        spdlog::debug("relay: peer {} connected", id);
    }

    void Forget(PeerId id) {
        auto it = peers.find(id);
        if (it == peers.end()) {
            return;
        }
        Peer& peer = it->second;
        LeaveCurrentRoom(peer);
        if (peer.inLobby) {
            regions.at(peer.region).lobby.erase(id);
        }
        const std::string drops = peer.drops.Summary();
        if (peer.state == Peer::State::Ready) {
            auto range = usersOnline.equal_range(peer.userId);
            for (auto u = range.first; u != range.second; ++u) {
                if (u->second == id) {
                    usersOnline.erase(u);
                    break;
                }
            }
            // A peer that sent what had to be dropped is worth a look at the warning level.
            spdlog::log(drops.empty() ? spdlog::level::info : spdlog::level::warn, "relay: '{}' disconnected{}{}",
                        peer.userId, drops.empty() ? "" : "; dropped messages: ", drops);
        } else if (!drops.empty()) {
            spdlog::warn("relay: peer {} disconnected before its login; dropped messages: {}", id, drops);
        }
        peers.erase(it);
    }

    void Drop(Peer& peer, ErrorCode code, std::string message, bool fault) {
        if (fault) {
            ++stats.peersDropped;
            spdlog::warn("relay: dropping peer {} ({}): {}", peer.id, ToString(code), message);
        }
        const PeerId id = peer.id;
        SendTo(id, Encode(wire::Disconnecting{code, std::move(message)}), Delivery::Reliable);
        transport.Disconnect(id);
        Forget(id);
    }

    void Fault(Peer& peer) {
        if (++peer.faults > settings.maxMalformedMessages) {
            Drop(peer, ErrorCode::InvalidRequest, "Too many invalid messages.", true);
        }
    }

    void OnReceived(PeerId id, const std::vector<uint8_t>& data, Delivery delivery) {
        ++stats.messagesIn;
        auto it = peers.find(id);
        if (it == peers.end()) {
            return;
        }
        Peer& peer = it->second;
        if (data.size() > settings.maxMessageBytes) {
            ++stats.oversized;
            Count(peer, DropReason::OverLimit);
            Fault(peer);
            return;
        }
        if (!peer.rate.Take(clock.Now())) {
            ++stats.rateLimited;
            Count(peer, DropReason::RateLimited);
            if (++peer.dropped > settings.maxDroppedMessages) {
                Drop(peer, ErrorCode::RateLimited, "Too many messages.", true);
            }
            return;
        }
        DropReason why = DropReason::BadValue;
        std::optional<wire::ClientMessage> message =
            wire::DecodeMessage<wire::ClientMessage>(data, settings.codec, &why);
        if (!message) {
            ++stats.malformed;
            Count(peer, why);
            Fault(peer);
            return;
        }
        if (peer.state != Peer::State::Ready) {
            auto* auth = std::get_if<wire::Authenticate>(&*message);
            if (auth && peer.state == Peer::State::AwaitingAuth) {
                OnAuthenticate(peer, *auth);
            } else {
                ++stats.unauthenticated;
                Count(peer, DropReason::Forbidden);
                Fault(peer);
            }
            return;
        }
        std::visit([&](auto& m) { Handle(peer, m, delivery); }, *message);
    }

    void CheckTimeouts() {
        const double now = clock.Now();
        std::vector<PeerId> late;
        for (const auto& [id, peer] : peers) {
            if (peer.state != Peer::State::Ready && now - peer.connectedAt > settings.authTimeoutSeconds) {
                late.push_back(id);
            }
        }
        for (PeerId id : late) {
            Drop(peers.at(id), ErrorCode::AuthenticationTimeout, "No authentication in time.", true);
        }
    }

    // ---- login and verification ----

    void OnAuthenticate(Peer& peer, const wire::Authenticate& request) {
        auto refuse = [&](ErrorCode code, std::string message) {
            Reply(peer, wire::AuthResult{code, message, {}, {}, {}, {}, clock.Now()});
            Drop(peer, code, std::move(message), false);
        };
        if (request.appId != settings.appId) {
            return refuse(ErrorCode::InvalidAppId, "Unknown application id.");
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
        peer.state = Peer::State::Verifying;
        verifications.Start(verifier, peer.ticket, peer.id, peer.nonce);
    }

    void DrainVerifications() {
        for (VerificationQueue::Done& c : verifications.Take()) {
            auto it = peers.find(c.peer);
            if (it == peers.end() || it->second.nonce != c.nonce) {
                continue;
            }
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
            const ErrorCode code = result.code == ErrorCode::Ok ? ErrorCode::InvalidAuthentication : result.code;
            const std::string message = result.message.empty() ? "Authentication failed." : result.message;
            Reply(peer, wire::AuthResult{code, message, {}, {}, {}, {}, clock.Now()});
            Drop(peer, code, message, false);
            return;
        }
        CloseOlderSessions(name);
        peer.state = Peer::State::Ready;
        peer.userId = peer.nickname = name;
        usersOnline.emplace(name, peer.id);
        spdlog::info("relay: '{}' connected to region {}", name, peer.region);
        Reply(peer, wire::AuthResult{
                        ErrorCode::Ok, {}, peer.userId, peer.nickname, peer.region, settings.regions, clock.Now()});
    }

    void CloseOlderSessions(const std::string& userId) {
        for (PeerId old : SessionsToReplace(usersOnline, peers, userId, settings.maxSessionsPerAccount)) {
            ++stats.sessionsReplaced;
            spdlog::info("relay: '{}' signed in again; its older session {} is closed", userId, old);
            Drop(peers.at(old), ErrorCode::SessionReplaced, "Signed in again elsewhere.", false);
        }
    }

    void FinishRename(Peer& peer, const VerificationQueue::Done& c) {
        if (!c.result.ok || c.result.displayName != c.requested) {
            Refuse(peer, Operation::ChangeNickname, ErrorCode::NicknameRefused,
                   "A nickname can only be the account's display name.");
            return;
        }
        auto range = usersOnline.equal_range(peer.userId);
        for (auto u = range.first; u != range.second; ++u) {
            if (u->second == peer.id) {
                usersOnline.erase(u);
                break;
            }
        }
        peer.userId = peer.nickname = c.requested;
        usersOnline.emplace(peer.userId, peer.id);
        if (peer.room) {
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
        peer.room = nullptr;
        room->Leave(peer.actor);
        peer.actor = 0;
        if (room->Empty()) {
            Region& region = RegionOf(peer);
            if (region.knownToLobby.erase(room)) {
                region.removed.emplace_back(room->AppVersion(), room->Name());
            }
            spdlog::info("relay: room '{}' closed in {}", room->Name(), peer.region);
            auto made = roomsMade.find(room->Creator());
            if (made != roomsMade.end() && --made->second == 0) {
                roomsMade.erase(made);
            }
            region.rooms.erase(room->Name());
        }
    }

    void Handle(Peer& peer, const wire::Authenticate&, Delivery) {
        ++stats.unauthenticated;
        Count(peer, DropReason::Forbidden);
        Fault(peer);
    }
    void Handle(Peer& peer, const wire::Ping& ping, Delivery delivery) {
        Reply(peer, wire::Pong{ping.clientTime, clock.Now()}, delivery);
    }
    void Handle(Peer& peer, const wire::JoinLobby&, Delivery) {
        if (peer.room) {
            return;
        }
        Region& region = RegionOf(peer);
        peer.inLobby = true;
        region.lobby.insert(peer.id);
        Reply(peer, wire::LobbyJoined{});
        wire::RoomList list{true, {}};
        for (const auto& [name, room] : region.rooms) {
            if (room->Listed() && room->AppVersion() == peer.appVersion) {
                list.entries.push_back(room->ListEntry());
            }
        }
        Reply(peer, std::move(list));
    }
    void Handle(Peer& peer, const wire::LeaveLobby&, Delivery) {
        if (!peer.inLobby) {
            return;
        }
        LeaveLobby(peer);
        Reply(peer, wire::LobbyLeft{});
    }
    void Handle(Peer& peer, const wire::CreateRoom& request, Delivery) {
        auto refuse = [&](ErrorCode code, std::string message) {
            Refuse(peer, Operation::CreateRoom, code, std::move(message));
        };
        if (peer.room) {
            return refuse(ErrorCode::AlreadyInRoom, "Already in a room.");
        }
        Region& region = RegionOf(peer);
        std::string name = request.name;
        if (name.empty()) {
            do {
                name = "room-" + std::to_string(nextRoomNumber++);
            } while (region.rooms.count(name));
        }
        if (name.size() > settings.maxNameBytes) {
            return refuse(ErrorCode::InvalidRequest, "Room name too long.");
        }
        if (region.rooms.count(name)) {
            return refuse(ErrorCode::RoomNameTaken, "A room with that name exists.");
        }
        if (region.rooms.size() >= settings.maxRoomsPerRegion) {
            ++stats.roomsRefused;
            return refuse(ErrorCode::TooManyRooms, "No more rooms in this region.");
        }
        auto made = roomsMade.find(peer.userId);
        if (made != roomsMade.end() && made->second >= settings.maxRoomsPerAccount) {
            ++stats.roomsRefused;
            return refuse(ErrorCode::TooManyRooms, "This account has made too many rooms.");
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
        auto room =
            std::make_unique<ServerRoom>(name, peer.appVersion, peer.userId, options, clock, settings, stats, *this);
        ServerRoom* created = room.get();
        region.rooms.emplace(name, std::move(room));
        ++roomsMade[peer.userId];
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
        Region& region = RegionOf(peer);
        auto it = region.rooms.find(request.name);
        if (it == region.rooms.end() || it->second->AppVersion() != peer.appVersion) {
            return Refuse(peer, Operation::JoinRoom, ErrorCode::RoomNotFound, "Game does not exist.");
        }
        const ErrorCode check =
            it->second->CheckJoin(JoinRequest{peer.id, peer.nickname, peer.userId, request.password, {}});
        if (check != ErrorCode::Ok) {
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
    void Enter(Peer& peer, ServerRoom& room, bool created, const Table& playerProps) {
        LeaveLobby(peer);
        peer.room = &room;
        peer.actor = room.Join(JoinRequest{peer.id, peer.nickname, peer.userId, {}, playerProps}, created);
        spdlog::info("relay: '{}' joined room '{}' as actor {}", peer.userId, room.Name(), peer.actor);
    }
    void Handle(Peer& peer, const wire::LeaveRoom&, Delivery) {
        if (!peer.room) {
            return;
        }
        LeaveCurrentRoom(peer);
        Reply(peer, wire::RoomLeft{});
    }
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
    void Handle(Peer& peer, const wire::StreamData& m, Delivery delivery) {
        if (peer.room) {
            peer.room->Stream(peer.actor, m, delivery);
        }
    }
    void Handle(Peer& peer, const wire::SetVoiceState& m, Delivery) {
        if (peer.room) {
            peer.room->SetVoice(peer.actor, m);
        }
    }
    void Handle(Peer& peer, const wire::FindFriends& request, Delivery) {
        if (request.userIds.size() > settings.maxFriendsPerLookup) {
            ++stats.forbidden;
            Count(peer, DropReason::OverLimit);
            return Fault(peer);
        }
        wire::FriendList reply;
        for (const std::string& user : request.userIds) {
            wire::FriendRecord record{user, false, false, {}};
            auto range = usersOnline.equal_range(user);
            for (auto u = range.first; u != range.second; ++u) {
                const Peer& other = peers.at(u->second);
                record.online = true;
                if (other.room) {
                    record.inRoom = true;
                    record.roomName = other.room->Name();
                }
            }
            reply.friends.push_back(std::move(record));
        }
        Reply(peer, std::move(reply));
    }
    void Handle(Peer& peer, const wire::ChangeNickname& request, Delivery) {
        if (request.nickname.empty() || request.nickname.size() > settings.maxNameBytes) {
            return Refuse(peer, Operation::ChangeNickname, ErrorCode::NicknameRefused, "Invalid nickname.");
        }
        verifications.Start(verifier, peer.ticket, peer.id, peer.nonce, request.nickname);
    }

    void PublishLobbies() {
        for (auto& [code, region] : regions) {
            // Changes grouped by app version: each lobby member sees the rooms of its own version only.
            std::map<std::string, std::vector<wire::RoomListEntry>> changes;
            for (auto& [version, name] : region.removed) {
                wire::RoomListEntry gone;
                gone.name = name;
                gone.removed = true;
                changes[version].push_back(std::move(gone));
            }
            region.removed.clear();
            for (auto& [name, room] : region.rooms) {
                if (!room->m_listChanged) {
                    continue;
                }
                room->m_listChanged = false;
                wire::RoomListEntry entry = room->ListEntry();
                if (entry.removed) {
                    // A hidden room is never named to the lobby, unless to take back what it was shown.
                    if (!region.knownToLobby.erase(room.get())) {
                        continue;
                    }
                    entry = wire::RoomListEntry{};
                    entry.name = name;
                    entry.removed = true;
                } else {
                    region.knownToLobby.insert(room.get());
                }
                changes[room->AppVersion()].push_back(std::move(entry));
            }
            if (changes.empty()) {
                continue;
            }
            for (PeerId id : region.lobby) {
                const Peer& peer = peers.at(id);
                auto it = changes.find(peer.appVersion);
                if (it != changes.end()) {
                    Reply(peer, wire::RoomList{false, it->second});
                }
            }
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
                    OnReceived(event.peer, event.data, event.delivery);
                    break;
            }
        }
        DrainVerifications();
        CheckTimeouts();
        PublishLobbies();
        transport.Flush();
    }
};

RelayServer::RelayServer(ServerSettings settings, ServerTransport& transport, TicketVerifier& verifier,
                         const Clock& clock)
    : m_impl(std::make_unique<Impl>(std::move(settings), transport, verifier, clock)) {}

RelayServer::~RelayServer() = default;

void RelayServer::Service() {
    m_impl->Service();
}
const ServerStats& RelayServer::Stats() const {
    return m_impl->stats;
}
size_t RelayServer::PeerCount() const {
    return m_impl->peers.size();
}
size_t RelayServer::RetainedRoomBytes() const {
    size_t bytes = 0;
    for (const auto& [code, region] : m_impl->regions) {
        for (const auto& [name, room] : region.rooms) {
            bytes += room->RetainedBytes();
        }
    }
    return bytes;
}
size_t RelayServer::RoomCount() const {
    size_t n = 0;
    for (const auto& [code, region] : m_impl->regions) {
        n += region.rooms.size();
    }
    return n;
}

}  // namespace relay
