/*
 * Keeps what several hosts must agree on: their load, the signed-in sessions, the rooms, the
 * lobby's list changes and the players moving between hosts. Public methods take m_mutex and
 * return copies, while the helpers AddSession, CloseOlder, Change, Forget and PurgeMoves rely on
 * the caller holding it. Hosts are not called from here: work for another host waits in its
 * command queue until TakeCommands, and list changes wait until each host's cursor has passed
 * them. Session and arriving counts change together with the records they count, because
 * QuietestHost chooses by them.
 */
#include "relay/server/RelayDirectory.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "relay/server/AccountSessions.h"

namespace relay {

namespace {

// 128 bits from the system's random source, as hex.
std::string NewToken() {
    std::random_device source;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        // Zero padding keeps each 32-bit part at eight digits, so a token always has 32
        // characters.
        token += fmt::format("{:08x}", source());
    }
    return token;
}

}  // namespace

RelayDirectory::RelayDirectory(const ServerSettings& settings, const Clock& clock)
    : m_settings(settings), m_clock(clock) {}

// ---- hosts ----

size_t RelayDirectory::AddHost(uint16_t port) {
    std::lock_guard lock(m_mutex);
    // The cursor starts at the next change, so a new host does not receive earlier ones; rooms
    // already listed come from ListedRooms. The index returned identifies the host in every other
    // call.
    m_hosts.push_back(Host{port, 0, 0, {}, m_nextChange});
    return m_hosts.size() - 1;
}

size_t RelayDirectory::HostCount() const {
    std::lock_guard lock(m_mutex);
    return m_hosts.size();
}

uint16_t RelayDirectory::HostPort(size_t host) const {
    std::lock_guard lock(m_mutex);
    return m_hosts.at(host).port;
}

size_t RelayDirectory::QuietestHost(size_t current) const {
    std::lock_guard lock(m_mutex);
    // Players still on their way count as load, so a run of moves does not pile onto one host
    // before the first of them arrives.
    auto load = [&](size_t h) { return m_hosts[h].sessions + m_hosts[h].arriving; };
    size_t best = current;
    for (size_t h = 0; h < m_hosts.size(); ++h) {
        // Only a strictly lower load wins, so a tie keeps the player on `current`, which must be a
        // valid index. With loads 3 (current), 3 and 2, the third host is chosen.
        if (load(h) < load(best)) {
            best = h;
        }
    }
    return best;
}

void RelayDirectory::Post(size_t host, HostCommand command) {
    std::lock_guard lock(m_mutex);
    m_hosts.at(host).commands.push_back(command);
}

std::vector<HostCommand> RelayDirectory::TakeCommands(size_t host) {
    std::vector<HostCommand> out;
    std::lock_guard lock(m_mutex);
    // The swap empties the queue under the lock, so each command is handed out once, in the order
    // posted.
    out.swap(m_hosts.at(host).commands);
    return out;
}

// ---- sessions ----

void RelayDirectory::AddSession(const std::string& userId, const SessionRef& session) {
    m_sessions[userId].push_back(Session{session, {}});
    ++m_hosts.at(session.host).sessions;
}

// Makes space for one more session and must run before the new one is added. With a limit of 2 and
// held nonces 5, 7 and 9, it drops 5 and 7. Only sessions on the new session's own host are
// returned, for the caller to close; other hosts get a Replace command.
std::vector<SessionRef> RelayDirectory::CloseOlder(const std::string& userId, const SessionRef& session, size_t limit) {
    auto it = m_sessions.find(userId);
    if (it == m_sessions.end()) {
        return {};
    }
    std::vector<std::pair<uint64_t, SessionRef>> held;
    for (const Session& s : it->second) {
        held.emplace_back(s.ref.nonce, s.ref);
    }
    std::vector<SessionRef> local;
    for (const SessionRef& old : OldestPastLimit(std::move(held), limit)) {
        // The session stops counting now, not when its connection closes. A later SignOut for it
        // finds no record and leaves the count alone.
        --m_hosts.at(old.host).sessions;
        std::erase_if(it->second, [&](const Session& s) { return s.ref == old; });
        if (old.host == session.host) {
            local.push_back(old);
        } else {
            m_hosts.at(old.host).commands.push_back(HostCommand{HostCommand::Kind::Replace, old.peer, old.nonce});
        }
    }
    if (it->second.empty()) {
        // An account with no sessions has no entry; AddSession creates it again.
        m_sessions.erase(it);
    }
    return local;
}

std::vector<SessionRef> RelayDirectory::SignIn(const std::string& userId, SessionRef session, size_t limit) {
    std::lock_guard lock(m_mutex);
    std::vector<SessionRef> close = CloseOlder(userId, session, limit);
    AddSession(userId, session);
    return close;
}

std::vector<SessionRef> RelayDirectory::Arrive(const std::string& userId, SessionRef session, const SessionRef& from,
                                               size_t limit) {
    std::lock_guard lock(m_mutex);
    // Whatever is left of the old connection goes, session or not.
    m_hosts.at(from.host).commands.push_back(HostCommand{HostCommand::Kind::Moved, from.peer, from.nonce});
    auto it = m_sessions.find(userId);
    if (it != m_sessions.end()) {
        for (Session& held : it->second) {
            // The old session is still held, so the new connection takes its slot. The account's
            // total stays the same, hence no limit check; only the host counts shift. The room
            // name starts empty until SetRoom is called.
            if (held.ref == from) {
                --m_hosts.at(from.host).sessions;
                ++m_hosts.at(session.host).sessions;
                held = Session{session, {}};
                return {};
            }
        }
    }
    // The old session is already gone, for example signed out or replaced during the move, so this
    // counts as a fresh sign-in under the limit.
    std::vector<SessionRef> close = CloseOlder(userId, session, limit);
    AddSession(userId, session);
    return close;
}

void RelayDirectory::SignOut(const std::string& userId, const SessionRef& session) {
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(userId);
    if (it == m_sessions.end()) {
        return;
    }
    const size_t before = it->second.size();
    std::erase_if(it->second, [&](const Session& s) { return s.ref == session; });
    // Lower the count only if a record was really removed: CloseOlder or Arrive may have dropped
    // this session and adjusted the count already.
    if (it->second.size() < before) {
        --m_hosts.at(session.host).sessions;
    }
    if (it->second.empty()) {
        m_sessions.erase(it);
    }
}

void RelayDirectory::Rename(const std::string& from, const std::string& to, const SessionRef& session) {
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(from);
    if (it == m_sessions.end()) {
        return;
    }
    auto held = std::find_if(it->second.begin(), it->second.end(), [&](const Session& s) { return s.ref == session; });
    if (held == it->second.end()) {
        return;
    }
    // Copied before the erase destroys it. The session keeps its host and room, so no count
    // changes.
    const Session renamed = *held;
    it->second.erase(held);
    if (it->second.empty()) {
        m_sessions.erase(it);
    }
    m_sessions[to].push_back(renamed);
}

void RelayDirectory::SetRoom(const std::string& userId, const SessionRef& session, const std::string& roomName) {
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(userId);
    if (it == m_sessions.end()) {
        return;
    }
    for (Session& s : it->second) {
        if (s.ref == session) {
            // An empty name means the session is in no room, which is how Friends reads it.
            s.roomName = roomName;
        }
    }
}

std::vector<wire::FriendRecord> RelayDirectory::Friends(const std::vector<std::string>& userIds) const {
    std::vector<wire::FriendRecord> out;
    std::lock_guard lock(m_mutex);
    for (const std::string& user : userIds) {
        // Each requested id gets a record, in the order asked; an unknown user is reported as
        // offline. With several sessions the user is online if one exists, and the last session
        // that has a room supplies the room name.
        wire::FriendRecord record{user, false, false, {}};
        auto it = m_sessions.find(user);
        if (it != m_sessions.end()) {
            for (const Session& s : it->second) {
                record.online = true;
                if (!s.roomName.empty()) {
                    record.inRoom = true;
                    record.roomName = s.roomName;
                }
            }
        }
        out.push_back(std::move(record));
    }
    return out;
}

// ---- rooms ----

RelayDirectory::Refusal RelayDirectory::AddRoom(const std::string& region, std::string& name,
                                                const std::string& appVersion, const std::string& creator,
                                                size_t host) {
    // An empty `name` is filled in for the caller. An empty Refusal means the room was added.
    std::lock_guard lock(m_mutex);
    auto& rooms = m_rooms[region];
    if (name.empty()) {
        do {
            // Players may have picked a name of this form themselves, so numbers are tried until
            // one is free in the region.
            name = "room-" + std::to_string(m_nextRoomNumber++);
        } while (rooms.count(name));
    }
    if (rooms.count(name)) {
        return {ErrorCode::RoomNameTaken, "A room with that name exists."};
    }
    if (rooms.size() >= m_settings.maxRoomsPerRegion) {
        return {ErrorCode::TooManyRooms, "No more rooms in this region."};
    }
    auto made = m_roomsMade.find(creator);
    // With a limit of 3, an account that has three rooms standing is refused a fourth; RemoveRoom
    // gives the slot back.
    if (made != m_roomsMade.end() && made->second >= m_settings.maxRoomsPerAccount) {
        return {ErrorCode::TooManyRooms, "This account has made too many rooms."};
    }
    // The room starts unlisted: FindRoom sees it at once, but the lobby does not until
    // UpdateListings delivers its entry.
    rooms.emplace(name, RoomRecord{host, appVersion, creator, false, {}});
    ++m_roomsMade[creator];
    return {};
}

void RelayDirectory::RemoveRoom(const std::string& region, const std::string& name) {
    std::lock_guard lock(m_mutex);
    auto rooms = m_rooms.find(region);
    if (rooms == m_rooms.end()) {
        return;
    }
    auto it = rooms->second.find(name);
    if (it == rooms->second.end()) {
        return;
    }
    // Lobbies were told only of listed rooms, so only those need a removal. It must be recorded
    // before the erase, while the record still holds the appVersion.
    if (it->second.listed) {
        wire::RoomListEntry gone;
        gone.name = name;
        gone.removed = true;
        Change(region, it->second.appVersion, std::move(gone));
    }
    auto made = m_roomsMade.find(it->second.creator);
    // The creator's entry goes when its last room does, so the map holds only accounts with rooms.
    if (made != m_roomsMade.end() && --made->second == 0) {
        m_roomsMade.erase(made);
    }
    rooms->second.erase(it);
}

std::optional<RelayDirectory::RoomPlace> RelayDirectory::FindRoom(const std::string& region,
                                                                  const std::string& name) const {
    std::lock_guard lock(m_mutex);
    auto rooms = m_rooms.find(region);
    if (rooms == m_rooms.end()) {
        return std::nullopt;
    }
    auto it = rooms->second.find(name);
    if (it == rooms->second.end()) {
        return std::nullopt;
    }
    return RoomPlace{it->second.host, it->second.appVersion};
}

// ---- the lobby ----

void RelayDirectory::Change(const std::string& region, const std::string& appVersion, wire::RoomListEntry entry) {
    // Numbers only grow and entries are appended, so the list stays in the order the changes
    // happened.
    m_listChanges.emplace_back(m_nextChange++, RoomListing{region, appVersion, std::move(entry)});
}

void RelayDirectory::UpdateListings(const std::vector<RoomListing>& changed) {
    std::lock_guard lock(m_mutex);
    for (const RoomListing& listing : changed) {
        auto rooms = m_rooms.find(listing.region);
        if (rooms == m_rooms.end()) {
            continue;
        }
        auto it = rooms->second.find(listing.entry.name);
        // A listing can come in after its room was removed. Skipping it keeps the room from
        // reappearing in lobbies, since RemoveRoom has already announced its end.
        if (it == rooms->second.end()) {
            continue;
        }
        RoomRecord& room = it->second;
        if (listing.entry.removed) {
            // Hiding a room that is already hidden adds no second removal.
            if (room.listed) {
                room.listed = false;
                wire::RoomListEntry gone;
                gone.name = listing.entry.name;
                gone.removed = true;
                Change(listing.region, room.appVersion, std::move(gone));
            }
            continue;
        }
        room.listed = true;
        room.entry = listing.entry;
        Change(listing.region, room.appVersion, listing.entry);
    }
}

std::vector<wire::RoomListEntry> RelayDirectory::ListedRooms(const std::string& region,
                                                             const std::string& appVersion) const {
    std::vector<wire::RoomListEntry> out;
    std::lock_guard lock(m_mutex);
    auto rooms = m_rooms.find(region);
    if (rooms == m_rooms.end()) {
        return out;
    }
    for (const auto& [name, room] : rooms->second) {
        if (room.listed && room.appVersion == appVersion) {
            out.push_back(room.entry);
        }
    }
    return out;
}

std::vector<RoomListing> RelayDirectory::TakeListChanges(size_t host) {
    std::vector<RoomListing> out;
    std::lock_guard lock(m_mutex);
    // The cursor is the first change this host has not taken. Say the cursors are 5 and 8 and the
    // next number is 10: the first host takes 5 to 9 and moves to 10, the minimum becomes 8, and
    // changes 5 to 7 are dropped. A host that stops calling this keeps later changes in memory for
    // all.
    uint64_t& cursor = m_hosts.at(host).listCursor;
    for (const auto& [sequence, change] : m_listChanges) {
        if (sequence >= cursor) {
            out.push_back(change);
        }
    }
    cursor = m_nextChange;
    uint64_t oldest = m_nextChange;
    for (const Host& h : m_hosts) {
        oldest = std::min(oldest, h.listCursor);
    }
    std::erase_if(m_listChanges, [&](const auto& change) { return change.first < oldest; });
    return out;
}

// ---- moves ----

void RelayDirectory::Forget(std::map<std::string, PlayerMove>::iterator move) {
    // Every move leaves through here, so the arriving count matches the pending moves. The count
    // is lowered first because the erase invalidates `move`.
    --m_hosts.at(move->second.to).arriving;
    m_moves.erase(move);
}

void RelayDirectory::PurgeMoves(double now) {
    for (auto it = m_moves.begin(); it != m_moves.end();) {
        // Taken before Forget, which invalidates `it`.
        auto next = std::next(it);
        if (it->second.expiresAt < now) {
            Forget(it);
        }
        it = next;
    }
}

std::string RelayDirectory::AddMove(PlayerMove move) {
    std::string token = NewToken();
    std::lock_guard lock(m_mutex);
    // Clears abandoned moves, so their targets no longer look busier than they are.
    PurgeMoves(m_clock.Now());
    for (auto it = m_moves.begin(); it != m_moves.end(); ++it) {
        // A session has at most one pending move: a new one cancels the earlier token, and the
        // search can stop at the first match.
        if (it->second.from == move.from) {
            Forget(it);
            break;
        }
    }
    move.expiresAt = m_clock.Now() + m_settings.authTimeoutSeconds;
    // Reads `to` before the move is handed over to the map on the next line.
    ++m_hosts.at(move.to).arriving;
    m_moves.emplace(token, std::move(move));
    return token;
}

std::optional<PlayerMove> RelayDirectory::TakeMove(const std::string& token) {
    std::lock_guard lock(m_mutex);
    auto it = m_moves.find(token);
    if (it == m_moves.end()) {
        return std::nullopt;
    }
    PlayerMove move = std::move(it->second);
    // A token works once, and it is used up even when it turns out to be expired.
    Forget(it);
    // With a timeout of 10, a move added at 100 can still be taken at 110 but not at 110.5.
    // PurgeMoves uses the same comparison.
    if (move.expiresAt < m_clock.Now()) {
        return std::nullopt;
    }
    return move;
}

}  // namespace relay
