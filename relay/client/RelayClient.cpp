/*
 * Runs the client's end of a relay connection, from login through lobby and room to the end of the
 * connection. DispatchIncoming polls the transport, OnMessage acts on a few messages at arrival
 * and queues the others, and Deliver later hands each queued one to its Handle overload, which
 * updates the records before telling the listeners. Requests mostly just send a message, and the
 * records follow when the server's answer is delivered. SendOutgoing has to be called regularly as
 * well, since it sends the pings and view streams and flushes the transport. A connection that
 * ends goes through Lost, which clears the state and leaves OnDisconnected for a dispatch.
 */
#include "relay/client/RelayClient.h"

#include <spdlog/spdlog.h>

#include <climits>
#include <type_traits>

namespace relay {

namespace {

constexpr const char* kJoinFailedText = "Join Room failed.";
// SendStreams writes this in front of each update, because it builds its frames by hand instead of
// going through Send.
constexpr uint8_t kStreamDataOpcode = wire::OpcodeOf<wire::ClientMessage, wire::StreamData>();

// The local actor is a parameter because Handle(RoomJoined) converts the players before it has set
// m_actor.
Player ToPlayer(const wire::PlayerRecord& record, int32_t localActor) {
    Player p;
    p.actorNumber = record.actor;
    p.nickname = record.nickname;
    p.userId = record.userId;
    p.props = record.props;
    p.isLocal = record.actor == localActor;
    p.voiceTransmit = record.voiceTransmit;
    p.voiceSpeaking = record.voiceSpeaking;
    return p;
}

// Merges a change into a table, where a null value removes its key: {a:1, b:2} changed by {a:null,
// c:3} becomes {b:2, c:3}.
void Apply(Table& table, const Table& changed) {
    for (const auto& [key, value] : changed) {
        if (value.IsNull()) {
            table.erase(key);
        } else {
            table.insert_or_assign(key, value);
        }
    }
}

}  // namespace

std::string_view ToString(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ClientRequest:
            return "DisconnectByClientLogic";
        case DisconnectCause::ConnectFailed:
            return "ExceptionOnConnect";
        case DisconnectCause::ConnectionLost:
            return "ServerTimeout";
        case DisconnectCause::AuthenticationFailed:
            return "InvalidAuthentication";
        case DisconnectCause::ServerFull:
            return "MaxCcuReached";
        case DisconnectCause::DroppedByServer:
            return "DisconnectByServerLogic";
        case DisconnectCause::QueueOverflow:
            return "QueueOverflow";
    }
    return "Unknown";
}

// ---- NetworkView ----

NetworkView::~NetworkView() {
    // m_client is set only while the view is registered, and the client's destructor clears it, so
    // a view may outlive the client.
    if (m_client) {
        m_client->UnregisterView(*this);
    }
}

// An owner of 0 marks a scene view, which follows whoever is master at the moment of the call.
// Outside a room the result stays 0.
int32_t NetworkView::OwnerActor() const {
    if (m_owner != 0 || !m_client || !m_client->m_room) {
        return m_owner;
    }
    return m_client->m_room->masterActor;
}

bool NetworkView::IsMine() const {
    // Outside a room both m_actor and a scene view's owner are 0, so without the test for 0 every
    // registered scene view would count as ours.
    return m_client && m_client->m_actor != 0 && OwnerActor() == m_client->m_actor;
}

// Only the client's record goes. The object is not handed back to the pool, as it is already being
// destroyed.
NetworkObject::~NetworkObject() {
    if (m_client) {
        m_client->ForgetObject(*this);
    }
}

// ---- RelayClient ----

RelayClient::RelayClient(ClientTransportFactory connect, const Clock& clock, ClientSettings settings)
    : m_connect(std::move(connect)), m_clock(clock), m_settings(std::move(settings)) {}

// Views and objects belong to the game and may live on. Clearing their back pointers keeps their
// destructors from calling into a client that is gone.
RelayClient::~RelayClient() {
    for (auto& [id, view] : m_views) {
        view->m_client = nullptr;
    }
    for (auto& [id, record] : m_objects) {
        record.object->m_client = nullptr;
    }
}

// True means the message was handed to the transport, not that it arrived or was accepted.
template <class Message>
bool RelayClient::Send(Message message, Delivery delivery) {
    // Moving to another host, nothing but the arrival goes before that host has taken it.
    if (!m_transport || (m_arriving && !std::is_same_v<Message, wire::Authenticate>)) {
        return false;
    }
    m_transport->Send(wire::EncodeMessage(wire::ClientMessage(std::move(message))), delivery);
    return true;
}

bool RelayClient::Connect(const std::string& ticket, const std::string& region) {
    // A new connection waits until the last one's end is reported (reconnect from OnDisconnected).
    if (m_state != ClientState::Disconnected || m_pendingDisconnect) {
        return false;
    }
    m_ticket = ticket;
    m_requestedRegion = region;
    m_cause = DisconnectCause::None;
    m_causeCode = ErrorCode::Ok;
    m_causeMessage.clear();
    // Decides later whether an unexplained end reads as ConnectFailed or as ConnectionLost.
    m_everConnected = false;
    m_moveToken.clear();
    m_arriving = false;
    m_transport = m_connect(0);
    // Here the state is still Disconnected and no end is pending, so the failure shows only in the
    // return value and Connect may be called again at once.
    if (!m_transport) {
        return false;
    }
    m_state = ClientState::Connecting;
    return true;
}

void RelayClient::Disconnect() {
    if (m_state == ClientState::Disconnected) {
        return;
    }
    if (m_transport) {
        m_transport->Disconnect();
        // The transport is destroyed right after this, so whatever it still has to send must leave
        // now.
        m_transport->Flush();
    }
    m_transport.reset();
    Lost(DisconnectCause::ClientRequest);
}

// Every end of a connection comes through here. Messages still queued are discarded and a pause is
// lifted, so neither carries over into the next connection. The cause's code and message are kept
// for whoever asks after OnDisconnected.
void RelayClient::Lost(DisconnectCause cause) {
    m_transport.reset();
    m_state = ClientState::Disconnected;
    m_cause = cause;
    // Runs while the local player's record still exists, because ClearRoom saves its properties
    // for the next room.
    ClearRoom();
    m_queue.clear();
    m_heldUnreliable.clear();
    m_replayArriving = false;
    m_roomList.clear();
    m_paused = false;
    // Delivered at the next dispatch, like every other callback.
    m_pendingDisconnect = cause;
}

void RelayClient::SetNickname(const std::string& nickname) {
    // While connected this is only a request: the name changes when NicknameChanged is delivered.
    if (IsConnected()) {
        Send(wire::ChangeNickname{nickname});
    } else {
        m_nickname = m_userId = nickname;
    }
}

void RelayClient::DispatchIncoming() {
    // A listener that calls this from its callback returns at once, and the outer call goes on
    // with the queue.
    if (m_dispatching) {
        return;
    }
    // A listener's exception leaves through here; the next dispatch must still run.
    struct Dispatching {
        bool& flag;
        explicit Dispatching(bool& f) : flag(f) { flag = true; }
        ~Dispatching() { flag = false; }
    } dispatching(m_dispatching);
    TransportEvent event;
    // The transport is tested again on each round, since an event may drop it or put another in
    // its place. Polling also goes on while delivery is paused, so pongs and disconnects are still
    // noticed during a scene load.
    while (m_transport && m_transport->Poll(event)) {
        OnTransportEvent(event);
    }
    // Reported even while paused, because the pause holds back only the queue.
    if (m_pendingDisconnect) {
        const DisconnectCause cause = *m_pendingDisconnect;
        m_pendingDisconnect.reset();
        Notify([&](RelayListener& l) { l.OnDisconnected(cause); });
    }
    // Both conditions are read anew for each item: a handler that pauses, as LoadLevel does, stops
    // delivery right after its own message, and one that disconnects leaves the queue empty.
    while (!m_paused && !m_queue.empty()) {
        // Taken out before it is delivered, so a listener that throws does not get the same
        // message again at the next dispatch.
        Incoming item = std::move(m_queue.front());
        m_queue.pop_front();
        Deliver(item);
    }
}

void RelayClient::OnTransportEvent(TransportEvent& event) {
    switch (event.kind) {
        case TransportEvent::Kind::Connected:
            m_everConnected = true;
            if (!m_moveToken.empty()) {
                // Arriving at another host of the server: the token stands for the login, the state stays.
                Send(wire::Authenticate{m_settings.appId, m_settings.appVersion, {}, m_requestedRegion, m_moveToken});
                m_moveToken.clear();
                return;
            }
            m_state = ClientState::Authenticating;
            Send(wire::Authenticate{m_settings.appId, m_settings.appVersion, m_ticket, m_requestedRegion, {}});
            return;
        case TransportEvent::Kind::Disconnected: {
            // A cause the server gave beforehand, in Disconnecting or a failed AuthResult, wins
            // over the one derived here.
            DisconnectCause cause = m_cause;
            if (cause == DisconnectCause::None) {
                cause = m_everConnected ? DisconnectCause::ConnectionLost : DisconnectCause::ConnectFailed;
            }
            Lost(cause);
            return;
        }
        case TransportEvent::Kind::Received:
            m_arriving = false;  // the host's first answer
            break;
    }
    const ClientTransport* from = m_transport.get();
    DropReason why = DropReason::BadValue;
    const bool whole = wire::DecodeMessages<wire::ServerMessage>(
        event.data, m_settings.codec,
        [&](wire::ServerMessage&& message) {
            OnMessage(std::move(message), event.delivery);
            // A redirect or a disconnect ends what this connection still had to say.
            return m_transport.get() == from;
        },
        &why);
    if (!whole) {
        m_drops.Add(why);
    }
}

// Sorts a decoded message at arrival, even while delivery is paused. Those that return early here
// act at once and never count against the queue limit; the others wait for DispatchIncoming to
// deliver them in order.
void RelayClient::OnMessage(wire::ServerMessage&& message, Delivery delivery) {
    // The clock, the reasons for a disconnect and a move to another host are not part of the held queue.
    if (auto* pong = std::get_if<wire::Pong>(&message)) {
        return Handle(*pong);
    }
    if (auto* bye = std::get_if<wire::Disconnecting>(&message)) {
        return Handle(*bye);
    }
    if (auto* redirect = std::get_if<wire::Redirect>(&message)) {
        return Handle(*redirect);
    }
    if (auto* auth = std::get_if<wire::AuthResult>(&message); auth && auth->code != ErrorCode::Ok) {
        // Only noted here. The state changes when the transport reports its end, and
        // OnTransportEvent then picks up this cause.
        m_cause = DisconnectCause::AuthenticationFailed;
        m_causeCode = auth->code;
        m_causeMessage = auth->message;
        return;
    }
    // Held messages count too, as they join the same queue at ReplayDone. During a pause nothing
    // is taken out, so this limit is what bounds a long one.
    if (m_queue.size() + m_heldUnreliable.size() >= m_settings.maxQueuedMessages) {
        spdlog::warn("relay client: incoming queue overflow, disconnecting");
        if (m_transport) {
            m_transport->Disconnect();
        }
        Lost(DisconnectCause::QueueOverflow);
        return;
    }
    if (auto* refused = std::get_if<wire::Refused>(&message);
        refused && (refused->operation == Operation::JoinRoom || refused->operation == Operation::CreateRoom)) {
        // A refused request has no replay to wait for. Were the hold left on, later unreliable
        // messages would be kept back with no ReplayDone to let them go.
        m_replayArriving = false;
        m_heldUnreliable.clear();
    }
    // Unreliable messages can overtake the room's replay, so they wait until it is complete. If
    // RoomJoined, an unreliable U, EventData and ReplayDone arrive in this order, the queue
    // becomes RoomJoined, EventData, ReplayDone, U.
    if (m_replayArriving && delivery == Delivery::Unreliable) {
        m_heldUnreliable.push_back(std::move(message));
        return;
    }
    const bool replayDone = std::holds_alternative<wire::ReplayDone>(message);
    m_queue.emplace_back(std::move(message));
    if (replayDone) {
        m_replayArriving = false;
        for (wire::ServerMessage& held : m_heldUnreliable) {
            m_queue.emplace_back(std::move(held));
        }
        m_heldUnreliable.clear();
    }
}

// Moves the connection to another port while state, room, views and queue stay as they are. The
// token goes out once the new transport reports Connected, and until an answer arrives Send
// refuses everything but that login.
void RelayClient::Handle(wire::Redirect& m) {
    // The port must fit 16 bits, as the cast below would turn 70000 into 4464. An empty token is
    // refused because OnTransportEvent takes it for an ordinary login with the ticket.
    if (!m_transport || m.port.value > UINT16_MAX || m.token.empty()) {
        return;
    }
    // The old connection goes at once; the server there closes what is left of it when this one arrives.
    m_transport->Disconnect();
    m_transport->Flush();
    m_transport = m_connect(static_cast<uint16_t>(m.port.value));
    m_moveToken = m.token;
    m_arriving = true;
    if (!m_transport) {
        Lost(DisconnectCause::ConnectFailed);
    }
}

void RelayClient::Deliver(Incoming& item) {
    // This item comes from JoinRoom itself, not from the server; it shares the queue so that it is
    // reported in turn.
    if (auto* failed = std::get_if<JoinRequestFailed>(&item)) {
        Notify([&](RelayListener& l) { l.OnJoinRequestFailed(failed->text); });
        return;
    }
    std::visit([this](auto& m) { Handle(m); }, std::get<wire::ServerMessage>(item));
}

// Only records the reason. The connection counts as ended when the transport says so.
void RelayClient::Handle(wire::Disconnecting& m) {
    if (m_cause == DisconnectCause::AuthenticationFailed) {
        return;  // the login's own reason says more
    }
    m_cause = m.code == ErrorCode::ServerFull ? DisconnectCause::ServerFull : DisconnectCause::DroppedByServer;
    m_causeCode = m.code;
    m_causeMessage = m.message;
}

// Sees only successful logins, since OnMessage keeps the failed ones back.
void RelayClient::Handle(wire::AuthResult& m) {
    m_state = ClientState::Connected;
    m_userId = m.userId;
    m_nickname = m.nickname;
    m_region = m.region;
    m_regions = m.regions;
    // A first estimate, late by the time the message spent travelling and queued. The pongs refine
    // it.
    m_offset = m.serverTime - m_clock.Now();
    // A negative value means that no round trip has been measured yet, and the ping time below
    // makes the next SendOutgoing ask for one.
    m_bestRoundTrip = -1;
    m_nextPing = m_clock.Now();
    Notify([](RelayListener& l) { l.OnConnectedToMaster(); });
}

void RelayClient::Handle(wire::Pong& m) {
    const double now = m_clock.Now();
    const double held = std::max(0.0, m.serverTime - m.receivedAt);  // the server's own part of the trip
    const double rtt = now - m.clientTime - held;
    // A negative trip would become the best one and shut out the real samples after it.
    if (rtt < 0) {
        return;
    }
    // Smoothed for display of the trend: 0.100 followed by 0.200 gives 0.120. It has to come
    // before the best trip is updated, whose sign tells the first sample apart.
    m_roundTrip = m_bestRoundTrip < 0 ? rtt : m_roundTrip * 0.8 + rtt * 0.2;
    // The sample with the least delay says the most about the offset.
    if (m_bestRoundTrip < 0 || rtt <= m_bestRoundTrip * 1.2) {
        m_bestRoundTrip = m_bestRoundTrip < 0 ? rtt : std::min(m_bestRoundTrip, rtt);
        m_offset = ((m.receivedAt - m.clientTime) + (m.serverTime - now)) / 2;
    }
}

// The zero point moves with the room: inside one, time counts from the room's creation, outside it
// is the server's own clock.
double RelayClient::ServerTime() const {
    const double server = m_clock.Now() + m_offset;
    return m_room ? server - m_room->createdAt : server;
}

void RelayClient::SendOutgoing() {
    if (!m_transport) {
        return;
    }
    const double now = m_clock.Now();
    if (IsConnected() && now >= m_nextPing) {
        m_nextPing = now + m_settings.pingInterval;
        Send(wire::Ping{now}, Delivery::Unreliable);
    }
    if (m_state == ClientState::InRoom) {
        SendStreams();
    }
    if (m_transport) {
        m_transport->Flush();
    }
}

void RelayClient::SendStreams() {
    // Every view sends on the room's clock at whole multiples of its period, so that the streams of a room
    // reach the server close together and leave it in few datagrams; the rate is the view's own.
    const double time = ServerTime();
    // Holds ids instead of pointers, so a view destroyed by another's OnStreamWrite is simply not
    // found below.
    std::vector<int32_t> due;  // views may unregister while writing; take the ids first
    for (auto& [id, view] : m_views) {
        if (view->m_sendRate > 0 && time >= view->m_nextSend && view->IsMine()) {
            due.push_back(id);
        }
    }
    m_streamFrame.Clear();
    for (int32_t id : due) {
        NetworkView* view = FindView(id);
        if (!view) {
            continue;
        }
        // The next whole multiple of the period after now: at rate 10 and time 3.27 it is (32 + 1)
        // / 10 = 3.3. After a stall the missed sends are skipped, not made up for.
        view->m_nextSend = (std::floor(time * view->m_sendRate) + 1) / view->m_sendRate;
        m_streamWriter.Clear();
        view->OnStreamWrite(m_streamWriter);
        // The view may have written nothing or have been unregistered by its own callback; in both
        // cases there is nothing to send for it.
        if (m_streamWriter.Count() == 0 || !FindView(id)) {
            continue;
        }
        // A first write differs from the empty shape, so it is declared too. Receivers can read
        // values only with the shape of the same number, which is why a change takes a new number
        // before the values go out.
        if (m_streamWriter.Shape() != view->m_sentShape) {
            // Numbered by view id, not by view: an update of an object gone a moment ago under the same id never
            // reads as one of the new object's.
            view->m_sentShape = m_streamWriter.Shape();
            view->m_sentVersion = ++m_shapeVersions[id];
            DeclareShape(*view, 0);
        }
        const std::vector<uint8_t>& values = m_streamWriter.Values();
        // Starts a new frame when this update would not fit, with 16 bytes reckoned for the
        // opcode, id and version. An update too large for any frame still goes out, alone in its
        // own.
        if (m_streamFrame.Size() > 0 && m_streamFrame.Size() + values.size() + 16 > kFrameBytes) {
            m_transport->Send(m_streamFrame.Data(), Delivery::Unreliable);
            m_streamFrame.Clear();
        }
        m_streamFrame.U8(kStreamDataOpcode);
        m_streamFrame.VarUint(static_cast<uint32_t>(id));
        m_streamFrame.VarUint(view->m_sentVersion);
        m_streamFrame.Bytes(values);
    }
    if (m_streamFrame.Size() > 0) {
        m_transport->Send(m_streamFrame.Data(), Delivery::Unreliable);
    }
}

// Called with target 0 when a shape has changed, and with the newcomer's actor number when a
// player joins.
void RelayClient::DeclareShape(const NetworkView& view, int32_t targetActor) {
    Send(wire::StreamShape{PackedUint{static_cast<uint32_t>(view.m_viewId)}, PackedUint{view.m_sentVersion},
                           view.m_sentShape, targetActor});
}

// ---- lobby ----

bool RelayClient::JoinLobby() {
    // The state stays Connected until LobbyJoined is delivered, so true means only that the
    // request went out.
    if (m_state != ClientState::Connected) {
        return false;
    }
    return Send(wire::JoinLobby{});
}

bool RelayClient::LeaveLobby() {
    if (m_state != ClientState::InLobby) {
        return false;
    }
    return Send(wire::LeaveLobby{});
}

bool RelayClient::FindFriends(const std::vector<std::string>& userIds) {
    if (!IsConnected()) {
        return false;
    }
    return Send(wire::FindFriends{userIds});
}

void RelayClient::Handle(wire::LobbyJoined&) {
    m_state = ClientState::InLobby;
    m_roomList.clear();
    Notify([](RelayListener& l) { l.OnJoinedLobby(); });
}

void RelayClient::Handle(wire::LobbyLeft&) {
    // A join begun from the lobby has already set Joining, which this message must not undo.
    if (m_state == ClientState::InLobby) {
        m_state = ClientState::Connected;
    }
    m_roomList.clear();
    Notify([](RelayListener& l) { l.OnLeftLobby(); });
}

// Updates the kept list and passes on just this message's entries. A removed room is reported with
// its flag set, but one that is merely absent from a full list is not reported at all.
void RelayClient::Handle(wire::RoomList& m) {
    if (m.full) {
        m_roomList.clear();
    }
    std::vector<RoomInfo> changed;
    for (wire::RoomListEntry& e : m.entries) {
        RoomInfo info{e.name, e.open, e.visible, e.removed, e.playerCount, e.maxPlayers, std::move(e.props)};
        if (info.removedFromList) {
            m_roomList.erase(info.name);
        } else {
            m_roomList[info.name] = info;
        }
        changed.push_back(std::move(info));
    }
    Notify([&](RelayListener& l) { l.OnRoomListUpdate(changed); });
}

void RelayClient::Handle(wire::FriendList& m) {
    std::vector<FriendInfo> friends;
    for (wire::FriendRecord& f : m.friends) {
        friends.push_back({f.userId, f.online, f.inRoom, f.roomName});
    }
    Notify([&](RelayListener& l) { l.OnFriendListUpdate(friends); });
}

// ---- rooms ----

bool RelayClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    // Unlike JoinRoom, a refusal on this side shows only in the return value and calls no
    // listener.
    if (!IsConnectedAndReady()) {
        return false;
    }
    // Handle(Refused) goes back to this state if the server turns the request down.
    m_stateBeforeJoin = m_state;
    m_state = ClientState::Joining;
    // Set before the request leaves, so the hold in OnMessage is already on when the first answer
    // comes.
    m_replayArriving = true;
    return Send(wire::CreateRoom{name, options, m_localProps});
}

bool RelayClient::JoinRoom(const std::string& name, const std::string& password) {
    if (!IsConnectedAndReady()) {
        // Queued and not reported from here, so listeners hear of it from DispatchIncoming like
        // any other failure, after this call has returned.
        m_queue.emplace_back(JoinRequestFailed{kJoinFailedText});
        return false;
    }
    m_stateBeforeJoin = m_state;
    m_state = ClientState::Joining;
    m_replayArriving = true;
    return Send(wire::JoinRoom{name, password, m_localProps});
}

bool RelayClient::LeaveRoom() {
    if (m_state != ClientState::InRoom) {
        return false;
    }
    // Streams stop at once, as SendOutgoing wants InRoom, while the room's records stay until
    // RoomLeft is delivered.
    m_state = ClientState::Leaving;
    return Send(wire::LeaveRoom{});
}

const Player* RelayClient::LocalPlayer() const {
    return FindPlayer(m_actor);
}

// In a room the server-confirmed record counts, outside it the table that goes along with the next
// join. The reference leads into one of the two, so it should not be kept across a join or leave.
const Table& RelayClient::LocalPlayerProperties() const {
    const Player* local = LocalPlayer();
    return local ? local->props : m_localProps;
}

bool RelayClient::SetRoomOpen(bool open) {
    if (!InRoom() || !IsMasterClient()) {
        return false;
    }
    // Visibility is left unset in the request. The room's record changes only when
    // RoomStateChanged comes back.
    return Send(wire::SetRoomState{open, std::nullopt});
}

bool RelayClient::SetRoomVisible(bool visible) {
    if (!InRoom() || !IsMasterClient()) {
        return false;
    }
    return Send(wire::SetRoomState{std::nullopt, visible});
}

// The room is built completely, with its actor number and id block, before any listener runs. A
// creator gets OnCreatedRoom first and then OnJoinedRoom.
void RelayClient::Handle(wire::RoomJoined& m) {
    relay::Room room;
    room.name = m.name;
    room.maxPlayers = m.maxPlayers;
    room.open = m.open;
    room.visible = m.visible;
    room.props = std::move(m.props);
    room.lobbyKeys = std::move(m.lobbyKeys);
    room.expectedUsers = std::move(m.expectedUsers);
    room.masterActor = m.master;
    room.createdAt = m.createdAt;
    for (const wire::PlayerRecord& record : m.players) {
        room.players.emplace(record.actor, ToPlayer(record, m.actor));
    }
    m_room = std::move(room);
    m_actor = m.actor;
    m_blockStart = m.viewIdBlockStart;
    m_blockSize = m.viewIdBlockSize;
    m_state = ClientState::InRoom;
    if (m.created) {
        Notify([](RelayListener& l) { l.OnCreatedRoom(); });
    }
    Notify([](RelayListener& l) { l.OnJoinedRoom(); });
}

// Its work, letting the held messages into the queue, was done at arrival in OnMessage.
void RelayClient::Handle(wire::ReplayDone&) {}

void RelayClient::Handle(wire::Refused& m) {
    switch (m.operation) {
        case Operation::CreateRoom:
            if (m_state == ClientState::Joining) {
                m_state = m_stateBeforeJoin;
            }
            Notify([&](RelayListener& l) { l.OnCreateRoomFailed(m.code, m.message); });
            break;
        case Operation::JoinRoom:
            if (m_state == ClientState::Joining) {
                m_state = m_stateBeforeJoin;
            }
            Notify([&](RelayListener& l) { l.OnJoinRoomFailed(m.code, m.message); });
            break;
        case Operation::SetProperties:
            Notify([&](RelayListener& l) { l.OnPropertiesRefused(m.targetActor, m.code, m.message); });
            break;
        case Operation::ChangeNickname:
            Notify([&](RelayListener& l) { l.OnNicknameRefused(m.code, m.message); });
            break;
    }
}

// Takes the room down for both Lost and RoomLeft. Instantiated objects go back to the pool, while
// scene views stay registered for the next room.
void RelayClient::ClearRoom() {
    if (m_room) {
        // LocalPlayer needs both the room and m_actor, so the properties are saved before either
        // is reset.
        if (const Player* local = LocalPlayer()) {
            m_localProps = local->props;
        }
    }
    // Collected first because RemoveObject erases from the map being walked.
    std::vector<int32_t> ids;
    for (const auto& [id, object] : m_objects) {
        ids.push_back(id);
    }
    for (int32_t id : ids) {
        RemoveObject(id);
    }
    for (auto& [id, view] : m_views) {
        // Actor and version numbers can repeat in the next room, where a leftover shape could
        // match an update it does not describe.
        view->ForgetShapes();
    }
    m_shapeVersions.clear();
    m_room.reset();
    m_actor = 0;
}

void RelayClient::Handle(wire::RoomLeft&) {
    ClearRoom();
    // Always Connected, even if the room was joined from the lobby; the lobby has to be joined
    // again.
    m_state = ClientState::Connected;
    Notify([](RelayListener& l) { l.OnLeftRoom(); });
}

void RelayClient::Handle(wire::PlayerJoined& m) {
    if (!m_room) {
        return;
    }
    Player& player = m_room->players[m.player.actor] = ToPlayer(m.player, m_actor);
    // A place kept for this user is now taken.
    std::erase(m_room->expectedUsers, player.userId);
    // The joiner knows none of the stream shapes yet.
    for (auto& [id, view] : m_views) {
        if (!view->m_sentShape.empty() && view->IsMine()) {
            DeclareShape(*view, m.player.actor);
        }
    }
    // Listeners get a copy, since one of them may disconnect during the callback and so destroy
    // the room that holds the original.
    const Player copy = player;
    Notify([&](RelayListener& l) { l.OnPlayerEnteredRoom(copy); });
}

void RelayClient::Handle(wire::PlayerLeft& m) {
    if (!m_room) {
        return;
    }
    auto it = m_room->players.find(m.actor);
    if (it == m_room->players.end()) {
        return;
    }
    const Player gone = std::move(it->second);
    // Erased before the callback, so listeners already see the room without the player. The
    // player's objects are not touched here.
    m_room->players.erase(it);
    Notify([&](RelayListener& l) { l.OnPlayerLeftRoom(gone); });
}

void RelayClient::Handle(wire::MasterChanged& m) {
    if (!m_room) {
        return;
    }
    m_room->masterActor = m.actor;
    // The scene views change hands: a new master declares their shapes as its own.
    for (auto& [id, view] : m_views) {
        if (view->m_owner == 0) {
            // An empty shape differs from whatever is written next, so SendStreams declares it
            // again under a new number.
            view->m_sentShape.clear();
        }
    }
    // The new master is recorded even if no such player is known here; only the callback is left
    // out.
    const Player* master = m_room->FindPlayer(m.actor);
    if (!master) {
        return;
    }
    const Player copy = *master;
    Notify([&](RelayListener& l) { l.OnMasterClientSwitched(copy); });
}

void RelayClient::Handle(wire::RoomStateChanged& m) {
    if (!m_room) {
        return;
    }
    m_room->open = m.open;
    m_room->visible = m.visible;
}

// ---- properties ----

bool RelayClient::SetRoomProperties(const Table& props, const std::optional<Table>& expected) {
    if (!InRoom()) {
        return false;
    }
    // Target 0 stands for the room, as in Handle(PropertiesChanged), which is where the local
    // record changes.
    return Send(wire::SetProperties{0, props, expected});
}

bool RelayClient::SetPlayerProperties(int32_t actor, const Table& props, const std::optional<Table>& expected) {
    if (InRoom()) {
        return Send(wire::SetProperties{actor, props, expected});
    }
    // While joining, the table has already gone out with the request, and while leaving, ClearRoom
    // will overwrite it, so a change made now would be lost.
    if (m_state == ClientState::Joining || m_state == ClientState::Leaving) {
        return false;
    }
    Apply(m_localProps, props);
    return true;
}

void RelayClient::Handle(wire::PropertiesChanged& m) {
    if (!m_room) {
        return;
    }
    if (m.targetActor == 0) {
        Apply(m_room->props, m.changed);
        // Listeners get the change as it came, with null for each removed key.
        Notify([&](RelayListener& l) { l.OnRoomPropertiesUpdate(m.changed); });
        return;
    }
    auto it = m_room->players.find(m.targetActor);
    if (it == m_room->players.end()) {
        return;
    }
    Apply(it->second.props, m.changed);
    const Player copy = it->second;
    Notify([&](RelayListener& l) { l.OnPlayerPropertiesUpdate(copy, m.changed); });
}

// ---- events and calls ----

MessageInfo RelayClient::LocalInfo() const {
    return MessageInfo{m_actor, IsMasterClient(), ServerTime()};
}

MessageInfo RelayClient::InfoFrom(const wire::Stamp& stamp) const {
    return MessageInfo{stamp.senderActor, stamp.senderWasMaster, stamp.serverTime};
}

bool RelayClient::RaiseEvent(uint8_t code, const Value& content, const EventOptions& options) {
    if (!InRoom()) {
        return false;
    }
    return Send(wire::RaiseEvent{code, content, options.receivers, options.targetActors, options.caching},
                options.delivery);
}

void RelayClient::Handle(wire::EventData& m) {
    if (!m_room) {
        return;
    }
    const MessageInfo info = InfoFrom(m.stamp);
    Notify([&](RelayListener& l) { l.OnEvent(m.code, m.content, info); });
}

// Splits a call between this device and the server. For actor 3, a call to Player 3 runs here and
// is not sent, one to Player 5 is only sent, and All or AllBuffered do both. The local run happens
// at once, so it may come before calls that others see earlier.
bool RelayClient::Rpc(NetworkView& view, std::string_view method, RpcTarget target, const ValueArray& args,
                      int32_t targetActor, Delivery delivery) {
    if (!InRoom() || view.m_client != this) {
        return false;
    }
    const bool toSelfOnly = target == RpcTarget::Player && targetActor == m_actor;
    const bool runHere = target == RpcTarget::All || target == RpcTarget::AllBuffered || toSelfOnly;
    // Sent before the local run, because the call may destroy the view whose id the message needs.
    if (!toSelfOnly) {
        Send(wire::RemoteCall{view.m_viewId, std::string(method), args, target, targetActor}, delivery);
    }
    if (runHere) {
        view.OnRemoteCall(method, args, LocalInfo());
    }
    return true;
}

void RelayClient::Handle(wire::CallData& m) {
    if (!m_room) {
        return;
    }
    NetworkView* view = FindView(m.viewId);
    if (!view) {
        return;  // no such view here: dropped quietly
    }
    view->OnRemoteCall(m.method, m.args, InfoFrom(m.stamp));
}

// ---- views and instantiation ----

void RelayClient::Register(NetworkView& view, int32_t viewId, int32_t owner) {
    if (view.m_client) {
        view.m_client->UnregisterView(view);
    }
    view.m_client = this;
    view.m_viewId = viewId;
    view.m_owner = owner;
    view.m_nextSend = 0;
    view.ForgetShapes();
    m_views[viewId] = &view;
}

bool RelayClient::RegisterSceneView(NetworkView& view, int32_t viewId) {
    // Scene ids lie below the first player's block: with a block size of 1000 they run from 1 to
    // 999. The fallback serves views registered before a room has told its block size.
    const int32_t firstBlock = m_blockSize > 0 ? m_blockSize : 1000;
    if (viewId <= 0 || viewId >= firstBlock || m_views.count(viewId)) {
        return false;
    }
    Register(view, viewId, 0);
    return true;
}

void RelayClient::UnregisterView(NetworkView& view) {
    if (view.m_client != this) {
        return;
    }
    auto it = m_views.find(view.m_viewId);
    // The id may have passed to another view meanwhile, whose entry must stay.
    if (it != m_views.end() && it->second == &view) {
        m_views.erase(it);
    }
    view.m_client = nullptr;
}

NetworkView* RelayClient::FindView(int32_t viewId) const {
    auto it = m_views.find(viewId);
    return it == m_views.end() ? nullptr : it->second;
}

// Reserves nothing: an id counts as taken only once Register has entered it, so each must be
// registered before the next is asked for. With a block start of 2000, a size of 1000 and 2001 in
// use, the result is 2002; a full block gives nullopt.
std::optional<int32_t> RelayClient::AllocateViewId() {
    // The lowest free id of the block: ids come back when their objects are destroyed.
    for (int32_t id = m_blockStart + 1; id < m_blockStart + m_blockSize; ++id) {
        if (!m_views.count(id)) {
            return id;
        }
    }
    return std::nullopt;
}

NetworkObject* RelayClient::Instantiate(std::string_view templateName, const Vector3& position,
                                        const Quaternion& rotation, uint8_t group, const Value& data) {
    if (!InRoom() || !m_pool) {
        return nullptr;
    }
    NetworkObject* object = m_pool->Instantiate(templateName, position, rotation);
    if (!object) {
        return nullptr;
    }
    std::vector<NetworkView*> views = object->Views();
    std::vector<int32_t> ids;
    for (NetworkView* view : views) {
        std::optional<int32_t> id = AllocateViewId();
        if (!id) {
            spdlog::warn("relay client: no view ids left for '{}'", templateName);
            // Undoes the views registered so far; UnregisterView passes over those that were not
            // reached.
            for (NetworkView* registered : views) {
                UnregisterView(*registered);
            }
            m_pool->Destroy(*object);
            return nullptr;
        }
        Register(*view, *id, m_actor);
        ids.push_back(*id);
    }
    // An object is known by its first view's id, so one without views could be neither tracked nor
    // destroyed by message.
    if (ids.empty()) {
        m_pool->Destroy(*object);
        return nullptr;
    }
    Track(*object, m_actor, ids);
    wire::Instantiate request{std::string(templateName), position, rotation, group, data, ids};
    // Goes out before the callback, so calls the object makes from there are sent after the
    // message that creates it.
    Send(request);
    object->OnNetworkInstantiate(InstantiateInfo{LocalInfo(), request.templateName, group, data});
    return object;
}

void RelayClient::Handle(wire::InstantiateData& m) {
    const wire::Instantiate& request = m.request;
    // A first id that is already tracked means the object exists here, and a second copy is not
    // made.
    if (!m_room || !m_pool || request.viewIds.empty() || m_objects.count(request.viewIds.front())) {
        return;
    }
    NetworkObject* object = m_pool->Instantiate(request.templateName, request.position, request.rotation);
    if (!object) {
        return;
    }
    std::vector<NetworkView*> views = object->Views();
    // Ids are matched to views by position, so with differing counts they would land on the wrong
    // views.
    if (views.size() != request.viewIds.size()) {
        spdlog::warn("relay client: '{}' has {} views here and {} at its owner", request.templateName, views.size(),
                     request.viewIds.size());
        m_pool->Destroy(*object);
        return;
    }
    for (size_t i = 0; i < views.size(); ++i) {
        Register(*views[i], request.viewIds[i], m.stamp.senderActor);
    }
    Track(*object, m.stamp.senderActor, request.viewIds);
    object->OnNetworkInstantiate(InstantiateInfo{InfoFrom(m.stamp), request.templateName, request.group, request.data});
}

bool RelayClient::Destroy(NetworkObject& object) {
    if (!InRoom()) {
        return false;
    }
    for (auto& [id, record] : m_objects) {
        if (record.object != &object) {
            continue;
        }
        if (record.owner != m_actor && !IsMasterClient()) {
            return false;
        }
        Send(wire::Destroy{id});
        RemoveObject(id);
        // Returns straight away, as RemoveObject has erased the entry the loop stands on.
        return true;
    }
    return false;
}

// Expects at least one id, which both callers have checked. The first is read before the list is
// moved into the record.
void RelayClient::Track(NetworkObject& object, int32_t owner, std::vector<int32_t> viewIds) {
    object.m_client = this;
    const int32_t id = viewIds.front();
    m_objects[id] = Instantiated{&object, owner, std::move(viewIds)};
}

void RelayClient::ForgetObject(NetworkObject& object) {
    std::erase_if(m_objects, [&](const auto& entry) { return entry.second.object == &object; });
    object.m_client = nullptr;
}

// Used for local and remote destruction and for clearing a room. An unknown id is ignored, so a
// repeated destroy does nothing.
void RelayClient::RemoveObject(int32_t instantiationId) {
    auto it = m_objects.find(instantiationId);
    if (it == m_objects.end()) {
        return;
    }
    // Copied and erased first, and the back pointer cleared, so that the object's destructor, if
    // the pool runs it, does not come back to this record.
    Instantiated record = it->second;
    m_objects.erase(it);
    record.object->m_client = nullptr;
    for (int32_t id : record.viewIds) {
        if (NetworkView* view = FindView(id)) {
            UnregisterView(*view);
        }
    }
    if (m_pool) {
        m_pool->Destroy(*record.object);
    }
}

void RelayClient::Handle(wire::DestroyData& m) {
    RemoveObject(m.instantiationId);
}

void RelayClient::Handle(wire::StreamBatch& m) {
    if (!m_room) {
        return;
    }
    // One time stamps the whole batch, so 12345 ms becomes 12.345 s for each of its entries.
    const double serverTime = static_cast<double>(m.timeMs.value) / 1000;
    for (wire::StreamEntry& entry : m.entries) {
        const wire::Stamp stamp = wire::UnpackStreamSender(entry.sender.value, serverTime);
        NetworkView* view = FindView(wire::UnpackStreamView(entry.view.value, stamp.senderActor, m_blockSize));
        if (!view) {
            continue;
        }
        // Only the current owner may feed a view, which for a scene view is the master. Others are
        // counted as dropped and the batch goes on.
        if (view->OwnerActor() != stamp.senderActor) {
            m_drops.Add(DropReason::Forbidden);
            continue;
        }
        // An update of a shape that has not arrived yet (it comes reliably, apart) is not readable: the next is.
        if (view->m_shapeSender != stamp.senderActor || view->m_shapeVersion != entry.version.value) {
            continue;
        }
        StreamReader reader(view->m_shape, entry.values, m_settings.codec);
        view->OnStreamRead(reader, InfoFrom(stamp));
    }
}

void RelayClient::Handle(wire::StreamShapeData& m) {
    // The wire value is unsigned; beyond INT32_MAX the cast would not give the id that was sent.
    NetworkView* view = m.viewId.value <= INT32_MAX ? FindView(static_cast<int32_t>(m.viewId.value)) : nullptr;
    if (!m_room || !view) {
        return;
    }
    if (view->OwnerActor() != m.stamp.senderActor) {
        m_drops.Add(DropReason::Forbidden);
        return;
    }
    view->m_shape = std::move(m.kinds);
    // Kept with the number because two masters in turn may use the same number for different
    // shapes.
    view->m_shapeSender = m.stamp.senderActor;
    view->m_shapeVersion = m.version.value;
}

// ---- voice, names, scenes ----

bool RelayClient::SetVoiceState(bool transmit, bool speaking) {
    if (!InRoom()) {
        return false;
    }
    return Send(wire::SetVoiceState{transmit, speaking});
}

void RelayClient::Handle(wire::VoiceState& m) {
    if (!m_room) {
        return;
    }
    auto it = m_room->players.find(m.actor);
    if (it == m_room->players.end()) {
        return;
    }
    it->second.voiceTransmit = m.transmit;
    it->second.voiceSpeaking = m.speaking;
    const Player copy = it->second;
    Notify([&](RelayListener& l) { l.OnPlayerVoiceChanged(copy); });
}

void RelayClient::Handle(wire::NicknameChanged& m) {
    // Actor 0 also means this client, which has no actor number outside a room.
    if (m.actor == 0 || m.actor == m_actor) {
        m_nickname = m.nickname;
        m_userId = m.userId;
    }
    Player* player = nullptr;
    if (m_room) {
        auto it = m_room->players.find(m.actor);
        if (it != m_room->players.end()) {
            player = &it->second;
        }
    }
    if (player) {
        player->nickname = m.nickname;
        player->userId = m.userId;
    }
    // Listeners get null when the actor is not a player of the room, otherwise a pointer to this
    // copy that is good only during the callback.
    const std::optional<Player> copy = player ? std::optional<Player>(*player) : std::nullopt;
    Notify([&](RelayListener& l) { l.OnNicknameChanged(copy ? &*copy : nullptr, m.nickname); });
}

void RelayClient::LoadLevel(std::string_view sceneName) {
    // Paused before loading starts, so messages meant for the new scene wait in the queue. This
    // method does not resume delivery itself, and the queue limit applies meanwhile.
    PauseIncoming();
    if (m_sceneLoader) {
        m_sceneLoader->LoadScene(sceneName);
    }
}

}  // namespace relay
