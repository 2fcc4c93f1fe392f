#pragma once
// What the relay hosts of one process share. Each host (a RelayServer on its own ENet host and thread) keeps
// its own peers and rooms and comes here only for what concerns the whole process: who is signed in (the
// session limit per account, the friend lookup), which rooms exist in a region and on which host (unique
// names, the limits per region and per account), what the lobby lists, the move of a player to the host of its
// room, and the messages hosts leave each other. A process with one host has a directory of one.
// Thread-safe; every call is short.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "relay/server/ServerSettings.h"
#include "relay/transport/Clock.h"
#include "relay/transport/Transport.h"
#include "relay/wire/Protocol.h"

namespace relay {

// One signed-in connection: its host, the host's name for the peer, and a number that grows with each
// connection of the process (the oldest session has the smallest).
struct SessionRef {
    size_t host = 0;
    PeerId peer = 0;
    uint64_t nonce = 0;
    bool operator==(const SessionRef&) const = default;
};

// What one host asks of another.
struct HostCommand {
    enum class Kind : uint8_t {
        Replace,  // the account signed in again elsewhere: close this session and say so
        Moved,    // the player went on to another host: close this connection without a word
    };
    Kind kind = Kind::Replace;
    PeerId peer = 0;
    uint64_t nonce = 0;
};

// A player on its way to another host of the process, kept under a one-time token until it arrives.
struct PlayerMove {
    std::string userId;  // the verified display name
    std::string ticket;  // kept to re-check a nickname change there
    std::string appVersion, region;
    bool inLobby = false;
    std::optional<wire::JoinRoom> join;  // carried out on arrival; none for a login
    SessionRef from;
    size_t to = 0;  // the host it goes to
    double expiresAt = 0;
};

// A room's line in the lobby as its host sees it now; `entry.removed` when the lobby should not list it.
struct RoomListing {
    std::string region, appVersion;
    wire::RoomListEntry entry;
};

class RelayDirectory {
public:
    // The limits per region and per account come from `settings`; moves expire on `clock`.
    RelayDirectory(const ServerSettings& settings, const Clock& clock);

    // ---- hosts ----
    // A host and the port clients reach it on (0 for the address they were given); returns its index.
    size_t AddHost(uint16_t port);
    size_t HostCount() const;
    uint16_t HostPort(size_t host) const;
    // The host with the fewest sessions, players on their way there counted; `current` when it has no more.
    size_t QuietestHost(size_t current) const;
    void Post(size_t host, HostCommand command);
    std::vector<HostCommand> TakeCommands(size_t host);

    // ---- sessions ----
    uint64_t NextNonce() { return m_nextNonce.fetch_add(1) + 1; }
    // Registers a login. The account's older sessions past `limit` (at least one stays, the new one) are
    // closed: those of other hosts are told (Replace), those of `session.host` are returned, oldest first.
    std::vector<SessionRef> SignIn(const std::string& userId, SessionRef session, size_t limit);
    // A session that arrived through a move takes the place of the one it came from, which is told to close
    // quietly (Moved); when that one is gone already this is a login of its own.
    std::vector<SessionRef> Arrive(const std::string& userId, SessionRef session, const SessionRef& from, size_t limit);
    void SignOut(const std::string& userId, const SessionRef& session);
    void Rename(const std::string& from, const std::string& to, const SessionRef& session);
    // The room the session is in, for the friend lookup; empty when none.
    void SetRoom(const std::string& userId, const SessionRef& session, const std::string& roomName);
    std::vector<wire::FriendRecord> Friends(const std::vector<std::string>& userIds) const;

    // ---- rooms ----
    struct Refusal {
        ErrorCode code = ErrorCode::Ok;
        std::string message;
    };
    // Adds a room of `host`; an empty name becomes a new one ("room-N"). Refused when the name is taken or a
    // limit is reached.
    Refusal AddRoom(const std::string& region, std::string& name, const std::string& appVersion,
                    const std::string& creator, size_t host);
    void RemoveRoom(const std::string& region, const std::string& name);
    struct RoomPlace {
        size_t host = 0;
        std::string appVersion;
    };
    std::optional<RoomPlace> FindRoom(const std::string& region, const std::string& name) const;

    // ---- the lobby ----
    // The lines of rooms whose listing changed. A hidden or empty room is never named, unless to take back
    // what the lobby was shown.
    void UpdateListings(const std::vector<RoomListing>& changed);
    std::vector<wire::RoomListEntry> ListedRooms(const std::string& region, const std::string& appVersion) const;
    // The lobby's changes since this host last asked, in order.
    std::vector<RoomListing> TakeListChanges(size_t host);

    // ---- moves ----
    // A one-time token for `move`; a newer move of the same session replaces an older one.
    std::string AddMove(PlayerMove move);
    // The move of `token` when it is known and not expired; it is used up either way.
    std::optional<PlayerMove> TakeMove(const std::string& token);

private:
    struct Session {
        SessionRef ref;
        std::string roomName;
    };
    struct RoomRecord {
        size_t host = 0;
        std::string appVersion, creator;
        bool listed = false;
        wire::RoomListEntry entry;
    };
    struct Host {
        uint16_t port = 0;
        size_t sessions = 0;
        size_t arriving = 0;  // moves under way to this host
        std::vector<HostCommand> commands;
        uint64_t listCursor = 0;
    };

    std::vector<SessionRef> CloseOlder(const std::string& userId, const SessionRef& session, size_t limit);
    void AddSession(const std::string& userId, const SessionRef& session);
    void Change(const std::string& region, const std::string& appVersion, wire::RoomListEntry entry);
    void PurgeMoves(double now);
    void Forget(std::map<std::string, PlayerMove>::iterator move);

    const ServerSettings m_settings;
    const Clock& m_clock;
    mutable std::mutex m_mutex;
    std::atomic<uint64_t> m_nextNonce{0};
    std::vector<Host> m_hosts;
    std::unordered_map<std::string, std::vector<Session>> m_sessions;  // by user id
    std::map<std::string, std::map<std::string, RoomRecord>> m_rooms;  // region -> name -> room
    std::unordered_map<std::string, size_t> m_roomsMade;               // open rooms by the user id that made them
    uint64_t m_nextRoomNumber = 1;
    std::vector<std::pair<uint64_t, RoomListing>> m_listChanges;  // (sequence, change), oldest first
    uint64_t m_nextChange = 0;
    std::map<std::string, PlayerMove> m_moves;  // by token
};

}  // namespace relay
