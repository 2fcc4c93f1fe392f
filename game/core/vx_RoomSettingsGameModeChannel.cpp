// The rules keeper's side of the game-mode channel (custom event 104): one builder per message, the snapshots'
// round keys, and the parser that checks every message against the server's stamp and the mode's state before it
// hands the values to the mode's manager.
//
// Who may send what: a "sender" key names the stamped sender itself; snapshots, the capture, the bomb's end, the
// conquest snapshot and the hostage's death come only from the master client; the device is named by the master or
// taken by a Recon player while it lies free; only its carrier plants or drops it; only a Delta player defuses a
// planted bomb; a hostage state comes only where the hostage's state allows it. Anything that does not resolve (an
// index, an enumeration value, a player who left) drops the message.
#include <cmath>

#include "engine/net/MessageInfo.h"
#include "engine/net/Values.h"
#include "game/core/MatchReferences.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"

namespace game {

namespace {

using MT = GameModeMessageType;

// Looks a key up and gives null when it is absent. Callers test the pointer before reading it, so
// a missing key ends in a dropped message instead of a default value. The type asked for must be
// the one the sender wrote.
template <class T>
const T* Key(const relay::Table& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second.As<T>();
}

// Needed beside the range checks, because every ordered comparison with NaN is false: a test such
// as "progress < 0" alone would let NaN through to the managers.
bool Finite(float value) {
    return std::isfinite(value);
}

// Starts a message with its type as a 32-bit integer, which is the kind OnGameModeReceive looks
// for. The enumerators' numbers therefore travel between clients, and renumbering them changes the
// protocol.
relay::Table Message(MT type) {
    return {{"mt", relay::Value(static_cast<std::int32_t>(type))}};
}

// Puts only the actor number on the wire. The receiver turns it back into a player through its own
// client's player list, so a reference to someone who has left finds nobody there.
relay::Value PlayerValue(const relay::Player& player) {
    return relay::Value(relay::PlayerRef{player.actorNumber});
}

// The room player a player-valued key names; null when the key is absent, of another kind or names nobody here.
const relay::Player* PlayerOf(const relay::Table& table, std::string_view key, const engine::net::MessageInfo& info) {
    const relay::PlayerRef* ref = Key<relay::PlayerRef>(table, key);
    return ref && info.client ? info.client->FindPlayer(*ref) : nullptr;
}

// The "sender" key names the stamped sender, who is still in the room.
const relay::Player* SelfNamed(const relay::Table& table, const engine::net::MessageInfo& info) {
    const relay::Player* sender = PlayerOf(table, "sender", info);
    // The key is what the message claims, senderActor is what the stamp says, and both must agree.
    // A message stamped 3 that names player 5 gives null, as does one whose sender can no longer
    // be found.
    return sender && sender->actorNumber == info.senderActor ? sender : nullptr;
}

// Succeeds only when the key holds a vector with three finite components, so one infinite
// coordinate loses the whole position and, with it, the plant or drop that needs it.
std::optional<engine::Vector3> VectorOf(const relay::Table& table, std::string_view key) {
    const relay::Vector3* v = Key<relay::Vector3>(table, key);
    if (!v || !Finite(v->x) || !Finite(v->y) || !Finite(v->z)) {
        return std::nullopt;
    }
    return engine::net::ToEngine(*v);
}

std::optional<engine::Quaternion> RotationOf(const relay::Table& table, std::string_view key) {
    const relay::Quaternion* q = Key<relay::Quaternion>(table, key);
    if (!q || !Finite(q->x) || !Finite(q->y) || !Finite(q->z) || !Finite(q->w)) {
        return std::nullopt;
    }
    // Scales the rotation to unit length instead of insisting that it arrive so: (0, 0, 0, 2) has
    // norm 2 and becomes (0, 0, 0, 1).
    const float norm = std::sqrt(q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w);
    // A rotation this short has no usable direction, and an all-zero one would divide by zero
    // below, so it counts as missing.
    if (norm < 1e-3f) {
        return std::nullopt;
    }
    return engine::Quaternion{q->x / norm, q->y / norm, q->z / norm, q->w / norm};
}

// Checks the number before casting it, so an undeclared value never reaches a switch or a manager.
// This relies on the enumeration running without gaps from 0 to `last`; an enumerator added after
// `last` is refused until the callers pass the new one.
template <class E>
std::optional<E> EnumOf(const relay::Table& table, std::string_view key, E last) {
    const std::int32_t* v = Key<std::int32_t>(table, key);
    if (!v || *v < 0 || *v > static_cast<std::int32_t>(last)) {
        return std::nullopt;
    }
    return static_cast<E>(*v);
}

// Takes the pointer from Key directly, so a missing index and one out of bounds fail alike, and
// the caller may dereference after a true result. With a count of 2 it accepts 0 and 1; with 0 it
// accepts nothing.
bool InRange(const std::int32_t* index, std::int32_t count) {
    return index && *index >= 0 && *index < count;
}

// A carrier value of a snapshot: -1 for nobody, else a player of the room.
bool CarrierResolves(std::int32_t carrier, const engine::net::MessageInfo& info) {
    return carrier == -1 || (info.client && info.client->FindPlayer(relay::PlayerRef{carrier}));
}

// The game mode each message belongs to.
GameMode ModeOf(MT type) {
    switch (type) {
        case MT::SecureAreaData:
        case MT::PointVisibleEvent:
        case MT::SecureEvent:
        case MT::PointBusyEvent:
        case MT::PointCountDownEvent:
            return GameMode::CP;
        case MT::ConquestMatchData:
        case MT::SyncPointStatus:
            return GameMode::Conquest;
        case MT::HostageStatus:
        case MT::HostageDeath:
        case MT::HostageStateEvent:
        case MT::HRData:
        case MT::HostageVisibleEvent:
            return GameMode::HR;
        // The bomb mode's messages are not listed but fall through to here. A new message type for
        // another mode needs its own case above, or OnGameModeReceive will accept it only in SND.
        default:
            return GameMode::SND;
    }
}

}  // namespace

// ---- senders ----

void vx_RoomSettings::SendGameModeMessage(const relay::Table& table) {
    // Without a channel instance the message is dropped silently; nothing is queued or reported to
    // the caller.
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        channel->SendDataOverNetwork(PropertiesKeys::GameModeEvent, table);
    }
}

// The table is taken by value because the round keys are added to it before sending; callers that
// have finished with theirs move it in.
void vx_RoomSettings::SendGameModeMessageTo(const relay::Player& target, relay::Table table) {
    AddRoundKeys(table);
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        channel->SendDataOverNetworkToPlayer(PropertiesKeys::GameModeEvent, table, target);
    }
}

void vx_RoomSettings::AddRoundKeys(relay::Table& table) const {
    const vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    // Without a clock the snapshot still goes out but lacks the round keys, and ReadRoundKeys on
    // the other side then rejects it as a whole.
    if (!clock) {
        return;
    }
    table.emplace("defendPoint", relay::Value(clock->m_CurrentDefenderPoint));
    table.emplace("roundstate", relay::Value(clock->CurrentState));
    table.emplace("currenttime", relay::Value(clock->CurrentTime));
    table.emplace("starttime", relay::Value(clock->m_Reference));
    // Only the number of living players is sent, not who they are. The receiver rebuilds its lists
    // from the two counts in SetAlivePlayers.
    table.emplace("deltaalive", relay::Value(GetAlivePlayerCount(Team::Delta)));
    table.emplace("reconalive", relay::Value(GetAlivePlayerCount(Team::Recon)));
}

void vx_RoomSettings::SendSecureAreaData(const relay::Player& target, float progress, bool contested, bool visible,
                                         const std::vector<std::int32_t>& inside) {
    relay::Table table = Message(MT::SecureAreaData);
    table.emplace("secureprogress", relay::Value(progress));
    table.emplace("contested", relay::Value(contested));
    table.emplace("visible", relay::Value(visible));
    table.emplace("inside", relay::Value(relay::IntArray(inside)));
    SendGameModeMessageTo(target, std::move(table));
}

void vx_RoomSettings::SendBombDefuseData(const relay::Player& target, bool bombActive, std::int32_t activeBombId,
                                         std::int32_t bombTimer, bool site0Visible, bool site1Visible,
                                         std::int32_t carrier) {
    relay::Table table = Message(MT::BombDefuseData);
    table.emplace("bombActive", relay::Value(bombActive));
    // The receiver checks this index against its site count even when bombActive is false, so a
    // caller must give a real site here; a "none" value of -1 would lose the whole snapshot.
    table.emplace("activeID", relay::Value(activeBombId));
    table.emplace("bombtimer", relay::Value(bombTimer));
    table.emplace("bomb1visible", relay::Value(site0Visible));
    table.emplace("bomb2visible", relay::Value(site1Visible));
    // Sent as a plain integer instead of a player reference, so that -1 can stand for nobody;
    // CarrierResolves reads it that way on arrival.
    table.emplace("carrier", relay::Value(carrier));
    SendGameModeMessageTo(target, std::move(table));
}

void vx_RoomSettings::SendConquestMatchData(const relay::Player& target, const std::string& line) {
    relay::Table table = Message(MT::ConquestMatchData);
    table.emplace("status", relay::Value(line));
    // Conquest plays no rounds: no round keys.
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        // Goes straight to the channel because SendGameModeMessageTo would append the round keys.
        // The receiving case matches this and does not call ReadRoundKeys.
        channel->SendDataOverNetworkToPlayer(PropertiesKeys::GameModeEvent, table, target);
    }
}

void vx_RoomSettings::SendHRData(const relay::Player& target, std::int32_t carrier, bool visible, HostageState state,
                                 std::int32_t health, const std::string& killer) {
    relay::Table table = Message(MT::HRData);
    table.emplace("carrier", relay::Value(carrier));
    table.emplace("visible", relay::Value(visible));
    table.emplace("state", relay::Value(static_cast<std::int32_t>(state)));
    table.emplace("health", relay::Value(health));
    // Written whatever its content, since the receiver drops a snapshot in which this key is
    // missing.
    table.emplace("killer", relay::Value(killer));
    SendGameModeMessageTo(target, std::move(table));
}

namespace {
// A to-all message whose "sender" is the local player.
relay::Table FromLocal(MT type, const relay::RelayClient* client) {
    relay::Table table = Message(type);
    // Without a client the message names actor 0. SelfNamed accepts that only if the receiver
    // finds a player 0 in the room and the stamp also says 0.
    table.emplace("sender", relay::Value(relay::PlayerRef{client ? client->LocalActor() : 0}));
    return table;
}
}  // namespace

void vx_RoomSettings::SendPointVisibleEvent() {
    SendGameModeMessage(FromLocal(MT::PointVisibleEvent, Client(GetWorld())));
}

void vx_RoomSettings::SendBombVisibleEvent(std::int32_t site) {
    relay::Table table = FromLocal(MT::BombVisibleEvent, Client(GetWorld()));
    table.emplace("bomb", relay::Value(site));
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendSecureEvent() {
    // Carries no "sender" key, because the receiver goes by the master stamp alone. Calling this
    // on a client that is not the master changes nothing on the receivers.
    SendGameModeMessage(Message(MT::SecureEvent));
}

// Receivers accept a plant only while their own copy names the sender as carrier and no bomb is
// active. It must therefore go out before anything that takes the device away from the local
// player.
void vx_RoomSettings::SendPlantEvent(std::int32_t site, engine::Vector3 position, engine::Quaternion rotation) {
    relay::Table table = FromLocal(MT::PlantEvent, Client(GetWorld()));
    table.emplace("pos", relay::Value(engine::net::ToRelay(position)));
    table.emplace("rot", relay::Value(engine::net::ToRelay(rotation)));
    table.emplace("bombID", relay::Value(site));
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendDefusedEvent() {
    // Receivers want both the master stamp and an active bomb in their own copy, so this
    // announcement has no effect before a plant has been processed.
    SendGameModeMessage(Message(MT::DefusedEvent));
}

void vx_RoomSettings::SendDefuserDefusedEvent() {
    SendGameModeMessage(FromLocal(MT::DefuserDefusedEvent, Client(GetWorld())));
}

void vx_RoomSettings::SendPointBusyEvent(bool entered) {
    relay::Table table = FromLocal(MT::PointBusyEvent, Client(GetWorld()));
    table.emplace("enter", relay::Value(entered));
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendPointCountDownEvent(bool started) {
    relay::Table table = FromLocal(MT::PointCountDownEvent, Client(GetWorld()));
    table.emplace("start", relay::Value(started));
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendBombStateEvent(std::int32_t site, bool interacting) {
    relay::Table table = FromLocal(MT::BombStateEvent, Client(GetWorld()));
    table.emplace("bombID", relay::Value(site));
    table.emplace("interact", relay::Value(interacting));
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendDefuserEvent(const relay::Player* target) {
    relay::Table table = Message(MT::DefuserEvent);
    // Nobody is written as an explicit null value. The receiver keeps this apart from a player it
    // cannot find: null clears the carrier when the master sends it, an unknown player drops the
    // message.
    table.emplace("targetPlayer", target ? PlayerValue(*target) : relay::Value());
    SendGameModeMessage(table);
}

// Needs no "sender" key: the receiver compares the stamped actor with the carrier it has recorded.
// Like a plant, it has to be sent while the local player still counts as the carrier.
void vx_RoomSettings::SendDefuserDropEvent(engine::Vector3 position, engine::Quaternion rotation) {
    relay::Table table = Message(MT::DefuserDropEvent);
    table.emplace("pos", relay::Value(engine::net::ToRelay(position)));
    table.emplace("rot", relay::Value(engine::net::ToRelay(rotation)));
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendSyncPointStatus(std::int32_t point, CovertPointStatus status) {
    relay::Table table = FromLocal(MT::SyncPointStatus, Client(GetWorld()));
    table.emplace("pointID", relay::Value(point));
    table.emplace("status", relay::Value(static_cast<std::int32_t>(status)));
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendHostageStatus(HostageState state, const relay::Player* injurer) {
    relay::Table table = FromLocal(MT::HostageStatus, Client(GetWorld()));
    table.emplace("status", relay::Value(static_cast<std::int32_t>(state)));
    // The receiver reads this key only for Injured and refuses that state without it, so the
    // master must pass an injurer there. For other states it is ignored.
    if (injurer) {
        table.emplace("injurer", PlayerValue(*injurer));
    }
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendHostageDeath(const std::string& killer) {
    relay::Table table = Message(MT::HostageDeath);
    // Here "sender" holds the killer's name as text, not a player reference as in the other
    // messages. SelfNamed would find nobody in it, so the receiving case reads a string and relies
    // on the master stamp.
    table.emplace("sender", relay::Value(killer));
    table.emplace("status", relay::Value(static_cast<std::int32_t>(HostageState::Dead)));
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendHostageStateEvent(bool interacting) {
    relay::Table table = FromLocal(MT::HostageStateEvent, Client(GetWorld()));
    table.emplace("interact", relay::Value(interacting));
    SendGameModeMessage(table);
}

void vx_RoomSettings::SendHostageVisibleEvent() {
    SendGameModeMessage(FromLocal(MT::HostageVisibleEvent, Client(GetWorld())));
}

// ---- the snapshots' round keys ----

struct vx_RoomSettings::RoundKeys {
    // ReadRoundKeys fills these fields by position. Reordering them without changing it would, for
    // example, swap the two alive counts with no type error to show it.
    std::int32_t defendPoint = 0;
    std::int32_t roundState = 0;
    float currentTime = 0;
    float startTime = 0;
    std::int32_t deltaAlive = 0;
    std::int32_t reconAlive = 0;
};

// Gives all six values or none, so a snapshot never sets the clock from half a set of keys. It
// also fails when there is no game manager, because the defend point cannot be checked without its
// spawn list.
std::optional<vx_RoomSettings::RoundKeys> vx_RoomSettings::ReadRoundKeys(const relay::Table& table) const {
    const vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    const std::int32_t* defend = Key<std::int32_t>(table, "defendPoint");
    const std::int32_t* state = Key<std::int32_t>(table, "roundstate");
    const float* current = Key<float>(table, "currenttime");
    const float* start = Key<float>(table, "starttime");
    const std::int32_t* delta = Key<std::int32_t>(table, "deltaalive");
    const std::int32_t* recon = Key<std::int32_t>(table, "reconalive");
    // The defend point must index this map's Delta spawn points: with three of them, 0 to 2 pass
    // and 3 is refused, and an empty list refuses everything. The round state must lie in 0 to 3
    // and the alive counts may not be negative.
    if (!manager || !InRange(defend, static_cast<std::int32_t>(manager->DeltaSpawnPoint.size())) || !state ||
        *state < 0 || *state > 3 || !current || !Finite(*current) || !start || !Finite(*start) || !delta ||
        *delta < 0 || !recon || *recon < 0) {
        return std::nullopt;
    }
    return RoundKeys{*defend, *state, *current, *start, *delta, *recon};
}

void vx_RoomSettings::ApplyRoundKeys(const RoundKeys& keys) {
    // A missing clock skips only the time part; the alive lists below are still set.
    if (vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr) {
        clock->SyncData(keys.currentTime, keys.roundState, keys.startTime, keys.defendPoint);
    }
    SetAlivePlayers(keys.deltaAlive, keys.reconAlive);
}

// ---- the parser ----

void vx_RoomSettings::OnGameModeReceive(const relay::Table& table, const engine::net::MessageInfo& info) {
    const std::int32_t* mt = Key<std::int32_t>(table, "mt");
    // The number is checked before the cast, so kGameModeMessageCount has to stay one above the
    // highest message type. The client is required here because later cases call
    // info.client->FindPlayer without testing it again.
    if (!mt || *mt < 0 || *mt >= kGameModeMessageCount || !info.client) {
        return;
    }
    const auto type = static_cast<MT>(*mt);
    // Compares with this client's own mode, so a bomb message arriving in an HR match stops here
    // even if the scene has a bomb manager.
    if (ModeOf(type) != m_GameMode) {
        return;
    }
    ReceiveGameModeMessage(type, table, info);
}

void vx_RoomSettings::ReceiveGameModeMessage(MT type, const relay::Table& table, const engine::net::MessageInfo& info) {
    // Comes from the message info, not from the table, so a sender cannot claim to be the master
    // through a key.
    const bool master = info.senderWasMaster;
    switch (type) {
        case MT::SecureAreaData: {
            const float* progress = Key<float>(table, "secureprogress");
            const bool* contested = Key<bool>(table, "contested");
            const bool* visible = Key<bool>(table, "visible");
            const relay::IntArray* inside = Key<relay::IntArray>(table, "inside");
            const auto round = ReadRoundKeys(table);
            // Everything is read and checked before the first change, so a refused snapshot leaves
            // the clock, the alive lists and the manager as they were. The snapshot cases below
            // keep the same order.
            if (!master || !CoverPoint || !progress || !Finite(*progress) || *progress < 0 || !contested || !visible ||
                !inside || !round) {
                return;
            }
            // Those who left since are nobody's concern here.
            std::vector<std::int32_t> present;
            // A departed player is left out instead of dropping the snapshot: {2, 5, 7} with
            // player 5 gone becomes {2, 7}.
            for (std::int32_t actor : *inside) {
                if (info.client->FindPlayer(relay::PlayerRef{actor})) {
                    present.push_back(actor);
                }
            }
            ApplyRoundKeys(*round);
            CoverPoint->SyncMatchData(*progress, *contested, *visible, present);
            return;
        }
        case MT::BombDefuseData: {
            const bool* active = Key<bool>(table, "bombActive");
            const std::int32_t* site = Key<std::int32_t>(table, "activeID");
            const std::int32_t* timer = Key<std::int32_t>(table, "bombtimer");
            const bool* visible0 = Key<bool>(table, "bomb1visible");
            const bool* visible1 = Key<bool>(table, "bomb2visible");
            const std::int32_t* carrier = Key<std::int32_t>(table, "carrier");
            const auto round = ReadRoundKeys(table);
            // The order of the tests matters: the manager is checked before SiteCount is called on
            // it, and each pointer before it is dereferenced.
            if (!master || !BombDefuse || !active || !InRange(site, BombDefuse->SiteCount()) || !timer || *timer < 0 ||
                !visible0 || !visible1 || !carrier || !CarrierResolves(*carrier, info) || !round) {
                return;
            }
            ApplyRoundKeys(*round);
            BombDefuse->SyncMatchData(*active, *site, *timer, *visible0, *visible1, *carrier);
            return;
        }
        case MT::PointVisibleEvent:
            if (const relay::Player* sender = SelfNamed(table, info); sender && CoverPoint) {
                CoverPoint->OnTargetSighted(*sender);
            }
            return;
        case MT::BombVisibleEvent: {
            const relay::Player* sender = SelfNamed(table, info);
            const std::int32_t* site = Key<std::int32_t>(table, "bomb");
            if (sender && BombDefuse && InRange(site, BombDefuse->SiteCount())) {
                BombDefuse->OnVisibleReceive(*site, *sender);
            }
            return;
        }
        case MT::SecureEvent:
            if (master && CoverPoint) {
                CoverPoint->SyncDomine();
            }
            return;
        case MT::PlantEvent: {
            const relay::Player* sender = SelfNamed(table, info);
            const auto position = VectorOf(table, "pos");
            const auto rotation = RotationOf(table, "rot");
            const std::int32_t* site = Key<std::int32_t>(table, "bombID");
            // A second plant is refused while a bomb is active. A free device cannot be planted
            // either, since its carrier number is -1 and the sender must be a player found in the
            // room.
            if (sender && BombDefuse && !BombDefuse->IsBombActive &&
                sender->actorNumber == BombDefuse->CarrierActorNumber && position && rotation &&
                InRange(site, BombDefuse->SiteCount())) {
                BombDefuse->OnActiveDefuser(*site, *position, *rotation, *sender);
            }
            return;
        }
        case MT::DefusedEvent:
            if (master && BombDefuse && BombDefuse->IsBombActive) {
                BombDefuse->BombDefused();
            }
            return;
        case MT::DefuserDefusedEvent: {
            const relay::Player* sender = SelfNamed(table, info);
            // The team is looked up in this client's view of the sender's properties, not taken
            // from the message, which carries no team.
            if (sender && BombDefuse && BombDefuse->IsBombActive &&
                PlayerProperties::GetPlayerTeam(*sender) == Team::Delta) {
                BombDefuse->DefuserDefused(*sender);
            }
            return;
        }
        case MT::PointBusyEvent: {
            const relay::Player* sender = SelfNamed(table, info);
            const bool* entered = Key<bool>(table, "enter");
            // `entered` is a pointer, so this asks only whether the key is present. A player
            // leaving the area sends false, and that must still reach SyncBusy.
            if (sender && entered && CoverPoint) {
                CoverPoint->SyncBusy(*entered, *sender);
            }
            return;
        }
        case MT::PointCountDownEvent: {
            const relay::Player* sender = SelfNamed(table, info);
            const bool* started = Key<bool>(table, "start");
            if (sender && started && CoverPoint) {
                CoverPoint->RpcCountDown(*started, *sender);
            }
            return;
        }
        case MT::BombStateEvent: {
            const relay::Player* sender = SelfNamed(table, info);
            const std::int32_t* site = Key<std::int32_t>(table, "bombID");
            const bool* interacting = Key<bool>(table, "interact");
            if (sender && BombDefuse && InRange(site, BombDefuse->SiteCount()) && interacting) {
                BombDefuse->OnSyncBombState(*site, *interacting, *sender);
            }
            return;
        }
        case MT::DefuserEvent: {
            if (!BombDefuse) {
                return;
            }
            auto key = table.find("targetPlayer");
            // Separates "nobody" from "somebody unknown here". If the table names player 4 and he
            // has left, `named` is true and `target` null, so the message is dropped below instead
            // of being read as a free device.
            const bool named = key != table.end() && !key->second.IsNull();
            const relay::Player* target = PlayerOf(table, "targetPlayer", info);
            if (named && !target) {
                return;
            }
            // The master hands the device out; a Recon player may take it up for itself while it lies free.
            const bool takenUp = target && target->actorNumber == info.senderActor &&
                                 PlayerProperties::GetPlayerTeam(*target) == Team::Recon &&
                                 BombDefuse->CarrierActorNumber == -1 && !BombDefuse->IsBombActive;
            // A null target passes only for the master, because takenUp needs a target. When two
            // Recon players claim the device, the later claim fails as soon as the first has been
            // recorded as carrier.
            if (master || takenUp) {
                BombDefuse->OnSelectDefuser(target);
            }
            return;
        }
        case MT::DefuserDropEvent: {
            const auto position = VectorOf(table, "pos");
            const auto rotation = RotationOf(table, "rot");
            // The test for -1 keeps a device nobody carries from matching a stamp that holds -1.
            if (BombDefuse && BombDefuse->CarrierActorNumber != -1 &&
                info.senderActor == BombDefuse->CarrierActorNumber && position && rotation) {
                BombDefuse->OnDropDefuser(*position, *rotation);
            }
            return;
        }
        case MT::ConquestMatchData:
            // "status" is a text line in this message but an integer in SyncPointStatus and the
            // hostage messages; the kind asked for must follow the message type.
            if (const std::string* status = Key<std::string>(table, "status"); master && status && ConquestMode) {
                ConquestMode->SyncCoverPointGame(*status);
            }
            return;
        case MT::SyncPointStatus: {
            const relay::Player* sender = SelfNamed(table, info);
            const std::int32_t* point = Key<std::int32_t>(table, "pointID");
            const auto status = EnumOf(table, "status", CovertPointStatus::Eviction);
            if (sender && ConquestMode && InRange(point, ConquestMode->PointCount()) && status) {
                ConquestMode->RpcChangePointState(*point, *status, *sender);
            }
            return;
        }
        case MT::HostageStatus: {
            const relay::Player* sender = SelfNamed(table, info);
            const auto status = EnumOf(table, "status", HostageState::Dead);
            if (!sender || !status || !HostageManager) {
                return;
            }
            // Transitions are judged against this client's own copy of the hostage, read once
            // before the switch. `allowed` starts false, so a state that sets nothing is refused.
            const HostageState now = HostageManager->State();
            const relay::Player* injurer = nullptr;
            bool allowed = false;
            switch (*status) {
                case HostageState::PickUp:
                    // Of two Recon players reaching for the hostage, the second is refused once
                    // the first has moved the state to PickUp.
                    allowed = PlayerProperties::GetPlayerTeam(*sender) == Team::Recon &&
                              (now == HostageState::Dropped || now == HostageState::Revived);
                    break;
                case HostageState::Dropped:
                    allowed = now == HostageState::PickUp && sender->actorNumber == HostageManager->CarrierActorNumber;
                    break;
                case HostageState::Revived:
                    // Revival may follow only Injured, so a repeated message does nothing after
                    // the state has changed.
                    allowed = now == HostageState::Injured;
                    break;
                case HostageState::Injured:
                    // Looked up only for this state; for the others the manager receives a null
                    // injurer. If the injurer has left the room, the change is refused.
                    injurer = PlayerOf(table, "injurer", info);
                    allowed = master && injurer && now != HostageState::Injured && now != HostageState::Dead;
                    break;
                case HostageState::Dead:
                    // Death is never accepted through this message, although EnumOf lets the value
                    // pass; it arrives as HostageDeath, which brings the killer's name.
                    break;
            }
            if (allowed) {
                HostageManager->OnChangeState(*status, *sender, injurer);
            }
            return;
        }
        case MT::HostageDeath: {
            const std::string* killer = Key<std::string>(table, "sender");
            const auto status = EnumOf(table, "status", HostageState::Dead);
            // An absent or invalid status is an empty optional, which does not compare equal to
            // Dead, so no separate test is needed.
            if (master && killer && status == HostageState::Dead && HostageManager) {
                HostageManager->OnDeath(*killer);
            }
            return;
        }
        case MT::HostageStateEvent: {
            const relay::Player* sender = SelfNamed(table, info);
            const bool* interacting = Key<bool>(table, "interact");
            if (sender && interacting && HostageManager) {
                HostageManager->OnSyncInteractState(*interacting, *sender);
            }
            return;
        }
        case MT::HRData: {
            const std::int32_t* carrier = Key<std::int32_t>(table, "carrier");
            const bool* visible = Key<bool>(table, "visible");
            // Dead is a valid value here, unlike in HostageStatus: a newcomer can learn from the
            // snapshot that the hostage has died, with the killer's name beside it.
            const auto state = EnumOf(table, "state", HostageState::Dead);
            const std::int32_t* health = Key<std::int32_t>(table, "health");
            const std::string* killer = Key<std::string>(table, "killer");
            const auto round = ReadRoundKeys(table);
            if (!master || !HostageManager || !carrier || !CarrierResolves(*carrier, info) || !visible || !state ||
                !health || !killer || !round) {
                return;
            }
            ApplyRoundKeys(*round);
            HostageManager->SyncMatchData(*carrier, *visible, *state, *health, *killer);
            return;
        }
        case MT::HostageVisibleEvent:
            if (const relay::Player* sender = SelfNamed(table, info); sender && HostageManager) {
                HostageManager->OnTargetSighted(*sender);
            }
            return;
    }
}

}  // namespace game
