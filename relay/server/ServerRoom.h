#pragma once
// One room of the relay server: its players, properties, event cache and networked objects. Every request
// arrives with the sender's actor number as the server knows it; nothing a payload claims is trusted.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "relay/server/ServerSettings.h"
#include "relay/transport/Clock.h"
#include "relay/transport/Transport.h"
#include "relay/wire/Protocol.h"

namespace relay {

class ServerRoom;

// What a room hands back to its server: messages for peers, the requests of a peer that it dropped, and that
// the lobby should hear of it.
class RoomOutbox {
public:
    virtual ~RoomOutbox() = default;
    virtual void SendTo(PeerId peer, std::span<const uint8_t> message, Delivery delivery) = 0;
    // One encoded wire::StreamEntry for the peer's stream batch of this pass.
    virtual void StreamTo(PeerId peer, std::span<const uint8_t> entry) = 0;
    virtual void Dropped(PeerId peer, DropReason reason) = 0;
    // What the lobby lists of the room changed; said once until the server calls ListingTaken.
    virtual void ListingChanged(ServerRoom& room) = 0;
};

struct JoinRequest {
    PeerId peer = 0;
    std::string nickname, userId, password;
    Table playerProps;
};

class ServerRoom {
public:
    // `creator` is the user id of the account that made the room.
    ServerRoom(std::string name, std::string region, std::string appVersion, std::string creator,
               const wire::RoomOptions& options, const Clock& clock, const ServerSettings& settings, ServerStats& stats,
               RoomOutbox& outbox);

    // Whether a properties table stays within the key and memory limits of one table.
    static bool PropertiesFit(const Table& props, const ServerSettings& settings);

    const std::string& Name() const { return m_name; }
    const std::string& Region() const { return m_region; }
    const std::string& AppVersion() const { return m_appVersion; }
    const std::string& Creator() const { return m_creator; }
    bool Empty() const { return m_members.empty(); }
    size_t PlayerCount() const { return m_members.size(); }
    bool Listed() const { return m_visible; }
    int32_t Master() const { return m_master; }
    double CreatedAt() const { return m_createdAt; }

    // Why `request` may not join, or Ok.
    ErrorCode CheckJoin(const JoinRequest& request) const;
    // Adds the player, sends it the room and the ordered replay of the cache, tells the others.
    int32_t Join(const JoinRequest& request, bool created);
    void Leave(int32_t actor);

    void SetProperties(int32_t sender, const wire::SetProperties& request);
    void SetState(int32_t sender, const wire::SetRoomState& request);
    void RaiseEvent(int32_t sender, const wire::RaiseEvent& request, Delivery delivery);
    void RemoteCall(int32_t sender, const wire::RemoteCall& request, Delivery delivery);
    void Instantiate(int32_t sender, const wire::Instantiate& request);
    void Destroy(int32_t sender, int32_t instantiationId);
    // One send of a view's stream, relayed to the others in their next stream batch.
    void Stream(int32_t sender, int32_t viewId, uint64_t version, std::span<const uint8_t> values);
    void DeclareShape(int32_t sender, const wire::StreamShape& request);
    void SetVoice(int32_t sender, const wire::SetVoiceState& request);
    void Rename(int32_t actor, const std::string& nickname);

    wire::RoomListEntry ListEntry() const;
    void ListingTaken() { m_listChanged = false; }
    // What the room holds in memory: its cache, properties, players and objects.
    size_t RetainedBytes() const;

private:
    struct Member {
        PeerId peer = 0;
        wire::PlayerRecord record;
    };
    enum class CacheKind : uint8_t { Event, Call, Instantiation };
    struct CacheEntry {
        CacheKind kind;
        int32_t sender = 0;
        uint8_t code = 0;    // events
        int32_t viewId = 0;  // calls
        int32_t instantiationId = 0;
        Value content;  // events: matched by the removal filter
        std::vector<uint8_t> bytes;
        size_t retained = 0;  // what the entry holds in memory, set when it is added
    };
    struct CacheUsage {
        size_t items = 0, bytes = 0;
    };
    struct NetObject {
        int32_t owner = 0;
        std::vector<int32_t> viewIds;
    };

    wire::Stamp StampFor(int32_t sender) const;
    Table Masked(const Table& props) const;
    void ListChanged();
    void ToAll(std::span<const uint8_t> bytes, Delivery delivery, int32_t except = 0);
    void ToActor(int32_t actor, std::span<const uint8_t> bytes, Delivery delivery);
    bool AddToCache(CacheEntry entry);
    // Removes the cache entries `drop` selects, keeping the byte count right.
    template <class Pred>
    void EraseFromCache(Pred drop);
    // The actor whose stream a view accepts: its instantiator, or the master for scene views; 0 if unknown.
    int32_t ViewOwner(int32_t viewId) const;
    // Removes an object, its kept calls and its cached instantiation, and tells everyone but `except`.
    void RemoveObject(int32_t instantiationId, int32_t stampSender, int32_t except);
    void Refuse(int32_t actor, Operation operation, ErrorCode code, std::string message, int32_t target = 0);
    // Counts a request of `actor` that it may not make.
    void Forbid(int32_t actor);

    std::string m_name, m_region, m_appVersion, m_creator;
    const ServerSettings& m_settings;
    ServerStats& m_stats;
    RoomOutbox& m_outbox;
    const Clock& m_clock;
    double m_createdAt;
    int32_t m_maxPlayers;
    bool m_open, m_visible;
    Table m_props;
    std::vector<std::string> m_lobbyKeys;
    bool m_cleanupCacheOnLeave;
    std::set<std::string> m_expectedUsers;
    int32_t m_nextActor = 1;
    int32_t m_master = 0;
    std::map<int32_t, Member> m_members;  // actor order
    std::deque<CacheEntry> m_cache;
    CacheUsage m_cacheUsage;
    std::map<int32_t, CacheUsage> m_cacheBySender;  // actors with something in the cache
    std::map<int32_t, NetObject> m_objects;         // by instantiation id
    std::map<int32_t, int32_t> m_viewToObject;      // view id -> instantiation id
    bool m_listChanged = false;
    Writer m_entry;  // the stream entry being relayed, its memory kept
};

}  // namespace relay
