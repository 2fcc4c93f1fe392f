#pragma once
// The relay client the game talks to. Nothing here blocks and nothing is delivered behind the owner's back:
// callbacks, remote calls, stream reads and instantiations all run inside Service() (the World calls it at
// the start of each frame; SendOutgoing() at the end of the frame sends the views' streams and flushes).
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "relay/client/ListenerList.h"
#include "relay/client/NetworkView.h"
#include "relay/client/Records.h"
#include "relay/client/RelayListener.h"
#include "relay/transport/Clock.h"
#include "relay/transport/Transport.h"
#include "relay/wire/Protocol.h"

namespace relay {

enum class ClientState : uint8_t {
    Disconnected,
    Connecting,      // the transport is connecting
    Authenticating,  // the server is checking the ticket
    Connected,       // ready, outside the lobby and rooms
    InLobby,
    Joining,  // a create or join is under way
    InRoom,
    Leaving,
};

struct ClientSettings {
    std::string appId = "fireteam";
    std::string appVersion = "1.0";
    double pingInterval = 1.0;          // seconds between clock samples
    size_t maxQueuedMessages = 100000;  // held while paused; past this the client disconnects
    CodecLimits codec;
};

using RoomOptions = wire::RoomOptions;

struct EventOptions {
    EventReceivers receivers = EventReceivers::All;
    std::vector<int32_t> targetActors;  // for EventReceivers::Targets
    EventCaching caching = EventCaching::None;
    Delivery delivery = Delivery::Reliable;
};

class RelayClient {
public:
    // `connect` makes a connection to the server on every Connect; the clock must outlive the client.
    RelayClient(ClientTransportFactory connect, const Clock& clock, ClientSettings settings = {});
    ~RelayClient();
    RelayClient(const RelayClient&) = delete;
    RelayClient& operator=(const RelayClient&) = delete;

    // ---- listeners and hooks ----
    void AddListener(RelayListener& listener) { m_listeners.Add(listener); }
    void RemoveListener(RelayListener& listener) { m_listeners.Remove(listener); }
    void SetTemplatePool(TemplatePool* pool) { m_pool = pool; }
    void SetSceneLoader(SceneLoader* loader) { m_sceneLoader = loader; }

    // ---- the frame ----
    void Service() {
        DispatchIncoming();
        SendOutgoing();
    }
    // Receives and delivers what arrived, in order, until the queue is empty or paused.
    void DispatchIncoming();
    // Writes the owned views' streams that are due and flushes the transport.
    void SendOutgoing();

    // ---- connection ----
    // Connects and authenticates with `ticket`; an empty region takes the server's first region.
    bool Connect(const std::string& ticket, const std::string& region = {});
    void Disconnect();
    ClientState State() const { return m_state; }
    DisconnectCause LastDisconnectCause() const { return m_cause; }
    ErrorCode LastErrorCode() const { return m_causeCode; }
    const std::string& LastErrorMessage() const { return m_causeMessage; }
    bool IsConnected() const { return m_state >= ClientState::Connected; }
    // Connected and free to create or join a room.
    bool IsConnectedAndReady() const { return m_state == ClientState::Connected || m_state == ClientState::InLobby; }
    bool InLobby() const { return m_state == ClientState::InLobby; }
    bool InRoom() const { return m_state == ClientState::InRoom; }
    const std::string& Region() const { return m_region; }
    const std::vector<std::string>& Regions() const { return m_regions; }

    // The local identity: the verified display name once connected.
    const std::string& Nickname() const { return m_nickname; }
    const std::string& UserId() const { return m_userId; }
    // Connected: asks the server to take `nickname`, which it accepts only when it is the account's current
    // display name. Not connected: only sets the local name until the next login replaces it.
    void SetNickname(const std::string& nickname);

    // ---- lobby ----
    bool JoinLobby();
    bool LeaveLobby();
    // The lobby's rooms as last reported (listed, visible rooms of the region).
    const std::map<std::string, RoomInfo>& RoomList() const { return m_roomList; }
    bool FindFriends(const std::vector<std::string>& userIds);

    // ---- rooms ----
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    // False, and OnJoinRequestFailed at the next Service, when the join cannot be sent.
    bool JoinRoom(const std::string& name, const std::string& password = {});
    bool LeaveRoom();
    const relay::Room* CurrentRoom() const { return m_room ? &*m_room : nullptr; }
    const Player* LocalPlayer() const;
    int32_t LocalActor() const { return m_actor; }
    const Player* FindPlayer(int32_t actor) const { return m_room ? m_room->FindPlayer(actor) : nullptr; }
    const Player* FindPlayer(PlayerRef ref) const { return FindPlayer(ref.actorNumber); }
    bool IsMasterClient() const { return m_room && m_room->masterActor == m_actor; }
    const Player* MasterClient() const { return m_room ? m_room->MasterClient() : nullptr; }
    // The master's alone: false, and nothing sent, for anyone else.
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);

    // ---- properties: visible, to the writer too, once the server's change comes back ----
    bool SetRoomProperties(const Table& props, const std::optional<Table>& expected = std::nullopt);
    // Outside a room the local player's table changes at once and travels with the next create or join.
    bool SetPlayerProperties(int32_t actor, const Table& props, const std::optional<Table>& expected = std::nullopt);
    const Table& LocalPlayerProperties() const;

    // ---- events and calls ----
    bool RaiseEvent(uint8_t code, const Value& content, const EventOptions& options = {});
    // RpcTarget::All and AllBuffered run the sender's own handler before this returns; AllViaServer comes back
    // in server order; Player runs at once when the target is the local player.
    bool Rpc(NetworkView& view, std::string_view method, RpcTarget target, const ValueArray& args = {},
             int32_t targetActor = 0, Delivery delivery = Delivery::Reliable);

    // ---- views and instantiation ----
    // A view placed in a scene, with an id below the first block (owned by the room's master).
    bool RegisterSceneView(NetworkView& view, int32_t viewId);
    void UnregisterView(NetworkView& view);
    NetworkView* FindView(int32_t viewId) const;
    // Makes the object through the template pool at once, returns it, and tells the room.
    NetworkObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                               uint8_t group = 0, const Value& data = {});
    // The owner or the master removes an object everywhere, with its kept calls.
    bool Destroy(NetworkObject& object);

    // ---- clock ----
    // Seconds; in a room counted from the room's creation, outside a room from the server's start.
    double ServerTime() const;
    int32_t RoundTripMs() const { return static_cast<int32_t>(std::lround(m_roundTrip * 1000)); }

    // ---- voice ----
    bool SetVoiceState(bool transmit, bool speaking);

    // ---- incoming queue ----
    // Takes effect at once, also inside a callback in the middle of a Service; everything stays queued in
    // order until ResumeIncoming.
    void PauseIncoming() { m_paused = true; }
    void ResumeIncoming() { m_paused = false; }
    bool IsIncomingPaused() const { return m_paused; }
    // The game's own load of a scene: pauses the incoming queue, then asks the scene loader.
    void LoadLevel(std::string_view sceneName);

    // Incoming messages that could not be decoded or claimed a stream that is not the owner's, in all and by
    // reason.
    uint64_t DroppedMessages() const { return m_drops.Total(); }
    const DropCounts& DroppedByReason() const { return m_drops; }

private:
    friend class NetworkView;
    friend class NetworkObject;
    struct JoinRequestFailed {
        std::string text;
    };
    using Incoming = std::variant<wire::ServerMessage, JoinRequestFailed>;
    struct Instantiated {
        NetworkObject* object = nullptr;
        int32_t owner = 0;
        std::vector<int32_t> viewIds;
    };

    template <class Message>
    bool Send(Message message, Delivery delivery = Delivery::Reliable);
    template <class Fn>
    void Notify(Fn&& fn) {
        m_listeners.ForEach(fn);
    }
    void OnTransportEvent(TransportEvent& event);
    void OnMessage(wire::ServerMessage&& message, Delivery delivery);
    void Deliver(Incoming& item);
    void SendStreams();
    // Tells the room (or one player) the shape the view's owner writes its stream in.
    void DeclareShape(const NetworkView& view, int32_t targetActor);
    void Handle(wire::AuthResult& m);
    void Handle(wire::Pong& m);
    void Handle(wire::LobbyJoined& m);
    void Handle(wire::LobbyLeft& m);
    void Handle(wire::RoomList& m);
    void Handle(wire::RoomJoined& m);
    void Handle(wire::Refused& m);
    void Handle(wire::RoomLeft& m);
    void Handle(wire::ReplayDone& m);
    void Handle(wire::PlayerJoined& m);
    void Handle(wire::PlayerLeft& m);
    void Handle(wire::MasterChanged& m);
    void Handle(wire::PropertiesChanged& m);
    void Handle(wire::RoomStateChanged& m);
    void Handle(wire::EventData& m);
    void Handle(wire::CallData& m);
    void Handle(wire::InstantiateData& m);
    void Handle(wire::DestroyData& m);
    void Handle(wire::StreamBatch& m);
    void Handle(wire::StreamShapeData& m);
    void Handle(wire::Redirect& m);
    void Handle(wire::FriendList& m);
    void Handle(wire::VoiceState& m);
    void Handle(wire::NicknameChanged& m);
    void Handle(wire::Disconnecting& m);
    void Lost(DisconnectCause cause);
    void ClearRoom();
    void RemoveObject(int32_t instantiationId);
    void Track(NetworkObject& object, int32_t owner, std::vector<int32_t> viewIds);
    void ForgetObject(NetworkObject& object);
    MessageInfo LocalInfo() const;
    MessageInfo InfoFrom(const wire::Stamp& stamp) const;
    std::optional<int32_t> AllocateViewId();
    void Register(NetworkView& view, int32_t viewId, int32_t owner);

    ClientTransportFactory m_connect;
    const Clock& m_clock;
    ClientSettings m_settings;
    std::unique_ptr<ClientTransport> m_transport;
    ListenerList<RelayListener> m_listeners;
    TemplatePool* m_pool = nullptr;
    SceneLoader* m_sceneLoader = nullptr;

    ClientState m_state = ClientState::Disconnected;
    ClientState m_stateBeforeJoin = ClientState::Connected;
    DisconnectCause m_cause = DisconnectCause::None;
    ErrorCode m_causeCode = ErrorCode::Ok;
    std::string m_causeMessage;
    std::optional<DisconnectCause> m_pendingDisconnect;
    bool m_everConnected = false;
    std::string m_ticket, m_requestedRegion, m_region, m_nickname, m_userId;
    std::string m_moveToken;  // a Redirect's, until the connection to the other host is made
    bool m_arriving = false;  // from then until that host first answers
    std::vector<std::string> m_regions;
    Table m_localProps;
    std::map<std::string, RoomInfo> m_roomList;

    std::optional<relay::Room> m_room;
    int32_t m_actor = 0;
    // From a create or join request to the arrival of ReplayDone, unreliable traffic (which may overtake the
    // reliable replay) waits here and follows the replay.
    bool m_replayArriving = false;
    std::vector<wire::ServerMessage> m_heldUnreliable;
    int32_t m_blockStart = 0, m_blockSize = 0;
    std::map<int32_t, NetworkView*> m_views;
    std::map<int32_t, Instantiated> m_objects;  // by instantiation id

    std::map<int32_t, uint64_t> m_shapeVersions;  // the last shape declared under each view id in this room
    StreamWriter m_streamWriter;                  // one view's send, its memory kept
    Writer m_streamFrame;                         // the streams of one SendOutgoing, sent together

    std::deque<Incoming> m_queue;
    bool m_paused = false;
    bool m_dispatching = false;
    DropCounts m_drops;

    double m_offset = 0, m_roundTrip = 0, m_bestRoundTrip = -1, m_nextPing = 0;
};

}  // namespace relay
