#pragma once
// The relay's messages. Each direction is one variant; a message's opcode is its index in that variant, so the
// order below is the wire format: append new messages at the end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "relay/wire/Codec.h"
#include "relay/wire/ErrorCode.h"
#include "relay/wire/Fields.h"
#include "relay/wire/Value.h"

namespace relay {

// Who receives a custom event.
enum class EventReceivers : uint8_t { All, Others, Targets, Last = Targets };
// What a custom event does to the room's event cache.
enum class EventCaching : uint8_t { None, AddToRoomCache, RemoveFromRoomCache, Last = RemoveFromRoomCache };
// Who receives a remote call. All and AllBuffered run on the sender at once; AllViaServer comes back to it.
enum class RpcTarget : uint8_t {
    All,
    Others,
    AllViaServer,
    Player,
    AllBuffered,
    OthersBuffered,
    Last = OthersBuffered
};
// The request a refusal answers.
enum class Operation : uint8_t { CreateRoom, JoinRoom, SetProperties, ChangeNickname, Last = ChangeNickname };

namespace wire {

struct PlayerRecord {
    int32_t actor = 0;
    std::string nickname;
    std::string userId;
    Table props;
    bool voiceTransmit = false;
    bool voiceSpeaking = false;
    template <class V>
    void Fields(V& v) {
        v(actor), v(nickname), v(userId), v(props), v(voiceTransmit), v(voiceSpeaking);
    }
};

struct RoomOptions {
    int32_t maxPlayers = 0;  // 0: the server's limit
    bool visible = true;
    bool open = true;
    Table props;
    std::vector<std::string> lobbyKeys;
    bool cleanupCacheOnLeave = true;
    bool publishUserId = false;  // kept for the game's options; user ids are visible in every room anyway
    std::vector<std::string> expectedUsers;
    template <class V>
    void Fields(V& v) {
        v(maxPlayers), v(visible), v(open), v(props), v(lobbyKeys), v(cleanupCacheOnLeave), v(publishUserId),
            v(expectedUsers);
    }
};

struct RoomListEntry {
    std::string name;
    bool open = false;
    bool visible = false;
    bool removed = false;
    int32_t playerCount = 0;
    int32_t maxPlayers = 0;
    Table props;  // the lobby-listed keys only
    template <class V>
    void Fields(V& v) {
        v(name), v(open), v(visible), v(removed), v(playerCount), v(maxPlayers), v(props);
    }
};

struct FriendRecord {
    std::string userId;
    bool online = false;
    bool inRoom = false;
    std::string roomName;
    template <class V>
    void Fields(V& v) {
        v(userId), v(online), v(inRoom), v(roomName);
    }
};

// Set by the server on everything one player sends to others; receivers trust only this.
struct Stamp {
    int32_t senderActor = 0;
    bool senderWasMaster = false;
    double serverTime = 0;  // seconds since the room was created
    template <class V>
    void Fields(V& v) {
        v(senderActor), v(senderWasMaster), v(serverTime);
    }
};

// ---- client to server ----

struct Authenticate {
    std::string appId, appVersion, ticket, region;
    std::string moveToken;  // a Redirect's token in place of a ticket: the login moves from another host
    template <class V>
    void Fields(V& v) {
        v(appId), v(appVersion), v(ticket), v(region), v(moveToken);
    }
};
struct Ping {
    double clientTime = 0;
    template <class V>
    void Fields(V& v) {
        v(clientTime);
    }
};
struct JoinLobby {
    template <class V>
    void Fields(V&) {}
};
struct LeaveLobby {
    template <class V>
    void Fields(V&) {}
};
struct CreateRoom {
    std::string name;
    RoomOptions options;
    Table playerProps;  // the joiner's own properties, set before it entered
    template <class V>
    void Fields(V& v) {
        v(name), v(options), v(playerProps);
    }
};
struct JoinRoom {
    std::string name, password;
    Table playerProps;
    template <class V>
    void Fields(V& v) {
        v(name), v(password), v(playerProps);
    }
};
struct LeaveRoom {
    template <class V>
    void Fields(V&) {}
};
struct SetProperties {
    int32_t targetActor = 0;  // 0: the room
    Table props;              // a null value removes the key
    std::optional<Table> expected;
    template <class V>
    void Fields(V& v) {
        v(targetActor), v(props), v(expected);
    }
};
struct SetRoomState {
    std::optional<bool> open, visible;
    template <class V>
    void Fields(V& v) {
        v(open), v(visible);
    }
};
struct RaiseEvent {
    uint8_t code = 0;
    Value content;
    EventReceivers receivers = EventReceivers::All;
    std::vector<int32_t> targets;
    EventCaching caching = EventCaching::None;
    template <class V>
    void Fields(V& v) {
        v(code), v(content), v(receivers), v(targets), v(caching);
    }
};
struct RemoteCall {
    int32_t viewId = 0;
    std::string method;
    ValueArray args;
    RpcTarget target = RpcTarget::All;
    int32_t targetActor = 0;
    template <class V>
    void Fields(V& v) {
        v(viewId), v(method), v(args), v(target), v(targetActor);
    }
};
struct Instantiate {
    std::string templateName;
    Vector3 position;
    Quaternion rotation;
    uint8_t group = 0;
    Value data;
    std::vector<int32_t> viewIds;  // the first one names the instantiation
    template <class V>
    void Fields(V& v) {
        v(templateName), v(position), v(rotation), v(group), v(data), v(viewIds);
    }
};
struct Destroy {
    int32_t instantiationId = 0;
    template <class V>
    void Fields(V& v) {
        v(instantiationId);
    }
};
// One send of a view's stream: the values of the shape its owner declared under `version` (StreamShape).
struct StreamData {
    PackedUint viewId;
    PackedUint version;
    ByteArray values;
    template <class V>
    void Fields(V& v) {
        v(viewId), v(version), v(values);
    }
};
struct FindFriends {
    std::vector<std::string> userIds;
    template <class V>
    void Fields(V& v) {
        v(userIds);
    }
};
struct SetVoiceState {
    bool transmit = false, speaking = false;
    template <class V>
    void Fields(V& v) {
        v(transmit), v(speaking);
    }
};
struct ChangeNickname {
    std::string nickname;
    template <class V>
    void Fields(V& v) {
        v(nickname);
    }
};
// The kinds of a view's stream values (StreamCodec.h), declared by its owner, reliably, whenever they change
// and to each player who joins; the updates name the version they were written in.
struct StreamShape {
    PackedUint viewId;
    PackedUint version;
    ByteArray kinds;
    int32_t targetActor = 0;  // 0: every other player of the room
    template <class V>
    void Fields(V& v) {
        v(viewId), v(version), v(kinds), v(targetActor);
    }
};

using ClientMessage = std::variant<Authenticate, Ping, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, LeaveRoom,
                                   SetProperties, SetRoomState, RaiseEvent, RemoteCall, Instantiate, Destroy,
                                   StreamData, FindFriends, SetVoiceState, ChangeNickname, StreamShape>;

// ---- server to client ----

struct AuthResult {
    ErrorCode code = ErrorCode::Ok;
    std::string message, userId, nickname, region;
    std::vector<std::string> regions;
    double serverTime = 0;
    template <class V>
    void Fields(V& v) {
        v(code), v(message), v(userId), v(nickname), v(region), v(regions), v(serverTime);
    }
};
// Server times in seconds since the server started: when the pass that read the ping began, and when the pong
// left, so that the client can take the server's own delay out of the round trip.
struct Pong {
    double clientTime = 0, receivedAt = 0, serverTime = 0;
    template <class V>
    void Fields(V& v) {
        v(clientTime), v(receivedAt), v(serverTime);
    }
};
struct LobbyJoined {
    template <class V>
    void Fields(V&) {}
};
struct LobbyLeft {
    template <class V>
    void Fields(V&) {}
};
struct RoomList {
    bool full = false;  // a whole list (on joining the lobby) rather than the changed rooms
    std::vector<RoomListEntry> entries;
    template <class V>
    void Fields(V& v) {
        v(full), v(entries);
    }
};
struct RoomJoined {
    bool created = false;
    std::string name;
    int32_t actor = 0;
    double createdAt = 0;  // server time (since server start) of the room's creation
    int32_t maxPlayers = 0;
    bool open = false, visible = false;
    Table props;
    std::vector<std::string> lobbyKeys, expectedUsers;
    int32_t master = 0;
    std::vector<PlayerRecord> players;  // in actor order, the joiner included
    int32_t viewIdBlockStart = 0, viewIdBlockSize = 0;
    template <class V>
    void Fields(V& v) {
        v(created), v(name), v(actor), v(createdAt), v(maxPlayers), v(open), v(visible), v(props), v(lobbyKeys),
            v(expectedUsers), v(master), v(players), v(viewIdBlockStart), v(viewIdBlockSize);
    }
};
struct Refused {
    Operation operation = Operation::CreateRoom;
    ErrorCode code = ErrorCode::Ok;
    std::string message;
    int32_t targetActor = 0;  // for properties: whose table was refused (0: the room)
    template <class V>
    void Fields(V& v) {
        v(operation), v(code), v(message), v(targetActor);
    }
};
struct RoomLeft {
    template <class V>
    void Fields(V&) {}
};
// Ends the replay of the room's cache that follows RoomJoined; live traffic comes after it.
struct ReplayDone {
    template <class V>
    void Fields(V&) {}
};
struct PlayerJoined {
    PlayerRecord player;
    template <class V>
    void Fields(V& v) {
        v(player);
    }
};
struct PlayerLeft {
    int32_t actor = 0;
    template <class V>
    void Fields(V& v) {
        v(actor);
    }
};
struct MasterChanged {
    int32_t actor = 0;
    template <class V>
    void Fields(V& v) {
        v(actor);
    }
};
struct PropertiesChanged {
    int32_t targetActor = 0;
    Table changed;  // null values are removed keys
    int32_t byActor = 0;
    template <class V>
    void Fields(V& v) {
        v(targetActor), v(changed), v(byActor);
    }
};
struct RoomStateChanged {
    bool open = false, visible = false;
    template <class V>
    void Fields(V& v) {
        v(open), v(visible);
    }
};
struct EventData {
    uint8_t code = 0;
    Value content;
    Stamp stamp;
    template <class V>
    void Fields(V& v) {
        v(code), v(content), v(stamp);
    }
};
struct CallData {
    int32_t viewId = 0;
    std::string method;
    ValueArray args;
    Stamp stamp;
    template <class V>
    void Fields(V& v) {
        v(viewId), v(method), v(args), v(stamp);
    }
};
struct InstantiateData {
    Instantiate request;
    Stamp stamp;
    template <class V>
    void Fields(V& v) {
        v(request), v(stamp);
    }
};
struct DestroyData {
    int32_t instantiationId = 0;
    Stamp stamp;
    template <class V>
    void Fields(V& v) {
        v(instantiationId), v(stamp);
    }
};
// One view's stream update in a StreamBatch. The server's stamp and the view travel packed (PackStreamSender,
// PackStreamView): a sender in its own block of view ids takes two bytes for both.
struct StreamEntry {
    PackedUint sender;
    PackedUint view;
    PackedUint version;
    ByteArray values;
    template <class V>
    void Fields(V& v) {
        v(sender), v(view), v(version), v(values);
    }
};
// The stream updates that one pass of the server relays to one player, stamped with the room's time.
struct StreamBatch {
    PackedUint timeMs;  // server time of the room (since its creation) in milliseconds
    std::vector<StreamEntry> entries;
    template <class V>
    void Fields(V& v) {
        v(timeMs), v(entries);
    }
};

inline uint64_t PackStreamSender(int32_t actor, bool wasMaster) {
    return static_cast<uint64_t>(static_cast<uint32_t>(actor)) << 1 | (wasMaster ? 1 : 0);
}
inline Stamp UnpackStreamSender(uint64_t packed, double serverTime) {
    return Stamp{static_cast<int32_t>(packed >> 1), (packed & 1) != 0, serverTime};
}
// A view of the sender's own block of ids as its index there, any other by its id.
inline uint64_t PackStreamView(int32_t viewId, int32_t sender, int32_t blockSize) {
    const auto id = static_cast<uint64_t>(static_cast<uint32_t>(viewId));
    if (blockSize > 0 && viewId / blockSize == sender) {
        return static_cast<uint64_t>(viewId % blockSize) << 1;
    }
    return id << 1 | 1;
}
inline int32_t UnpackStreamView(uint64_t packed, int32_t sender, int32_t blockSize) {
    const auto value = static_cast<int64_t>(packed >> 1);
    return static_cast<int32_t>((packed & 1) ? value : static_cast<int64_t>(sender) * blockSize + value);
}
struct FriendList {
    std::vector<FriendRecord> friends;
    template <class V>
    void Fields(V& v) {
        v(friends);
    }
};
struct VoiceState {
    int32_t actor = 0;
    bool transmit = false, speaking = false;
    template <class V>
    void Fields(V& v) {
        v(actor), v(transmit), v(speaking);
    }
};
struct NicknameChanged {
    int32_t actor = 0;  // 0 outside a room
    std::string nickname, userId;
    template <class V>
    void Fields(V& v) {
        v(actor), v(nickname), v(userId);
    }
};
// Sent just before the server drops a peer, so the client can name the cause.
struct Disconnecting {
    ErrorCode code = ErrorCode::Ok;
    std::string message;
    template <class V>
    void Fields(V& v) {
        v(code), v(message);
    }
};
// A stream shape as the view's owner declared it (StreamShape), with the server's stamp.
struct StreamShapeData {
    PackedUint viewId;
    PackedUint version;
    ByteArray kinds;
    Stamp stamp;
    template <class V>
    void Fields(V& v) {
        v(viewId), v(version), v(kinds), v(stamp);
    }
};
// The answer to a login or a join that another host of the same server serves: connect to `port` there and
// authenticate with the token (Authenticate::moveToken) in place of the ticket. A join is carried out there.
struct Redirect {
    PackedUint port;
    std::string token;
    template <class V>
    void Fields(V& v) {
        v(port), v(token);
    }
};

using ServerMessage = std::variant<AuthResult, Pong, LobbyJoined, LobbyLeft, RoomList, RoomJoined, Refused, RoomLeft,
                                   ReplayDone, PlayerJoined, PlayerLeft, MasterChanged, PropertiesChanged,
                                   RoomStateChanged, EventData, CallData, InstantiateData, DestroyData, StreamBatch,
                                   FriendList, VoiceState, NicknameChanged, Disconnecting, StreamShapeData, Redirect>;

// The opcode of message type T in a direction's variant.
template <class Variant, class T, size_t I = 0>
constexpr uint8_t OpcodeOf() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, Variant>, T>) {
        return static_cast<uint8_t>(I);
    } else {
        return OpcodeOf<Variant, T, I + 1>();
    }
}

// A message is its opcode byte, then its fields. A packet holds one or more messages, one after the other.
template <class Variant>
void EncodeMessage(Writer& out, const Variant& message) {
    out.U8(static_cast<uint8_t>(message.index()));
    FieldWriter fields(out);
    std::visit([&fields](const auto& m) { fields(m); }, message);
}
template <class Variant>
std::vector<uint8_t> EncodeMessage(const Variant& message) {
    Writer w;
    EncodeMessage(w, message);
    return w.Take();
}

// Decodes the message at the reader's position; refuses an unknown opcode or a fault (the reader says why).
template <class Variant>
std::optional<Variant> DecodeNextMessage(Reader& r) {
    static_assert(std::variant_size_v<Variant> < 256);
    r.StartMessage();
    const uint8_t opcode = r.U8();
    if (r.Ok() && opcode >= std::variant_size_v<Variant>) {
        r.Fail(DropReason::UnknownKind);
    }
    if (!r.Ok()) {
        return std::nullopt;
    }
    std::optional<Variant> out;
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((opcode == I ? (void)out.emplace(std::in_place_index<I>) : (void)0), ...);
    }
    (std::make_index_sequence<std::variant_size_v<Variant>>{});
    FieldReader fields(r);
    std::visit([&fields](auto& m) { fields(m); }, *out);
    if (!r.Ok()) {
        return std::nullopt;
    }
    return out;
}

// Exactly one message filling the whole input. Refuses unknown opcodes, faults and trailing bytes, and says
// why in `why` when asked.
template <class Variant>
std::optional<Variant> DecodeMessage(std::span<const uint8_t> data, const CodecLimits& limits = {},
                                     DropReason* why = nullptr) {
    Reader r(data, limits);
    std::optional<Variant> out = DecodeNextMessage<Variant>(r);
    if (out && !r.AtEnd()) {
        r.Fail(DropReason::BadLength);
        out.reset();
    }
    if (!out && why) {
        *why = r.Fault();
    }
    return out;
}

// Every message of a packet in order, to `fn(Variant&&)`, which returns false to stop. False, with the reason
// in `why`, when a message is faulty: the ones before it were handed over, none after it. An empty packet is
// faulty.
template <class Variant, class Fn>
bool DecodeMessages(std::span<const uint8_t> data, const CodecLimits& limits, Fn&& fn, DropReason* why = nullptr) {
    Reader r(data, limits);
    do {
        std::optional<Variant> message = DecodeNextMessage<Variant>(r);
        if (!message) {
            if (why) {
                *why = r.Fault();
            }
            return false;
        }
        if (!fn(std::move(*message))) {
            return true;
        }
    } while (!r.AtEnd());
    return true;
}

}  // namespace wire
}  // namespace relay
