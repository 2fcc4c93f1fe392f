// The game-mode channel (custom event 104) between four clients: every message type reaches its handler with its
// keys; a message to all acts on its sender only when the relay brings it back; a message that its sender may not
// send, or whose values do not resolve, reaches no handler. The managers are stood in for by recorders, so what
// the channel hands on is seen as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ModesMatch.h"
#include "engine/core/GameObject.h"
#include "engine/files/EnumNames.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/core/MatchReferences.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/modes/HostageRescueManager.h"
#include "game/modes/vx_Hostage.h"

namespace {

using game::CovertPointStatus;
using game::GameMode;
using game::HostageState;
using game::Team;
using namespace modestest;

// A null player is written as "none", so a call that names nobody can be told from a call that
// never came.
std::string NameOf(const relay::Player* player) {
    return player ? player->nickname : "none";
}

// What reached the managers of one client.
struct Calls {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// Each handler writes its name and its arguments as one line of text, and the functions without a
// part in these tests do nothing. The flags IsBombActive and CarrierActorNumber are set directly
// by the message tables, so a message can be tried in a given situation without playing up to it.
class RecordingBomb final : public game::BombDefuseRules {
public:
    // Not owned, and set by the fixture before the first message is sent. The four recorders of a
    // client share one Calls, so a message handed to the wrong manager shows up as well.
    Calls* calls = nullptr;
    engine::GameObject* ObjectiveObject() override { return nullptr; }
    void InitTarget(std::int32_t) override {}
    void ShowDefenderMarkers() override {}
    void CheckVisibleOnStart() override {}
    bool IsTargetSpotted() const override { return false; }
    void SyncData(const relay::Player&) override {}
    void Stop() override {}
    void Reset() override {}
    // Two sites make 0 and 1 the valid ids.
    std::int32_t SiteCount() const override { return 2; }
    void SetDefuser() override {}
    void SyncMatchData(bool active, std::int32_t site, std::int32_t timer, bool v0, bool v1,
                       std::int32_t carrier) override {
        calls->Add(fmt::format("SyncMatchData {} {} {} {} {} {}", active, site, timer, v0, v1, carrier));
    }
    void OnVisibleReceive(std::int32_t site, const relay::Player& sender) override {
        calls->Add(fmt::format("OnVisibleReceive {} {}", site, sender.nickname));
    }
    void OnActiveDefuser(std::int32_t site, engine::Vector3 p, engine::Quaternion,
                         const relay::Player& sender) override {
        // Whole floats are written without a fraction, so a position (3, 0, -30) reads "3 0 -30",
        // and the expected texts depend on that. The rotation is not written.
        calls->Add(fmt::format("OnActiveDefuser {} {} {} {} {}", site, p.x, p.y, p.z, sender.nickname));
    }
    void BombDefused() override { calls->Add("BombDefused"); }
    void DefuserDefused(const relay::Player& sender) override { calls->Add("DefuserDefused " + sender.nickname); }
    void OnSyncBombState(std::int32_t site, bool interacting, const relay::Player& sender) override {
        calls->Add(fmt::format("OnSyncBombState {} {} {}", site, interacting, sender.nickname));
    }
    // The player may be null here, when the device is handed to nobody.
    void OnSelectDefuser(const relay::Player* player) override { calls->Add("OnSelectDefuser " + NameOf(player)); }
    void OnDropDefuser(engine::Vector3 p, engine::Quaternion) override {
        calls->Add(fmt::format("OnDropDefuser {} {} {}", p.x, p.y, p.z));
    }
};

// State() answers whatever a test has put into state, so a change can be tried from any starting
// state. The recorder does not move on by itself: after OnChangeState its state is still the old
// one.
class RecordingHostage final : public game::HostageRescueRules {
public:
    Calls* calls = nullptr;
    HostageState state = HostageState::Dropped;
    engine::GameObject* ObjectiveObject() override { return nullptr; }
    void InitTarget(std::int32_t) override {}
    void ShowDefenderMarkers() override {}
    void CheckVisibleOnStart() override {}
    bool IsTargetSpotted() const override { return false; }
    void SyncData(const relay::Player&) override {}
    void Stop() override {}
    void Reset() override {}
    HostageState State() const override { return state; }
    void OnApplyDamage(float) override {}
    void OnChangeState(HostageState s, const relay::Player& sender, const relay::Player* injurer) override {
        // States are written as numbers. The expected texts use 0 for Dropped, 1 for PickUp, 2 for
        // Injured and 3 for Revived, so a reordered enum would fail here.
        calls->Add(fmt::format("OnChangeState {} {} {}", static_cast<int>(s), sender.nickname, NameOf(injurer)));
    }
    void OnDeath(const std::string& killer) override { calls->Add("OnDeath " + killer); }
    void OnSyncInteractState(bool interacting, const relay::Player& sender) override {
        calls->Add(fmt::format("OnSyncInteractState {} {}", interacting, sender.nickname));
    }
    void SyncMatchData(std::int32_t carrier, bool visible, HostageState s, std::int32_t health,
                       const std::string& killer) override {
        calls->Add(fmt::format("SyncMatchData {} {} {} {} {}", carrier, visible, static_cast<int>(s), health, killer));
    }
    void OnTargetSighted(const relay::Player& sender) override { calls->Add("OnTargetSighted " + sender.nickname); }
};

// Records what the area mode is told. ObjectiveContested always answers false, so the contested
// flag seen in a recorded snapshot comes from the message itself.
class RecordingArea final : public game::SecureAreaRules {
public:
    Calls* calls = nullptr;
    engine::GameObject* ObjectiveObject() override { return nullptr; }
    void InitTarget(std::int32_t) override {}
    void ShowDefenderMarkers() override {}
    void CheckVisibleOnStart() override {}
    bool IsTargetSpotted() const override { return false; }
    void SyncData(const relay::Player&) override {}
    void Stop() override {}
    void Reset() override {}
    bool ObjectiveContested() override { return false; }
    void SyncMatchData(float progress, bool contested, bool visible, const std::vector<std::int32_t>& inside) override {
        // The actor numbers are joined by commas, so a list of 2 and 4 would end the line with
        // "2,4". Whom the channel has left out can be read here.
        calls->Add(fmt::format("SyncMatchData {} {} {} {}", progress, contested, visible, fmt::join(inside, ",")));
    }
    void OnTargetSighted(const relay::Player& sender) override { calls->Add("OnTargetSighted " + sender.nickname); }
    void SyncDomine() override { calls->Add("SyncDomine"); }
    void SyncBusy(bool entered, const relay::Player& sender) override {
        calls->Add(fmt::format("SyncBusy {} {}", entered, sender.nickname));
    }
    void RpcCountDown(bool started, const relay::Player& sender) override {
        calls->Add(fmt::format("RpcCountDown {} {}", started, sender.nickname));
    }
};

// Three points make 0 to 2 the valid ids. The status text is recorded unchanged, separators and
// line break included.
class RecordingConquest final : public game::ConquestRules {
public:
    Calls* calls = nullptr;
    std::int32_t PointCount() const override { return 3; }
    void SyncCoverPointGame(const std::string& status) override { calls->Add("SyncCoverPointGame " + status); }
    void RpcChangePointState(std::int32_t point, CovertPointStatus status, const relay::Player& sender) override {
        calls->Add(fmt::format("RpcChangePointState {} {} {}", point, static_cast<int>(status), sender.nickname));
    }
};

// One message: who sends it, to whom, what it holds, and what each receiving client's manager should hear of it
// ("" when it must reach none).
struct Message {
    using Table = std::function<relay::Table(ModesMatch&)>;
    using State = std::function<void(ModesMatch&, std::size_t)>;
    // A constructor with defaults keeps the entries below short. Without a receiver the message
    // goes to all. Without a state function the recorders keep what the entry before has left in
    // them, so the order of the entries matters.
    Message(const char* name, std::size_t from, Table table, std::string heard,
            std::optional<std::size_t> to = std::nullopt, State state = {})
        : name(name), from(from), table(std::move(table)), heard(std::move(heard)), to(to), state(std::move(state)) {}

    const char* name;
    std::size_t from;
    // A function and not a finished table, because actor numbers are known only once the match has
    // started.
    Table table;
    std::string heard;
    std::optional<std::size_t> to;  // one player; all otherwise
    State state;                    // the state each client's recorder holds
};

// Players travel as references holding an actor number, which the receiving side has to resolve.
// The entries that use 99 name an actor number nobody in the room has.
relay::Value Ref(ModesMatch& m, std::size_t client) {
    return relay::Value(relay::PlayerRef{m.Relay(client).LocalActor()});
}

// The type is written last, so it would replace an "mt" among the given keys.
relay::Table Of(game::GameModeMessageType type,
                std::initializer_list<std::pair<const std::string, relay::Value>> keys) {
    relay::Table table(keys);
    table["mt"] = relay::Value(static_cast<std::int32_t>(type));
    return table;
}

// The bomb, hostage and area snapshots carry these keys next to their own. They do not appear in
// the recorded lines, since the managers' SyncMatchData takes none of them, but a snapshot that
// lacks one is refused, as the entry without "starttime" shows.
void AddRoundKeys(relay::Table& table) {
    table["defendPoint"] = relay::Value(std::int32_t{1});
    table["roundstate"] = relay::Value(std::int32_t{2});
    table["currenttime"] = relay::Value(50.f);
    table["starttime"] = relay::Value(12.f);
    table["deltaalive"] = relay::Value(std::int32_t{2});
    table["reconalive"] = relay::Value(std::int32_t{2});
}

// Starts a real match in the mode given as parameter and then replaces the objective managers on
// each client by recorders. The relay and the channel stay the real ones, so a recorded line has
// passed all the checks that a message meets in play.
class Channel : public ::testing::TestWithParam<GameMode> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Start({.mode = GetParam(), .timeRoom = 300, .maxScore = 10})) << m.H().Trace();
        // Runs before the managers are replaced, so what the match sends in its first second does
        // not end up in the recorders.
        m.H().RunFor(1);
        // All the Calls exist before the loop below takes their addresses.
        for (std::size_t i = 0; i < m.Count(); ++i) {
            calls.emplace_back();
        }
        for (std::size_t i = 0; i < m.Count(); ++i) {
            // Each client is a world of its own, which has to be the current one while its
            // recorders are created.
            engine::World::Scope scope(m.World(i));
            engine::GameObject& object = m.World(i).CreateGameObject("Recorders");
            game::vx_RoomSettings* rules = m.Rules(i);
            bombs.push_back(&object.AddComponent<RecordingBomb>());
            hostages.push_back(&object.AddComponent<RecordingHostage>());
            areas.push_back(&object.AddComponent<RecordingArea>());
            conquests.push_back(&object.AddComponent<RecordingConquest>());
            bombs.back()->calls = hostages.back()->calls = areas.back()->calls = conquests.back()->calls = &calls[i];
            // All four managers are replaced whatever the mode, so a message that slips through to
            // another mode's manager is recorded instead of going unnoticed.
            rules->BombDefuse = bombs.back();
            rules->HostageManager = hostages.back();
            rules->CoverPoint = areas.back();
            rules->ConquestMode = conquests.back();
        }
    }

    // Raises the event directly on the sender's relay client, past the managers that send it in
    // play. That makes it possible to send what a player may not send, or what has the wrong form.
    // With no receiver given, the default options bring it to everyone, the sender included.
    void Send(std::size_t from, const relay::Table& table, std::optional<std::size_t> to = std::nullopt) {
        relay::EventOptions options;
        if (to) {
            options.receivers = relay::EventReceivers::Targets;
            options.targetActors = {m.Relay(*to).LocalActor()};
        }
        m.Relay(from).RaiseEvent(game::PropertiesKeys::GameModeEvent, relay::Value(table), options);
    }

    // Goes through the messages one at a time: clear and prepare all clients, send, wait, then
    // compare all clients. The whole list of lines is compared, so a second call fails the test
    // just as a missing one does.
    void Check(const std::vector<Message>& messages) {
        for (const Message& message : messages) {
            // Finished for all clients before the message leaves, as a receiver may be reached by
            // it in any order.
            for (std::size_t i = 0; i < m.Count(); ++i) {
                calls[i].lines.clear();
                if (message.state) {
                    message.state(m, i);
                }
            }
            Send(message.from, message.table(m), message.to);
            // Time for the way through the relay. An unwanted call also has these 0.3 s to show up
            // before its absence is taken as proof.
            m.H().RunFor(0.3);
            for (std::size_t i = 0; i < m.Count(); ++i) {
                // A client that was not addressed must hear nothing, even when the message itself
                // is valid.
                const bool receives = !message.to || *message.to == i;
                const std::vector<std::string> expected = message.heard.empty() || !receives
                                                              ? std::vector<std::string>{}
                                                              : std::vector<std::string>{message.heard};
                EXPECT_EQ(calls[i].lines, expected) << message.name << ", client " << i;
            }
        }
    }

    ModesMatch m;
    // The recorders keep pointers to these elements, and a deque does not move them when it grows
    // at its end, as a vector might.
    std::deque<Calls> calls;
    // Index i belongs to client i in all four lists. The pointers do not own: the recorders are
    // components of an object in that client's world.
    std::vector<RecordingBomb*> bombs;
    std::vector<RecordingHostage*> hostages;
    std::vector<RecordingArea*> areas;
    std::vector<RecordingConquest*> conquests;
};

using MT = game::GameModeMessageType;
// Has the right type for a coordinate but names no place, so it shows that values are checked and
// not just types.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Alice is the master, Bob and Dan are Recon, Cleo is Delta.
std::vector<Message> BombMessages() {
    // Gives all clients the same carrier, by actor number. IsBombActive is not touched, so the
    // entries using this rely on an earlier entry with free having left it false; mind this when
    // moving entries.
    auto carrierIs = [](std::size_t carrier) {
        return [carrier](ModesMatch& m, std::size_t) {
            for (std::size_t i = 0; i < m.Count(); ++i) {
                dynamic_cast<RecordingBomb*>(m.Rules(i)->BombDefuse.Get())->CarrierActorNumber =
                    m.Relay(carrier).LocalActor();
            }
        };
    };
    // A planted bomb is carried by nobody, so the flag and the -1 belong together.
    auto planted = [](ModesMatch& m, std::size_t i) {
        m.Rules(i)->BombDefuse->IsBombActive = true;
        m.Rules(i)->BombDefuse->CarrierActorNumber = -1;
    };
    auto free = [](ModesMatch& m, std::size_t i) {
        m.Rules(i)->BombDefuse->IsBombActive = false;
        m.Rules(i)->BombDefuse->CarrierActorNumber = -1;
    };
    // Recorded as "true 1 12 true false -1", in the order of SyncMatchData's parameters. A valid
    // snapshot still has to come from the master: the same table raised by Bob is refused.
    auto snapshot = [](ModesMatch&) {
        relay::Table t = Of(MT::BombDefuseData, {{"bombActive", true},
                                                 {"activeID", std::int32_t{1}},
                                                 {"bombtimer", std::int32_t{12}},
                                                 {"bomb1visible", true},
                                                 {"bomb2visible", false},
                                                 {"carrier", std::int32_t{-1}}});
        AddRoundKeys(t);
        return t;
    };
    // Sender and x are the two things varied, so the plant by another attacker and the one at no
    // place are otherwise the same message as the accepted one.
    auto plant = [](std::size_t sender, float x) {
        return [sender, x](ModesMatch& m) {
            return Of(MT::PlantEvent, {{"sender", Ref(m, sender)},
                                       {"pos", relay::Vector3{x, 0, -30}},
                                       {"rot", relay::Quaternion{0, 0, 0, 1}},
                                       {"bombID", std::int32_t{0}}});
        };
    };
    // An accepted message is followed by variants with something changed, such as the sender, a
    // value or the state, so that a refusal can be traced to that change. An empty expectation
    // means that no client's manager may be called.
    return {
        {"the snapshot from the master", kAlice, snapshot, "SyncMatchData true 1 12 true false -1", kBob, free},
        {"a snapshot from another", kBob, snapshot, "", kCleo, free},
        {"a snapshot naming a carrier who is not here", kAlice,
         [&](ModesMatch& m) {
             relay::Table t = snapshot(m);
             t["carrier"] = relay::Value(std::int32_t{99});
             return t;
         },
         "", kBob, free},
        {"a sighting", kBob,
         [](ModesMatch& m) {
             return Of(MT::BombVisibleEvent, {{"sender", Ref(m, kBob)}, {"bomb", std::int32_t{1}}});
         },
         "OnVisibleReceive 1 Bob"},
        {"a sighting named for another", kBob,
         [](ModesMatch& m) {
             // Bob raises the event but the table names Dan. The sender key has to agree with the
             // client the event came from; otherwise a player could act in another's name.
             return Of(MT::BombVisibleEvent, {{"sender", Ref(m, kDan)}, {"bomb", std::int32_t{1}}});
         },
         ""},
        {"a sighting of a third site", kBob,
         [](ModesMatch& m) {
             // Ids start at 0 and there are two sites, so 2 is the first one outside.
             return Of(MT::BombVisibleEvent, {{"sender", Ref(m, kBob)}, {"bomb", std::int32_t{2}}});
         },
         ""},
        {"the carrier's plant", kBob, plant(kBob, 3), "OnActiveDefuser 0 3 0 -30 Bob", std::nullopt, carrierIs(kBob)},
        {"a plant by another attacker", kDan, plant(kDan, 3), "", std::nullopt, carrierIs(kBob)},
        {"a plant at no place", kBob, plant(kBob, kNaN), "", std::nullopt, carrierIs(kBob)},
        {"the master's end of the bomb", kAlice, [](ModesMatch&) { return Of(MT::DefusedEvent, {}); }, "BombDefused",
         std::nullopt, planted},
        {"another's end of the bomb", kCleo, [](ModesMatch&) { return Of(MT::DefusedEvent, {}); }, "", std::nullopt,
         planted},
        {"the end of no bomb", kAlice, [](ModesMatch&) { return Of(MT::DefusedEvent, {}); }, "", std::nullopt, free},
        {"a defender's defuse", kCleo,
         [](ModesMatch& m) {
             // Cleo plays for Delta, the defenders. The two entries after this one change the team
             // and then the state: an attacker may not defuse, and without a running bomb there is
             // nothing to defuse.
             return Of(MT::DefuserDefusedEvent, {{"sender", Ref(m, kCleo)}});
         },
         "DefuserDefused Cleo", std::nullopt, planted},
        {"an attacker's defuse", kBob,
         [](ModesMatch& m) {
             return Of(MT::DefuserDefusedEvent, {{"sender", Ref(m, kBob)}});
         },
         "", std::nullopt, planted},
        {"a defuse of no bomb", kCleo,
         [](ModesMatch& m) {
             return Of(MT::DefuserDefusedEvent, {{"sender", Ref(m, kCleo)}});
         },
         "", std::nullopt, free},
        {"a hold at a site", kDan,
         [](ModesMatch& m) {
             return Of(MT::BombStateEvent, {{"sender", Ref(m, kDan)}, {"bombID", std::int32_t{1}}, {"interact", true}});
         },
         "OnSyncBombState 1 true Dan"},
        {"a hold with a number for a flag", kDan,
         [](ModesMatch& m) {
             // The number 1 is not taken for true: a flag of another type makes the whole message
             // invalid.
             return Of(MT::BombStateEvent,
                       {{"sender", Ref(m, kDan)}, {"bombID", std::int32_t{1}}, {"interact", std::int32_t{1}}});
         },
         ""},
        {"the master hands the device out", kAlice,
         [](ModesMatch& m) {
             // The master may hand the device to another player or to nobody. An attacker may name
             // only itself, and only while nobody carries the device. The entries down to the
             // unknown actor try these rules one by one.
             return Of(MT::DefuserEvent, {{"targetPlayer", Ref(m, kDan)}});
         },
         "OnSelectDefuser Dan", std::nullopt, free},
        {"the master hands it to nobody", kAlice,
         [](ModesMatch&) {
             // An empty value is a valid way to say nobody and arrives as a null player. It
             // differs from a reference that cannot be resolved, such as actor 99 below, which is
             // refused.
             return Of(MT::DefuserEvent, {{"targetPlayer", relay::Value()}});
         },
         "OnSelectDefuser none", std::nullopt, free},
        {"an attacker takes up the free device", kDan,
         [](ModesMatch& m) {
             return Of(MT::DefuserEvent, {{"targetPlayer", Ref(m, kDan)}});
         },
         "OnSelectDefuser Dan", std::nullopt, free},
        {"an attacker takes up a carried device", kDan,
         [](ModesMatch& m) {
             return Of(MT::DefuserEvent, {{"targetPlayer", Ref(m, kDan)}});
         },
         "", std::nullopt, carrierIs(kBob)},
        {"an attacker hands it to another", kDan,
         [](ModesMatch& m) {
             return Of(MT::DefuserEvent, {{"targetPlayer", Ref(m, kBob)}});
         },
         "", std::nullopt, free},
        {"a defender takes it up", kCleo,
         [](ModesMatch& m) {
             // The device is free and Cleo names herself, so her team is the one thing that speaks
             // against it.
             return Of(MT::DefuserEvent, {{"targetPlayer", Ref(m, kCleo)}});
         },
         "", std::nullopt, free},
        {"the master names one who is not here", kAlice,
         [](ModesMatch&) {
             return Of(MT::DefuserEvent, {{"targetPlayer", relay::PlayerRef{99}}});
         },
         "", std::nullopt, free},
        {"the carrier's drop", kBob,
         [](ModesMatch&) {
             // A drop holds no sender key. Who may send it is decided by the client the event came
             // from, which has to be the carrier; the same table raised by Dan is refused.
             return Of(MT::DefuserDropEvent,
                       {{"pos", relay::Vector3{1, 0, 2}}, {"rot", relay::Quaternion{0, 0, 0, 1}}});
         },
         "OnDropDefuser 1 0 2", std::nullopt, carrierIs(kBob)},
        {"another's drop", kDan,
         [](ModesMatch&) {
             return Of(MT::DefuserDropEvent,
                       {{"pos", relay::Vector3{1, 0, 2}}, {"rot", relay::Quaternion{0, 0, 0, 1}}});
         },
         "", std::nullopt, carrierIs(kBob)},
        {"a drop without a rotation", kBob,
         [](ModesMatch&) {
             // A missing key is not filled with a default, so a drop without its rotation is
             // refused as a whole.
             return Of(MT::DefuserDropEvent, {{"pos", relay::Vector3{1, 0, 2}}});
         },
         "", std::nullopt, carrierIs(kBob)},
        {"another mode's message", kBob,
         [](ModesMatch& m) {
             // Well formed and accepted in the area mode, but this match is played in another one.
             // The area recorder is in place here too, so a call on it would be seen.
             return Of(MT::PointBusyEvent, {{"sender", Ref(m, kBob)}, {"enter", true}});
         },
         ""},
        {"an unknown type", kBob,
         [](ModesMatch& m) {
             // Written out by hand, because Of takes only the enum and this type is meant to be
             // unknown.
             return relay::Table{{"mt", std::int32_t{20}}, {"sender", Ref(m, kBob)}};
         },
         ""},
        {"a type that is no number", kBob,
         [](ModesMatch&) {
             // A text holding a digit is not converted to a number, so the message has no type and
             // is dropped.
             return relay::Table{{"mt", "5"}};
         },
         ""},
    };
}

std::vector<Message> HostageMessages() {
    // 99 stands for no carrier and becomes the actor number -1; other values are client indices.
    // Only the recorder of client i is changed, since Check calls this once for each client.
    auto stateIs = [](HostageState state, std::size_t carrier = 99) {
        return [state, carrier](ModesMatch& m, std::size_t i) {
            auto* hostage = dynamic_cast<RecordingHostage*>(m.Rules(i)->HostageManager.Get());
            hostage->state = state;
            hostage->CarrierActorNumber = carrier == 99 ? -1 : m.Relay(carrier).LocalActor();
        };
    };
    // Without an injurer the key is left out and not set to an empty value. A pick-up is accepted
    // that way and recorded with "none", while an injury is refused.
    auto status = [](std::size_t sender, HostageState state, std::optional<std::size_t> injurer = std::nullopt) {
        return [=](ModesMatch& m) {
            relay::Table t =
                Of(MT::HostageStatus, {{"sender", Ref(m, sender)}, {"status", static_cast<std::int32_t>(state)}});
            if (injurer) {
                t["injurer"] = Ref(m, *injurer);
            }
            return t;
        };
    };
    // Recorded as "-1 true 2 40 Bob": no carrier, visible, state Injured, the health, and the
    // killer, who goes as a plain text and not as a player reference.
    auto snapshot = [](ModesMatch&) {
        relay::Table t = Of(MT::HRData, {{"carrier", std::int32_t{-1}},
                                         {"visible", true},
                                         {"state", std::int32_t{2}},
                                         {"health", std::int32_t{40}},
                                         {"killer", "Bob"}});
        AddRoundKeys(t);
        return t;
    };
    // Whether a change is accepted depends on the sender and on the state the hostage is in. An
    // attacker picks up a Dropped one, the carrier puts it down, an Injured one can be revived,
    // and an injury comes from the master with the injurer named. Dead is not accepted as a
    // change, because it has a message of its own, HostageDeath.
    return {
        {"an attacker's pick-up", kBob, status(kBob, HostageState::PickUp), "OnChangeState 1 Bob none", std::nullopt,
         stateIs(HostageState::Dropped)},
        {"a defender's pick-up", kCleo, status(kCleo, HostageState::PickUp), "", std::nullopt,
         stateIs(HostageState::Dropped)},
        {"a pick-up of an injured hostage", kBob, status(kBob, HostageState::PickUp), "", std::nullopt,
         stateIs(HostageState::Injured)},
        {"a pick-up named for another", kBob, status(kDan, HostageState::PickUp), "", std::nullopt,
         stateIs(HostageState::Dropped)},
        {"the carrier's put-down", kDan, status(kDan, HostageState::Dropped), "OnChangeState 0 Dan none", std::nullopt,
         stateIs(HostageState::PickUp, kDan)},
        {"a put-down by another", kBob, status(kBob, HostageState::Dropped), "", std::nullopt,
         stateIs(HostageState::PickUp, kDan)},
        {"a revive of an injured hostage", kCleo, status(kCleo, HostageState::Revived), "OnChangeState 3 Cleo none",
         std::nullopt, stateIs(HostageState::Injured)},
        {"a revive of a standing one", kCleo, status(kCleo, HostageState::Revived), "", std::nullopt,
         stateIs(HostageState::Dropped)},
        {"the master's injury naming the injurer", kAlice, status(kAlice, HostageState::Injured, kBob),
         "OnChangeState 2 Alice Bob", std::nullopt, stateIs(HostageState::PickUp, kDan)},
        {"an injury from another", kBob, status(kBob, HostageState::Injured, kBob), "", std::nullopt,
         stateIs(HostageState::Dropped)},
        {"an injury naming nobody", kAlice, status(kAlice, HostageState::Injured), "", std::nullopt,
         stateIs(HostageState::Dropped)},
        {"a death by state change", kAlice, status(kAlice, HostageState::Dead), "", std::nullopt,
         stateIs(HostageState::Injured)},
        {"a state that is none", kBob,
         [](ModesMatch& m) {
             // 7 is no HostageState. Casting it unchecked would hand the manager a value that none
             // of its cases expects.
             return Of(MT::HostageStatus, {{"sender", Ref(m, kBob)}, {"status", std::int32_t{7}}});
         },
         "", std::nullopt, stateIs(HostageState::Dropped)},
        {"the master's death", kAlice,
         [](ModesMatch&) {
             // The sender key is a name here, that of the killer, so it says nothing about who
             // raised the event. The right to send is judged by the client it came from: this
             // table passes from the master, and the identical one from Bob does not.
             return Of(MT::HostageDeath, {{"sender", "Bob"}, {"status", std::int32_t{4}}});
         },
         "OnDeath Bob"},
        {"another's death", kBob,
         [](ModesMatch&) {
             return Of(MT::HostageDeath, {{"sender", "Bob"}, {"status", std::int32_t{4}}});
         },
         ""},
        {"a hold", kDan,
         [](ModesMatch& m) {
             // The end of a hold travels like its beginning, with false as the flag.
             return Of(MT::HostageStateEvent, {{"sender", Ref(m, kDan)}, {"interact", false}});
         },
         "OnSyncInteractState false Dan"},
        {"the snapshot from the master", kAlice, snapshot, "SyncMatchData -1 true 2 40 Bob", kDan},
        {"a snapshot with a state that is none", kAlice,
         [&](ModesMatch& m) {
             relay::Table t = snapshot(m);
             t["state"] = relay::Value(std::int32_t{-1});
             return t;
         },
         "", kDan},
        {"a snapshot without round keys", kAlice,
         [&](ModesMatch& m) {
             relay::Table t = snapshot(m);
             t.erase("starttime");
             return t;
         },
         "", kDan},
        {"a sighting", kBob,
         [](ModesMatch& m) {
             return Of(MT::HostageVisibleEvent, {{"sender", Ref(m, kBob)}});
         },
         "OnTargetSighted Bob"},
        {"a sighting of a player who left", kBob,
         [](ModesMatch&) {
             // The event really comes from Bob, but its sender key names an actor who cannot be
             // found, so there is nobody to hand on.
             return Of(MT::HostageVisibleEvent, {{"sender", relay::PlayerRef{99}}});
         },
         ""},
    };
}

std::vector<Message> AreaMessages() {
    // The list of those inside names Bob, whose actor number is 2, and 99, who is not in the room.
    // The unknown one is dropped and the rest kept, so the recorded line ends in "2". A bomb
    // snapshot with an unknown carrier, by contrast, is refused as a whole.
    auto snapshot = [](ModesMatch& m) {
        relay::Table t = Of(MT::SecureAreaData, {{"secureprogress", 6.5f},
                                                 {"contested", true},
                                                 {"visible", false},
                                                 {"inside", relay::IntArray{m.Relay(kBob).LocalActor(), 99}}});
        AddRoundKeys(t);
        return t;
    };
    // The snapshot and the capture are accepted from the master, and refused from Bob with the
    // same content. Sightings, entries and starts come from the players themselves and have to
    // name their own sender.
    return {
        {"the snapshot from the master, those who left dropped", kAlice, snapshot, "SyncMatchData 6.5 true false 2",
         kCleo},
        {"a snapshot from another", kBob, snapshot, "", kCleo},
        {"a snapshot at a defended place that is none", kAlice,
         [&](ModesMatch& m) {
             relay::Table t = snapshot(m);
             t["defendPoint"] = relay::Value(std::int32_t{5});
             return t;
         },
         "", kCleo},
        {"a sighting", kDan,
         [](ModesMatch& m) {
             return Of(MT::PointVisibleEvent, {{"sender", Ref(m, kDan)}});
         },
         "OnTargetSighted Dan"},
        {"the master's capture", kAlice, [](ModesMatch&) { return Of(MT::SecureEvent, {}); }, "SyncDomine"},
        {"another's capture", kBob, [](ModesMatch&) { return Of(MT::SecureEvent, {}); }, ""},
        {"an entry", kCleo,
         [](ModesMatch& m) {
             // Cleo is a defender, so an entry is handed on for that team as well.
             return Of(MT::PointBusyEvent, {{"sender", Ref(m, kCleo)}, {"enter", true}});
         },
         "SyncBusy true Cleo"},
        {"an entry named for another", kCleo,
         [](ModesMatch& m) {
             return Of(MT::PointBusyEvent, {{"sender", Ref(m, kBob)}, {"enter", true}});
         },
         ""},
        {"a start", kBob,
         [](ModesMatch& m) {
             return Of(MT::PointCountDownEvent, {{"sender", Ref(m, kBob)}, {"start", true}});
         },
         "RpcCountDown true Bob"},
        {"a start with a text for a flag", kBob,
         [](ModesMatch& m) {
             // The text "true" is not the flag true; as in the bomb's messages, the type has to
             // fit exactly.
             return Of(MT::PointCountDownEvent, {{"sender", Ref(m, kBob)}, {"start", "true"}});
         },
         ""},
    };
}

std::vector<Message> ConquestMessages() {
    return {
        {"the master's snapshot", kAlice,
         [](ModesMatch&) {
             // One text holds the state of the points and is handed on unchanged, with its closing
             // line break. No round keys go with it, unlike the other modes' snapshots.
             return Of(MT::ConquestMatchData, {{"status", "3|1|4|\n"}});
         },
         "SyncCoverPointGame 3|1|4|\n", kDan},
        {"another's snapshot", kBob,
         [](ModesMatch&) {
             return Of(MT::ConquestMatchData, {{"status", "3|1|4|\n"}});
         },
         "", kDan},
        {"an entry", kBob,
         [](ModesMatch& m) {
             return Of(MT::SyncPointStatus,
                       {{"sender", Ref(m, kBob)}, {"pointID", std::int32_t{2}}, {"status", std::int32_t{1}}});
         },
         "RpcChangePointState 2 1 Bob"},
        {"an entry of a fourth point", kBob,
         [](ModesMatch& m) {
             // The accepted entry above uses 2, the last of the three ids, and this one the first
             // beyond them.
             return Of(MT::SyncPointStatus,
                       {{"sender", Ref(m, kBob)}, {"pointID", std::int32_t{3}}, {"status", std::int32_t{1}}});
         },
         ""},
        {"a status that is none", kBob,
         [](ModesMatch& m) {
             // 5 is the first number past the statuses: 4 is still accepted, as the echo test
             // below shows.
             return Of(MT::SyncPointStatus,
                       {{"sender", Ref(m, kBob)}, {"pointID", std::int32_t{0}}, {"status", std::int32_t{5}}});
         },
         ""},
        {"an entry named for another", kBob,
         [](ModesMatch& m) {
             return Of(MT::SyncPointStatus,
                       {{"sender", Ref(m, kCleo)}, {"pointID", std::int32_t{0}}, {"status", std::int32_t{1}}});
         },
         ""},
    };
}

// Runs once for each mode, every time with a new fixture and a new match, so the state left behind
// by one table cannot reach another.
TEST_P(Channel, EveryMessageReachesItsHandlerOnlyFromWhoMaySendIt) {
    switch (GetParam()) {
        case GameMode::SND:
            Check(BombMessages());
            break;
        case GameMode::HR:
            Check(HostageMessages());
            break;
        case GameMode::CP:
            Check(AreaMessages());
            break;
        // Of the modes instantiated below, Conquest is the one without a case of its own.
        default:
            Check(ConquestMessages());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Channel,
                         ::testing::Values(GameMode::SND, GameMode::HR, GameMode::CP, GameMode::Conquest),
                         [](const ::testing::TestParamInfo<GameMode>& info) {
                             // Names each run after its mode instead of a bare index. GoogleTest
                             // accepts letters, digits and underscores in such a name, and no two
                             // may be the same.
                             return std::string(engine::EnumToName(info.param));
                         });

using ChannelEcho = Channel;

// ChannelEcho is the same fixture under a second name, which gives this test a suite of its own
// that can be instantiated for Conquest alone.
TEST_P(ChannelEcho, AMessageToAllActsOnItsSenderOnlyWhenItComesBack) {
    Send(kDan, Of(MT::SyncPointStatus,
                  {{"sender", Ref(m, kDan)}, {"pointID", std::int32_t{1}}, {"status", std::int32_t{4}}}));
    // No time has passed since Send, so a line recorded by now could only come from the sender
    // acting on its own message directly.
    EXPECT_TRUE(calls[kDan].lines.empty()) << "nothing before the relay brings it back";
    m.H().RunFor(0.3);
    EXPECT_EQ(calls[kDan].lines, std::vector<std::string>{"RpcChangePointState 1 4 Dan"});
}

INSTANTIATE_TEST_SUITE_P(Conquest, ChannelEcho, ::testing::Values(GameMode::Conquest));

using RoundFinish = Channel;

// The end of a round goes over the room event to the real round clock, not over the mode channel.
// The recorders serve here only to hold LastCarrier.
TEST_P(RoundFinish, OnlyTheHostagesLastCarrierEndsTheRoundByMessageAndOnlyAsARescue) {
    // The first messages are expected to change nothing, which would prove little before the clock
    // has been set up.
    ASSERT_TRUE(m.Play([&] { return m.Clock(kAlice)->Initialized; }, 5));
    for (std::size_t i = 0; i < m.Count(); ++i) {
        // Set on all clients, since the result is checked on each client's own clock.
        hostages[i]->LastCarrier = m.Relay(kDan).LocalActor();
    }
    // Raised directly on the sender's relay client, with the team and the reason as plain numbers,
    // and followed by the time it needs to arrive.
    auto finish = [&](std::size_t from, Team winner, game::FinishReason reason) {
        m.Relay(from).RaiseEvent(game::PropertiesKeys::RoomEvent,
                                 relay::Value(relay::Table{{"mt", std::int32_t{6}},
                                                           {"Winner", static_cast<std::int32_t>(winner)},
                                                           {"Reason", static_cast<std::int32_t>(reason)}}),
                                 {});
        m.H().RunFor(0.3);
    };
    // Four attempts that must fail: Bob is not the last carrier, Delta is not the team that
    // rescues, an elimination is not a rescue, and the master, who is not the carrier either,
    // gives a reason that does not belong to this mode.
    finish(kBob, Team::Recon, game::FinishReason::HostageRescue);
    finish(kDan, Team::Delta, game::FinishReason::HostageRescue);
    finish(kDan, Team::Recon, game::FinishReason::Eliminate);
    finish(kAlice, Team::Recon, game::FinishReason::Plant);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_FALSE(m.Clock(i)->isFinish) << i;
    }
    // The same content as Bob's first attempt, this time from the last carrier. The refused
    // messages have not blocked the clocks, so the round now ends on all clients.
    finish(kDan, Team::Recon, game::FinishReason::HostageRescue);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_TRUE(m.Clock(i)->isFinish) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Hostage, RoundFinish, ::testing::Values(GameMode::HR));

// The two remote calls of the modes, with the real managers.
TEST(ModeCalls, TheHostagesDamageIsHeldTo500AndTheUAVCountsOnlyFromTheMaster) {
    ModesMatch m;
    ASSERT_TRUE(m.Start({.mode = GameMode::HR, .timeRoom = 300, .maxScore = 10})) << m.H().Trace();
    m.H().RunFor(1);
    // Called from Bob, who is not the master, and sent to all clients. The scope makes his world
    // the current one while the call goes out.
    auto damage = [&](std::int32_t amount) {
        engine::World::Scope scope(m.World(kBob));
        m.Hostage(kBob)->m_View->RPC("ApplyDamage", relay::RpcTarget::All, amount);
    };
    auto health = [&](std::size_t i) { return m.Hostage(i)->m_Hostage->HostageHealth; };
    // 501 is one more than the limit and -20 would heal. Both are refused and not cut to the
    // limit: a hit cut to 500 would use up the 100 health at once, and yet 100 is expected
    // afterwards.
    damage(501);
    damage(-20);
    m.H().RunFor(0.5);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_FLOAT_EQ(health(i), 100) << i;
    }
    // Each client takes the hit once from its own copy: 100 - 30 = 70 everywhere.
    damage(30);
    m.H().RunFor(0.5);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_FLOAT_EQ(health(i), 70) << i;
    }

    // Always asks for Recon's UAV, so the two uses below differ in nothing but the sender.
    auto uav = [&](std::size_t from) {
        engine::World::Scope scope(m.World(from));
        m.Hub(from)->m_View->RPC("OnActiveUAV", relay::RpcTarget::All, static_cast<std::int32_t>(Team::Recon));
        m.H().RunFor(0.5);
    };
    // Bob belongs to Recon, the team that would gain from it, but he is not the master, so the UAV
    // starts on no client.
    uav(kBob);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_FALSE(m.Hub(i)->RoomMenu->IsUAVActive()) << i;
    }
    uav(kAlice);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        // The call reaches all clients, but the UAV becomes active only for those of the team
        // named in it.
        EXPECT_EQ(m.Hub(i)->RoomMenu->IsUAVActive(), m.TeamOf(i) == Team::Recon) << i;
    }
}

}  // namespace
