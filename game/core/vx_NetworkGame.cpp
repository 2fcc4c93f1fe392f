/*
 * Carries custom events between clients. The send methods pick a set of options and meet in Raise,
 * which hands the table to the world's relay client; incoming events reach the nested Dispatcher,
 * which enters the channel's world and calls OnEventCustom to route them by code. Awake decides
 * through the reference in ChannelStatics which copy is the channel, and only that copy builds a
 * dispatcher and registers it from OnEnable. Kick and ban travel the same path and are judged by
 * the client that receives them.
 */
#include "game/core/vx_NetworkGame.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/net/MessageInfo.h"
#include "game/core/MatchReferences.h"
#include "game/core/PendingCounters.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_FeedManager.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_RoomSettings.h"

namespace game {

namespace {

// The send presets and the cached channel of a world.
struct ChannelStatics {
    relay::EventOptions EventsAll;
    relay::EventOptions EventsOthers;
    relay::EventOptions BufferedEventsAll;
    relay::EventOptions RemoveBuffered;
    engine::Ref<vx_NetworkGame> _instance;

    // The first two presets leave caching at its default; the other two work on the room cache.
    // RemoveBuffered goes through the same RaiseEvent call, with the table serving as a filter
    // instead of a payload.
    ChannelStatics() {
        EventsAll.receivers = relay::EventReceivers::All;
        EventsOthers.receivers = relay::EventReceivers::Others;
        BufferedEventsAll.receivers = relay::EventReceivers::All;
        BufferedEventsAll.caching = relay::EventCaching::AddToRoomCache;
        RemoveBuffered.receivers = relay::EventReceivers::All;
        RemoveBuffered.caching = relay::EventCaching::RemoveFromRoomCache;
    }
};

ChannelStatics& Statics() {
    return engine::World::Current().Static<ChannelStatics>();
}

}  // namespace

// The relay client's event callback; the relay client does not survive an exception in it.
class vx_NetworkGame::Dispatcher final : public relay::RelayListener {
public:
    explicit Dispatcher(vx_NetworkGame& channel) : m_channel(channel) {}
    void OnEvent(std::uint8_t code, const relay::Value& content, const relay::MessageInfo& stamp) override {
        engine::World& world = m_channel.GetWorld();
        // The handlers use lookups that take no world, such as MatchReferences::Instance(), so the
        // channel's world is made current for the length of the call.
        engine::World::Scope scope(world);
        relay::RelayClient* client = Client(world);
        if (!client) {
            return;
        }
        const engine::net::MessageInfo info = engine::net::MessageInfo::From(stamp, *client);
        world.Guard(m_channel, "OnEventCustom", [&] { m_channel.OnEventCustom(code, content, info); });
    }

private:
    vx_NetworkGame& m_channel;
};

vx_NetworkGame::vx_NetworkGame() = default;
// Defined here because the unique_ptr members need the complete Dispatcher and PendingCounters
// types to delete them, and the header only declares both.
vx_NetworkGame::~vx_NetworkGame() = default;

vx_NetworkGame* vx_NetworkGame::Instance() {
    ChannelStatics& statics = Statics();
    // A call made before the object's own Awake can already fill the cache, which is why Awake
    // compares the cached object with itself instead of treating any entry as another copy.
    if (!statics._instance) {
        statics._instance = engine::FindObjectOfType<vx_NetworkGame>();
    }
    return statics._instance.Get();
}

void vx_NetworkGame::Awake() {
    ChannelStatics& statics = Statics();
    if (statics._instance && statics._instance.Get() != this) {
        // The world's channel came with an earlier scene: this copy never registers and goes at its Start.
        m_duplicate = true;
        return;
    }
    statics._instance = this;
    GetWorld().SetPersistent(GetGameObject());
    m_dispatcher = std::make_unique<Dispatcher>(*this);
    if (relay::RelayClient* client = Client(GetWorld())) {
        m_counters = std::make_unique<PendingCounters>(*client);
    }
}

void vx_NetworkGame::Start() {
    // Removed here rather than in Awake: an object destroyed while it is being woken up is still walked.
    if (m_duplicate) {
        engine::Destroy(&GetGameObject());
    }
}

void vx_NetworkGame::OnEnable() {
    if (!m_duplicate) {
        Register();
    }
}

void vx_NetworkGame::OnDisable() {
    Unregister();
}

void vx_NetworkGame::OnDestroy() {
    Unregister();
}

void vx_NetworkGame::Register() {
    // Taken out and put in again, so that it is registered exactly once.
    Unregister();
    relay::RelayClient* client = Client(GetWorld());
    if (client && m_dispatcher) {
        client->AddListener(*m_dispatcher);
        m_registeredWith = client;
    }
}

void vx_NetworkGame::Unregister() {
    // Removal goes to the client that took the listener, not to whichever one the world has now.
    // Clearing the pointer afterwards makes a second call do nothing, as when OnDestroy follows
    // OnDisable.
    if (m_registeredWith && m_dispatcher) {
        m_registeredWith->RemoveListener(*m_dispatcher);
    }
    m_registeredWith = nullptr;
}

void vx_NetworkGame::Raise(std::uint8_t code, const relay::Table& table, const relay::EventOptions& options) {
    // Without a network the event is dropped silently, and callers get no result to tell them.
    if (relay::RelayClient* client = Client(GetWorld())) {
        client->RaiseEvent(code, relay::Value(table), options);
    }
}

void vx_NetworkGame::SendDataOverNetwork(std::uint8_t code, const relay::Table& table) {
    Raise(code, table, Statics().EventsAll);
}

void vx_NetworkGame::SendDataOverNetworkOthers(std::uint8_t code, const relay::Table& table) {
    Raise(code, table, Statics().EventsOthers);
}

void vx_NetworkGame::SendDataOverNetworkBuffered(std::uint8_t code, const relay::Table& table) {
    Raise(code, table, Statics().BufferedEventsAll);
}

void vx_NetworkGame::RemoveDataOverNetworkBuffered(std::uint8_t code, const relay::Table& filter) {
    Raise(code, filter, Statics().RemoveBuffered);
}

void vx_NetworkGame::SendDataOverNetworkToPlayer(std::uint8_t code, const relay::Table& table,
                                                 const relay::Player& player) {
    relay::EventOptions options;
    options.receivers = relay::EventReceivers::Targets;
    options.targetActors = {player.actorNumber};
    Raise(code, table, options);
}

void vx_NetworkGame::KickPlayer(const relay::Player& player) {
    // The "mt" value picks the action at the receiver: 0 leads to OnKick, and the 1 sent by
    // BanPlayer to OnBan. The sender's right to do this is decided there, in MaySendKick.
    SendDataOverNetworkToPlayer(PropertiesKeys::KickPlayerEvent, {{"mt", relay::Value(std::int32_t{0})}}, player);
}

void vx_NetworkGame::BanPlayer(const relay::Player& player) {
    SendDataOverNetworkToPlayer(PropertiesKeys::KickPlayerEvent, {{"mt", relay::Value(std::int32_t{1})}}, player);
}

void vx_NetworkGame::AddCacheFriend(const std::string& name) {
    if (!hasThisFriend(name)) {
        AllMatchFriendRequest.push_back(name);
    }
}

bool vx_NetworkGame::hasThisFriend(std::string_view name) const {
    return std::find(AllMatchFriendRequest.begin(), AllMatchFriendRequest.end(), name) != AllMatchFriendRequest.end();
}

bool vx_NetworkGame::IsPartyLeader() const {
    // With the list {"A", "B"} the client nicknamed "A" leads and "B" does not. While
    // disconnected, LocalName gives "None", and that is what the first entry is compared with.
    return AllPartyMembers.empty() || AllPartyMembers.front() == LocalName();
}

bool vx_NetworkGame::MaySendKick(const engine::net::MessageInfo& info) const {
    if (info.senderWasMaster) {
        return true;
    }
    // A sender that cannot be found, missing game data or a nickname outside the staff table all
    // leave staff null, which refuses the request.
    const relay::Player* sender = info.Sender();
    const vx_GameData* data = vx_GameData::Instance();
    const GameTeamInfo* staff = sender && data ? data->FindTeamUser(sender->nickname) : nullptr;
    return staff && (staff->m_Role == Role::DEV || staff->m_Role == Role::MOD || staff->m_Role == Role::GM);
}

void vx_NetworkGame::OnEventCustom(std::uint8_t code, const relay::Value& content,
                                   const engine::net::MessageInfo& info) {
    const relay::Table* table = content.As<relay::Table>();
    if (!table) {
        return;
    }
    // Handled before the hub lookup, so kick and ban also work while no map is loaded.
    if (code == PropertiesKeys::KickPlayerEvent) {
        auto mt = table->find("mt");
        const std::int32_t* type = mt == table->end() ? nullptr : mt->second.As<std::int32_t>();
        // A missing "mt" or one that is not an int32 is dropped rather than read as 0, which would
        // mean a kick.
        if (!type || !MaySendKick(info)) {
            return;
        }
        if (*type == 0) {
            OnKick();
        } else {
            OnBan();
        }
        return;
    }
    // The match's channels exist only while a map's reference hub does.
    MatchReferences* hub = MatchReferences::Instance();
    if (!hub) {
        return;
    }
    // Each handler is tested along with its code, so an event whose handler is absent is dropped,
    // just like one with an unknown code.
    if (code == PropertiesKeys::FeedEvent && hub->m_FeedManager) {
        hub->m_FeedManager->OnMessageReceive(*table, info);
    } else if (code == PropertiesKeys::RoomEvent && hub->RoomSettings) {
        hub->RoomSettings->OnMessageReceive(*table, info);
    } else if (code == PropertiesKeys::GameModeEvent && hub->RoomSettings) {
        hub->RoomSettings->OnGameModeReceive(*table, info);
    }
}

void vx_NetworkGame::OnKick() {
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->InRoom()) {
        // Set before leaving, so code that runs in response to the departure already finds the
        // flag.
        m_IsKicked = true;
        client->LeaveRoom();
    }
}

void vx_NetworkGame::OnBan() {
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->InRoom()) {
        m_IsKicked = true;
        client->LeaveRoom();
    }
    // Runs outside a room too; only the flag and the departure depend on being in one.
    engine::Application::Quit();
}

}  // namespace game

// Before the scene's other components, so that a second copy leaves before they act.
ENGINE_REGISTER_COMPONENT(game::vx_NetworkGame, "vx_NetworkGame", -200);
