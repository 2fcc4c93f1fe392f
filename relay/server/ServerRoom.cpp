/*
 * Keeps one room's whole state and turns each member's request into checks, state changes and
 * encoded messages handed to the outbox. A joiner passes CheckJoin first, then Join adds it, sends
 * the room's state and replays the cache, so latecomers end up with the objects, buffered calls
 * and events that earlier members saw. Objects, the view index, the cache and its usage counters
 * describe the same things and must change together, which is why removals go through RemoveObject
 * and EraseFromCache and additions through AddToCache. Actor number 0 stands for nobody: no
 * master, no owner, no exception in a broadcast, or the room itself as a property target.
 */
#include "relay/server/ServerRoom.h"

#include <algorithm>
#include <climits>

#include "relay/wire/RetainedSize.h"

namespace relay {

namespace {

// Wraps any single message type into the ServerMessage that goes on the wire. The message is taken
// by value so that callers can move large ones in.
template <class Message>
std::vector<uint8_t> Encode(Message message) {
    return wire::EncodeMessage(wire::ServerMessage(std::move(message)));
}

}  // namespace

// The one way out of the cache. The accounting sits inside the predicate, so both the room's
// totals and the sender's share drop in the same step as the entry; erasing from m_cache directly
// would leave the limits counting bytes that are gone.
template <class Pred>
void ServerRoom::EraseFromCache(Pred drop) {
    std::erase_if(m_cache, [&](const CacheEntry& e) {
        if (!drop(e)) {
            return false;
        }
        m_cacheUsage.items -= 1;
        m_cacheUsage.bytes -= e.retained;
        // The lookup needs no check, because AddToCache creates a share for the sender of each
        // entry it stores, and a share is erased only with its last entry.
        auto sender = m_cacheBySender.find(e.sender);
        sender->second.items -= 1;
        sender->second.bytes -= e.retained;
        // Dropping empty shares keeps the map limited to senders that still have something cached,
        // and RetainedBytes charges a map node for each of them.
        if (sender->second.items == 0) {
            m_cacheBySender.erase(sender);
        }
        return true;
    });
}

// Both limits are inclusive: a table with exactly maxPropertyKeys keys still fits. The size is
// counted as heap memory held, not as encoded length.
bool ServerRoom::PropertiesFit(const Table& props, const ServerSettings& settings) {
    return props.size() <= settings.maxPropertyKeys && HeapBytes(props) <= settings.maxPropertyBytes;
}

// A requested player limit of zero or less means the server's own maximum, and a larger one is cut
// down to it. With a server maximum of 16, a request for 0 or 20 gives 16 and a request for 4
// gives 4.
ServerRoom::ServerRoom(std::string name, std::string region, std::string appVersion, std::string creator,
                       const wire::RoomOptions& options, const Clock& clock, const ServerSettings& settings,
                       ServerStats& stats, RoomOutbox& outbox)
    : m_name(std::move(name)),
      m_region(std::move(region)),
      m_appVersion(std::move(appVersion)),
      m_creator(std::move(creator)),
      m_settings(settings),
      m_stats(stats),
      m_outbox(outbox),
      m_clock(clock),
      m_createdAt(clock.Now()),
      m_maxPlayers(options.maxPlayers <= 0 ? settings.maxPlayersPerRoom
                                           : std::min(options.maxPlayers, settings.maxPlayersPerRoom)),
      m_open(options.open),
      m_visible(options.visible),
      m_lobbyKeys(options.lobbyKeys),
      m_cleanupCacheOnLeave(options.cleanupCacheOnLeave),
      m_expectedUsers(options.expectedUsers.begin(), options.expectedUsers.end()) {
    // A null is never stored, so an absent key and a null value mean the same thing; the
    // expected-value check in SetProperties relies on this.
    for (const auto& [key, value] : options.props) {
        if (!value.IsNull()) {
            m_props.emplace(key, value);
        }
    }
}

// Changes nothing and only says whether Join may follow. The order decides which error is
// reported: a closed room comes before a duplicate user, and a full room before a wrong password.
ErrorCode ServerRoom::CheckJoin(const JoinRequest& request) const {
    if (!m_open) {
        return ErrorCode::RoomClosed;
    }
    for (const auto& [actor, member] : m_members) {
        if (member.record.userId == request.userId) {
            return ErrorCode::UserAlreadyInRoom;
        }
    }
    const bool expected = m_expectedUsers.count(request.userId) > 0;
    // Places held for expected users count as taken, except the one held for this user. With a
    // limit of 4, two members and one other expected user, the sum is 2 + 1 + 1 = 4 and the join
    // passes; with a second expected user it is 5 and the room is full.
    size_t reserved = 0;
    for (const std::string& user : m_expectedUsers) {
        if (user != request.userId) {
            ++reserved;
        }
    }
    // Each actor number owns a block of view ids, so numbers run out before the ids would overflow
    // int32. With a block size of 1000 the bound is 2147483 - 1, so the last number given is
    // 2147481 and its block ends at 2147481999.
    const bool idsLeft = m_nextActor < INT32_MAX / m_settings.viewIdBlockSize - 1;
    if (!idsLeft || m_members.size() + reserved + 1 > static_cast<size_t>(m_maxPlayers)) {
        return ErrorCode::RoomFull;
    }
    // An expected user gets in without the password. An empty or non-text password value counts as
    // no password, the same test that Masked uses.
    auto password = m_props.find(m_settings.passwordKey);
    if (password != m_props.end() && !expected) {
        const std::string* text = password->second.As<std::string>();
        if (text && !text->empty() && *text != request.password) {
            return ErrorCode::WrongPassword;
        }
    }
    return ErrorCode::Ok;
}

// Does no checks of its own, so CheckJoin must have returned Ok for the same request. The member
// is stored before RoomJoined is built, so the player list in it includes the joiner. Actor
// numbers only go up here and are not handed out again after a player leaves, so old stamps and
// view ids can't be mistaken for a new player's.
int32_t ServerRoom::Join(const JoinRequest& request, bool created) {
    const int32_t actor = m_nextActor++;
    Member& member = m_members[actor];
    member.peer = request.peer;
    member.record.actor = actor;
    member.record.nickname = request.nickname;
    member.record.userId = request.userId;
    for (const auto& [key, value] : request.playerProps) {
        if (!value.IsNull()) {
            member.record.props.emplace(key, value);
        }
    }
    // The place kept for an expected user is used once it joins.
    m_expectedUsers.erase(request.userId);
    // The first to join becomes master, as does the first to join after the room has emptied,
    // since Leave then sets the master back to 0.
    if (m_master == 0) {
        m_master = actor;
    }

    wire::RoomJoined joined;
    joined.created = created;
    joined.name = m_name;
    joined.actor = actor;
    joined.createdAt = m_createdAt;
    joined.maxPlayers = m_maxPlayers;
    joined.open = m_open;
    joined.visible = m_visible;
    joined.props = Masked(m_props);
    joined.lobbyKeys = m_lobbyKeys;
    joined.expectedUsers.assign(m_expectedUsers.begin(), m_expectedUsers.end());
    joined.master = m_master;
    for (const auto& [a, m] : m_members) {
        joined.players.push_back(m.record);
    }
    // Must use the same formula as Instantiate, which refuses ids outside the block. With a block
    // size of 1000, actor 2 gets 2000 to 2999.
    joined.viewIdBlockStart = actor * m_settings.viewIdBlockSize;
    joined.viewIdBlockSize = m_settings.viewIdBlockSize;
    m_outbox.SendTo(request.peer, Encode(std::move(joined)), Delivery::Reliable);
    // One ordered replay before any live traffic reaches the joiner.
    for (const CacheEntry& entry : m_cache) {
        m_outbox.SendTo(request.peer, entry.bytes, Delivery::Reliable);
    }
    m_outbox.SendTo(request.peer, Encode(wire::ReplayDone{}), Delivery::Reliable);

    // The joiner is left out because its own record already came in RoomJoined.
    ToAll(Encode(wire::PlayerJoined{member.record}), Delivery::Reliable, actor);
    ListChanged();
    return actor;
}

// The member is erased first, so none of the messages below go to the player who left. Calling it
// for an actor that isn't in the room does nothing.
void ServerRoom::Leave(int32_t actor) {
    if (!m_members.erase(actor)) {
        return;
    }
    if (m_cleanupCacheOnLeave) {
        // The ids are collected before anything is removed, because RemoveObject erases from
        // m_objects and would invalidate a loop running over it.
        std::vector<int32_t> owned;
        for (const auto& [id, object] : m_objects) {
            if (object.owner == actor) {
                owned.push_back(id);
            }
        }
        for (int32_t id : owned) {
            RemoveObject(id, actor, 0);
        }
        // RemoveObject has already dropped the calls tied to the player's objects. This takes the
        // calls it buffered on other views; its cached events stay in the room.
        EraseFromCache([actor](const CacheEntry& e) { return e.kind == CacheKind::Call && e.sender == actor; });
    }
    ToAll(Encode(wire::PlayerLeft{actor}), Delivery::Reliable);
    // Runs after the cleanup, so the destroy messages of a departing master are still stamped as
    // coming from the master. The successor is the first member left in the map's order.
    if (m_master == actor) {
        m_master = m_members.empty() ? 0 : m_members.begin()->first;
        if (m_master != 0) {
            ToAll(Encode(wire::MasterChanged{m_master}), Delivery::Reliable);
        }
    }
    ListChanged();
}

// Writes the room's table for target 0, or the sender's own. The write is all or nothing: the
// expected values and the size limits are checked before the table changes. The sender must be a
// member, since at() throws otherwise.
void ServerRoom::SetProperties(int32_t sender, const wire::SetProperties& request) {
    const int32_t target = request.targetActor;
    if (target != 0 && target != sender) {
        Forbid(sender);
        Refuse(sender, Operation::SetProperties, ErrorCode::Forbidden, "Only a player writes its own properties.",
               target);
        return;
    }
    Table& table = target == 0 ? m_props : m_members.at(sender).record.props;
    if (request.expected) {
        for (const auto& [key, expected] : *request.expected) {
            auto it = table.find(key);
            // A missing key reads as null, so expecting null means the key must not exist yet.
            // That lets one of several players claim a key: the first write succeeds and the next
            // gets StaleProperties.
            const Value current = it == table.end() ? Value() : it->second;
            if (!(current == expected)) {
                Refuse(sender, Operation::SetProperties, ErrorCode::StaleProperties,
                       "The expected value of " + key + " did not match.", target);
                return;
            }
        }
    }
    if (request.props.empty()) {
        return;
    }
    // The changes are made on a copy because only the final table can be measured: one request may
    // remove a large value and add another. A refusal then leaves the real table untouched.
    Table updated = table;
    bool listedChange = false;
    for (const auto& [key, value] : request.props) {
        if (value.IsNull()) {
            updated.erase(key);
        } else {
            updated.insert_or_assign(key, value);
        }
        if (target == 0 && std::find(m_lobbyKeys.begin(), m_lobbyKeys.end(), key) != m_lobbyKeys.end()) {
            listedChange = true;
        }
    }
    if (!PropertiesFit(updated, m_settings)) {
        Refuse(sender, Operation::SetProperties, ErrorCode::InvalidRequest, "Too many or too large properties.",
               target);
        return;
    }
    table = std::move(updated);
    if (listedChange) {
        ListChanged();
    }
    // Carries just the requested changes, with nulls for removed keys, and goes to the sender too
    // as its confirmation.
    wire::PropertiesChanged changed{target, target == 0 ? Masked(request.props) : request.props, sender};
    ToAll(Encode(std::move(changed)), Delivery::Reliable);
}

// A field that isn't set in the request keeps its value, and the broadcast carries both current
// values.
void ServerRoom::SetState(int32_t sender, const wire::SetRoomState& request) {
    // Whether others may join or find the room is the master's choice alone.
    if (sender != m_master) {
        Forbid(sender);
        return;
    }
    if (request.open) {
        m_open = *request.open;
    }
    if (request.visible) {
        m_visible = *request.visible;
    }
    ListChanged();
    ToAll(Encode(wire::RoomStateChanged{m_open, m_visible}), Delivery::Reliable);
}

// Either removes cached events or sends a new one; a removal sends nothing to the members. Whether
// AddToCache accepts the event affects later joiners only, as delivery to the present members goes
// on regardless.
void ServerRoom::RaiseEvent(int32_t sender, const wire::RaiseEvent& request, Delivery delivery) {
    if (request.caching == EventCaching::RemoveFromRoomCache) {
        const Table* filter = request.content.As<Table>();
        EraseFromCache([&](const CacheEntry& e) {
            if (e.kind != CacheKind::Event || e.code != request.code) {
                return false;
            }
            // Without a filter table, or with an empty one, every cached event of this code goes.
            // With a filter, the entry's content must be a table that matches it, so events with
            // other content stay.
            if (!filter || filter->empty()) {
                return true;
            }
            const Table* content = e.content.As<Table>();
            return content && TableContains(*content, *filter);
        });
        return;
    }
    std::vector<uint8_t> bytes = Encode(wire::EventData{request.code, request.content, StampFor(sender)});
    if (request.caching == EventCaching::AddToRoomCache) {
        CacheEntry entry{CacheKind::Event, sender, request.code, 0, 0, request.content, bytes};
        AddToCache(std::move(entry));
    }
    switch (request.receivers) {
        case EventReceivers::All:
            ToAll(bytes, delivery);
            break;
        case EventReceivers::Others:
            ToAll(bytes, delivery, sender);
            break;
        case EventReceivers::Targets: {
            // The set removes repeats, so targets 2, 2, 3 give one message to each of 2 and 3.
            // Numbers of players who have left are ignored by ToActor.
            std::set<int32_t> targets(request.targets.begin(), request.targets.end());
            for (int32_t actor : targets) {
                ToActor(actor, bytes, delivery);
            }
            break;
        }
    }
}

void ServerRoom::RemoteCall(int32_t sender, const wire::RemoteCall& request, Delivery delivery) {
    if (request.method.empty() || request.method.size() > m_settings.maxNameBytes) {
        Forbid(sender);
        return;
    }
    std::vector<uint8_t> bytes = Encode(wire::CallData{request.viewId, request.method, request.args, StampFor(sender)});
    switch (request.target) {
        // These two are handled alike here: neither sends the call back to its sender.
        // AllViaServer is the one that does, so the sender gets its call in the server's order
        // with everyone else.
        case RpcTarget::All:
        case RpcTarget::Others:
            ToAll(bytes, delivery, sender);
            break;
        case RpcTarget::AllViaServer:
            ToAll(bytes, delivery);
            break;
        case RpcTarget::Player:
            ToActor(request.targetActor, bytes, delivery);
            break;
        case RpcTarget::AllBuffered:
        case RpcTarget::OthersBuffered: {
            // Ties the call to the object that holds the view, so RemoveObject drops it with the
            // object and a later joiner isn't sent a call for something destroyed. A view outside
            // any instantiated object gets 0, which matches no object.
            auto object = m_viewToObject.find(request.viewId);
            const int32_t instantiationId = object == m_viewToObject.end() ? 0 : object->second;
            AddToCache(CacheEntry{CacheKind::Call, sender, 0, request.viewId, instantiationId, {}, bytes});
            ToAll(bytes, delivery, sender);
            break;
        }
    }
}

// Registers an object whose view ids were chosen by the sender from its own block. All ids are
// checked before anything is stored, so a refused request leaves no partial registration.
void ServerRoom::Instantiate(int32_t sender, const wire::Instantiate& request) {
    // The product is taken in 64 bits so it can't overflow int32. With a block size of 1000,
    // sender 3 may use 3000 to 3999.
    const int64_t blockStart = static_cast<int64_t>(sender) * m_settings.viewIdBlockSize;
    const int64_t blockEnd = blockStart + m_settings.viewIdBlockSize;
    bool valid = !request.templateName.empty() && request.templateName.size() <= m_settings.maxNameBytes &&
                 !request.viewIds.empty() && request.viewIds.size() <= m_settings.maxViewsPerInstantiation;
    std::set<int32_t> seen;
    for (int32_t id : request.viewIds) {
        // An id must lie in the sender's block, belong to no living object and appear once in the
        // request. Sharing an id would make m_viewToObject point to one object while another also
        // lists it.
        valid = valid && id >= blockStart && id < blockEnd && !m_viewToObject.count(id) && seen.insert(id).second;
    }
    if (!valid) {
        Forbid(sender);
        return;
    }
    // The first view id names the object. It is unique among living objects because ids in use
    // were refused above.
    const int32_t instantiationId = request.viewIds.front();
    m_objects[instantiationId] = NetObject{sender, request.viewIds};
    for (int32_t id : request.viewIds) {
        m_viewToObject[id] = instantiationId;
    }
    std::vector<uint8_t> bytes = Encode(wire::InstantiateData{request, StampFor(sender)});
    AddToCache(CacheEntry{CacheKind::Instantiation, sender, 0, 0, instantiationId, {}, bytes});
    ToAll(bytes, Delivery::Reliable, sender);
}

// Allowed to the owner and the master. An unknown id is passed over without a penalty, since the
// owner and the master may both ask to destroy the same object and the second request finds it
// gone.
void ServerRoom::Destroy(int32_t sender, int32_t instantiationId) {
    auto it = m_objects.find(instantiationId);
    if (it == m_objects.end()) {
        return;
    }
    if (it->second.owner != sender && sender != m_master) {
        Forbid(sender);
        return;
    }
    RemoveObject(instantiationId, sender, sender);
}

// Shared by Destroy and Leave, which differ in who is told: Destroy leaves out the requester,
// Leave passes 0 to reach all remaining members. stampSender may be a player already gone from
// m_members.
void ServerRoom::RemoveObject(int32_t instantiationId, int32_t stampSender, int32_t except) {
    auto it = m_objects.find(instantiationId);
    if (it == m_objects.end()) {
        return;
    }
    // The views are unlinked while the iterator is still valid; a view left in the index would
    // make ViewOwner look up a missing object and at() throw.
    for (int32_t id : it->second.viewIds) {
        m_viewToObject.erase(id);
    }
    m_objects.erase(it);
    EraseFromCache([instantiationId](const CacheEntry& e) {
        // Takes the instantiation itself and the calls buffered on its views, whoever sent them.
        // Events carry no object id, so they are excluded by kind.
        return e.kind != CacheKind::Event && e.instantiationId == instantiationId;
    });
    ToAll(Encode(wire::DestroyData{instantiationId, StampFor(stampSender)}), Delivery::Reliable, except);
}

// Ids below the first block belong to whoever is master now, so they change hands with the role.
// With a block size of 1000 those are 1 to 999. A result of 0 means the view has no owner.
int32_t ServerRoom::ViewOwner(int32_t viewId) const {
    if (viewId > 0 && viewId < m_settings.viewIdBlockSize) {
        return m_master;
    }
    auto view = m_viewToObject.find(viewId);
    return view == m_viewToObject.end() ? 0 : m_objects.at(view->second).owner;
}

// Stream values are neither cached nor echoed to the sender. Only the view's current owner may
// send them.
void ServerRoom::Stream(int32_t sender, int32_t viewId, uint64_t version, std::span<const uint8_t> values) {
    const int32_t owner = ViewOwner(viewId);
    if (owner == 0) {
        return;  // a view destroyed a moment ago: nothing to update
    }
    if (owner != sender) {
        Forbid(sender);
        return;
    }
    // One encoding for every receiver; the batch that carries it gives the time.
    m_entry.Clear();
    // The order of these fields is the wire format, so it must stay in step with what the
    // receivers read. m_entry is a buffer reused from one call to the next.
    m_entry.VarUint(wire::PackStreamSender(sender, sender == m_master));
    m_entry.VarUint(wire::PackStreamView(viewId, sender, m_settings.viewIdBlockSize));
    m_entry.VarUint(version);
    m_entry.Bytes(values);
    for (const auto& [actor, member] : m_members) {
        if (actor != sender) {
            m_outbox.StreamTo(member.peer, m_entry.Data());
        }
    }
}

void ServerRoom::DeclareShape(int32_t sender, const wire::StreamShape& request) {
    const auto viewId = static_cast<int32_t>(request.viewId.value);
    // The id arrives in a wider type than the view maps use. A value above INT32_MAX counts as a
    // view without an owner, so the converted number is never looked up in that case.
    const int32_t owner = request.viewId.value <= INT32_MAX ? ViewOwner(viewId) : 0;
    if (owner == 0) {
        return;
    }
    if (owner != sender) {
        Forbid(sender);
        return;
    }
    const std::vector<uint8_t> bytes =
        Encode(wire::StreamShapeData{request.viewId, request.version, request.kinds, StampFor(sender)});
    // Target 0 reaches everyone but the sender, another number reaches that player alone, and the
    // sender's own number sends nothing.
    if (request.targetActor == 0) {
        ToAll(bytes, Delivery::Reliable, sender);
    } else if (request.targetActor != sender) {
        ToActor(request.targetActor, bytes, Delivery::Reliable);
    }
}

void ServerRoom::SetVoice(int32_t sender, const wire::SetVoiceState& request) {
    wire::PlayerRecord& record = m_members.at(sender).record;
    record.voiceTransmit = request.transmit;
    record.voiceSpeaking = request.speaking;
    ToAll(Encode(wire::VoiceState{sender, request.transmit, request.speaking}), Delivery::Reliable);
}

// The user id follows the nickname, so CheckJoin compares later joiners with the new name. The
// actor must be a member, since at() throws otherwise.
void ServerRoom::Rename(int32_t actor, const std::string& nickname) {
    wire::PlayerRecord& record = m_members.at(actor).record;
    record.nickname = nickname;
    record.userId = nickname;
    ToAll(Encode(wire::NicknameChanged{actor, record.nickname, record.userId}), Delivery::Reliable);
}

wire::RoomListEntry ServerRoom::ListEntry() const {
    wire::RoomListEntry entry;
    entry.name = m_name;
    entry.open = m_open;
    entry.visible = m_visible;
    // A hidden or empty room is marked as removed, so the same entry serves both to update and to
    // take away a listing.
    entry.removed = !m_visible || m_members.empty();
    entry.playerCount = static_cast<int32_t>(m_members.size());
    entry.maxPlayers = m_maxPlayers;
    // Only the properties named in the lobby keys are listed; a named key without a value is left
    // out.
    Table listed;
    for (const std::string& key : m_lobbyKeys) {
        auto it = m_props.find(key);
        if (it != m_props.end()) {
            listed.emplace(key, it->second);
        }
    }
    entry.props = Masked(listed);
    return entry;
}

// Gives the sender, whether it is master at this moment, and the time since the room was created.
// Cached messages are stored already encoded, so a replay shows the original time and role, not
// those of the replay.
wire::Stamp ServerRoom::StampFor(int32_t sender) const {
    return wire::Stamp{sender, sender == m_master, m_clock.Now() - m_createdAt};
}

// Works on a copy and replaces a non-empty text password with a marker, so clients learn that a
// password is set without seeing it. The stored value must stay as it is, because CheckJoin
// compares with it.
Table ServerRoom::Masked(const Table& props) const {
    Table out = props;
    auto it = out.find(m_settings.passwordKey);
    if (it != out.end()) {
        const std::string* text = it->second.As<std::string>();
        if (text && !text->empty()) {
            it->second = Value(kPasswordSetMarker);
        }
    }
    return out;
}

// While the flag is set, further changes cause no new notice, so a burst of joins and property
// writes is reported once.
void ServerRoom::ListChanged() {
    if (!m_listChanged) {
        m_listChanged = true;
        m_outbox.ListingChanged(*this);
    }
}

// The default exception matches no member when it is 0, as actor numbers are compared directly.
void ServerRoom::ToAll(std::span<const uint8_t> bytes, Delivery delivery, int32_t except) {
    for (const auto& [actor, member] : m_members) {
        if (actor != except) {
            m_outbox.SendTo(member.peer, bytes, delivery);
        }
    }
}

void ServerRoom::ToActor(int32_t actor, std::span<const uint8_t> bytes, Delivery delivery) {
    auto it = m_members.find(actor);
    if (it != m_members.end()) {
        m_outbox.SendTo(it->second.peer, bytes, delivery);
    }
}

// A full cache refuses the new entry and evicts nothing, because dropping an old instantiation
// would break the replay for later joiners. The room's limit is tested before the player's share,
// and nothing is counted until both have passed.
bool ServerRoom::AddToCache(CacheEntry entry) {
    // The size is stored with the entry so that EraseFromCache later subtracts exactly what was
    // added here.
    entry.retained = sizeof(CacheEntry) + HeapBytes(entry.bytes) + HeapBytes(entry.content);
    if (m_cacheUsage.items >= m_settings.maxCachedItemsPerRoom ||
        m_cacheUsage.bytes + entry.retained > m_settings.maxCachedBytesPerRoom) {
        ++m_stats.cacheFull;
        return false;
    }
    auto sender = m_cacheBySender.find(entry.sender);
    const CacheUsage share = sender == m_cacheBySender.end() ? CacheUsage{} : sender->second;
    if (share.items >= m_settings.maxCachedItemsPerPlayer ||
        share.bytes + entry.retained > m_settings.maxCachedBytesPerPlayer) {
        ++m_stats.cacheShareFull;
        return false;
    }
    CacheUsage& mine = m_cacheBySender[entry.sender];
    mine.items += 1;
    mine.bytes += entry.retained;
    m_cacheUsage.items += 1;
    m_cacheUsage.bytes += entry.retained;
    m_cache.push_back(std::move(entry));
    return true;
}

// Cached entries are taken from the running total instead of being walked again, so the result is
// only right while AddToCache and EraseFromCache keep that total exact.
size_t ServerRoom::RetainedBytes() const {
    size_t bytes = sizeof(ServerRoom) + HeapBytes(m_name) + HeapBytes(m_region) + HeapBytes(m_appVersion) +
                   HeapBytes(m_creator) + HeapBytes(m_entry.Data()) + HeapBytes(m_props) + HeapBytes(m_lobbyKeys) +
                   m_cacheUsage.bytes + m_cacheBySender.size() * MapNodeBytes<decltype(m_cacheBySender)>() +
                   m_viewToObject.size() * MapNodeBytes<decltype(m_viewToObject)>();
    for (const std::string& user : m_expectedUsers) {
        bytes += MapNodeBytes<decltype(m_expectedUsers)>() + HeapBytes(user);
    }
    for (const auto& [actor, member] : m_members) {
        const wire::PlayerRecord& r = member.record;
        bytes += MapNodeBytes<decltype(m_members)>() + HeapBytes(r.nickname) + HeapBytes(r.userId) + HeapBytes(r.props);
    }
    for (const auto& [id, object] : m_objects) {
        bytes += MapNodeBytes<decltype(m_objects)>() + HeapBytes(object.viewIds);
    }
    return bytes;
}

// Counts the refused action and reports it to the outbox against the sender's peer. The client
// itself gets no message from here; callers that owe it an answer also call Refuse.
void ServerRoom::Forbid(int32_t actor) {
    ++m_stats.forbidden;
    auto it = m_members.find(actor);
    if (it != m_members.end()) {
        m_outbox.Dropped(it->second.peer, DropReason::Forbidden);
    }
}

void ServerRoom::Refuse(int32_t actor, Operation operation, ErrorCode code, std::string message, int32_t target) {
    ToActor(actor, Encode(wire::Refused{operation, code, std::move(message), target}), Delivery::Reliable);
}

}  // namespace relay
