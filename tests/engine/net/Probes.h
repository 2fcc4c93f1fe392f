/*
 * Turns what the network layer delivers into plain text lines or fields, which tests compare with
 * the expected values. Call targets list their methods in a static Methods template, stream
 * behaviours write and read their values in one fixed order, and callback components override the
 * hooks they care about. The probes only append, so the order of lines is the order of arrival,
 * and nothing clears them between steps. SoldierBridge stands apart: it supplies the objects that
 * SetupProbe then reports on.
 */
#pragma once
// Networked test components that write down what reaches them.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkCallbacks.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/net/PoolBridge.h"

namespace nettest {

// Remote-call targets of several shapes.
class CallProbe : public engine::net::NetworkBehaviour {
public:
    std::vector<std::string> calls;

    // Pairs the text name a caller passes to RPC with the member that takes it. Callers use the
    // text, so a change to it must be made in the tests' calls too.
    template <class M>
    static void Methods(M& m) {
        m("Hit", &CallProbe::Hit);
        m("Stamped", &CallProbe::Stamped);
        m("Greet", &CallProbe::Greet);
        m("Place", &CallProbe::Place);
    }
    void Hit(int amount, std::string from) { calls.push_back(fmt::format("Hit {} {}", amount, from)); }
    // The info is supplied on the receiving side and is not an argument of the call:
    // RPC("Stamped", target, 1) sends one value for these two parameters.
    void Stamped(int n, const engine::net::MessageInfo& info) {
        // The sender may be unknown, so the actor number is printed from the info itself and only
        // the name falls back to "?". A full line reads like "Stamped 1 from #1 Alice (master)".
        const relay::Player* sender = info.Sender();
        calls.push_back(fmt::format("Stamped {} from #{} {}{}", n, info.senderActor, sender ? sender->nickname : "?",
                                    info.senderWasMaster ? " (master)" : ""));
    }
    // Null stands for a player the receiver cannot find in its room; a reference to actor 99 is
    // logged as "Greet nobody".
    void Greet(const relay::Player* player) { calls.push_back("Greet " + (player ? player->nickname : "nobody")); }
    void Place(engine::Vector3 at, engine::Quaternion facing, float scale) {
        calls.push_back(fmt::format("Place {:.1f},{:.1f},{:.1f} w={:.2f} s={:.1f}", at.x, at.y, at.z, facing.w, scale));
    }
};

// A second component that takes "Hit" with other parameter types.
class OtherProbe : public engine::Component {
public:
    std::vector<std::string> calls;

    template <class M>
    static void Methods(M& m) {
        m("Hit", &OtherProbe::Hit);
    }
    // One call named "Hit" with 25 and "Bob" serves both components: CallProbe takes the number as
    // an int, this one as a double, and the line becomes "Other 25 Bob".
    void Hit(double amount, std::string from) { calls.push_back(fmt::format("Other {} {}", amount, from)); }
};

// Knows no remote call at all.
class Bystander : public engine::Component {};

// Two observed behaviours sharing one stream; the second can stop reading early.
class HealthStream : public engine::net::NetworkBehaviour {
public:
    int health = 0;
    float lean = 0;
    // There is no branch on the direction: the same two calls write on the owner's side and read
    // on the others', which keeps the order equal on both.
    void OnNetworkSerializeView(engine::net::NetworkStream& stream, const engine::net::MessageInfo&) override {
        stream.Serialize(health);
        stream.Serialize(lean);
    }
};

class LabelStream : public engine::net::NetworkBehaviour {
public:
    std::string label;
    engine::Vector3 position;
    int extra = 0;
    // When false, reading stops after the label and leaves position and extra untaken, as a
    // careless behaviour sharing the stream might.
    bool readAll = true;
    // Holds the outcome of asking for a fourth value after the three that were written; true would
    // mean the stream gave out something beyond them.
    bool readPastEnd = false;
    std::vector<std::string> reads;  // "<sender>@<serverTime > 0>"

    void OnNetworkSerializeView(engine::net::NetworkStream& stream, const engine::net::MessageInfo& info) override {
        if (stream.IsWriting()) {
            stream.SendNext(label);
            stream.SendNext(position);
            stream.SendNext(extra);
            return;
        }
        // Noted before anything is read, so a read that then fails or stops early still counts.
        reads.push_back(info.Sender() ? info.Sender()->nickname : "?");
        // The label is asked for first, so it is taken even when readAll is false.
        if (!stream.ReceiveNext(label) || !readAll) {
            return;
        }
        stream.ReceiveNext(position);
        stream.ReceiveNext(extra);
        int more = 0;
        readPastEnd = stream.ReceiveNext(more);
    }
};

// Writes down its network set-up.
class SetupProbe : public engine::net::NetworkBehaviour {
public:
    std::vector<std::string> setups;
    void OnNetworkInstantiate(const engine::net::MessageInfo& info) override {
        const relay::Player* sender = info.Sender();
        // The state is captured at the moment of the call. That is how a test can tell that
        // activation, view ids and ownership were settled before the set-up ran.
        setups.push_back(fmt::format("{} view {} by {} active={} mine={}", GetGameObject().Name(), View()->ViewId(),
                                     sender ? sender->nickname : "?", GetGameObject().ActiveInHierarchy(), IsMine()));
    }
};

// Relay callbacks as one line each.
class CallbackRecorder : public engine::net::NetworkCallbacks {
public:
    std::vector<std::string> lines;

    void OnJoinedRoom() override { lines.push_back("joined"); }
    void OnLeftRoom() override { lines.push_back("left"); }
    void OnPlayerEnteredRoom(const relay::Player& p) override { lines.push_back("entered " + p.nickname); }
    void OnPlayerLeftRoom(const relay::Player& p) override { lines.push_back("player left " + p.nickname); }
    void OnMasterClientSwitched(const relay::Player& p) override { lines.push_back("master " + p.nickname); }
    void OnRoomPropertiesUpdate(const relay::Table& changed) override {
        lines.push_back("room props " + relay::ToDebugString(changed));
    }
    void OnPlayerPropertiesUpdate(const relay::Player& p, const relay::Table& changed) override {
        lines.push_back("player props " + p.nickname + " " + relay::ToDebugString(changed));
    }
    void OnEvent(std::uint8_t code, const relay::Value& content, const engine::net::MessageInfo& info) override {
        const relay::Player* sender = info.Sender();
        // Only the sender's name can be missing; the master mark comes from the info, so it does
        // not depend on finding the player.
        lines.push_back(fmt::format("event {} {} from {}{}", code, relay::ToDebugString(content),
                                    sender ? sender->nickname : "?", info.senderWasMaster ? " (master)" : ""));
    }
};

// Throws from one callback, to show that the others still come.
class ThrowingCallbacks : public engine::net::NetworkCallbacks {
public:
    void OnPlayerEnteredRoom(const relay::Player&) override { throw std::runtime_error("entered badly"); }
};

// The game's pool hook as a test sees it: an object "Soldier" (a root and a child "Head", each with a view and
// a set-up probe) made by code, pooled, and every hand-out and return written down.
class SoldierBridge final : public engine::net::PoolBridge {
public:
    explicit SoldierBridge(engine::World& world) : m_world(world) {}

    std::vector<std::string> events;
    int made = 0;

    engine::GameObject* Instantiate(std::string_view templateName, const engine::Vector3& position,
                                    const engine::Quaternion& rotation) override {
        // Refused before the pool is touched, so a wrong name neither uses up an idle object nor
        // counts as made.
        if (templateName != "Soldier") {
            events.push_back("refused " + std::string(templateName));
            return nullptr;
        }
        engine::GameObject* go = nullptr;
        if (!m_idle.empty()) {
            // The object returned last goes out first. It is inactive, as Destroy left it, so both
            // branches hand out an inactive object.
            go = m_idle.back();
            m_idle.pop_back();
        } else {
            go = &m_world.CreateGameObject("Soldier");
            go->SetActive(false);  // the glue activates what it is handed
            go->AddComponent<engine::net::NetworkViewComponent>();
            go->AddComponent<SetupProbe>();
            engine::GameObject& head = m_world.CreateGameObject("Head", &go->GetTransform());
            head.AddComponent<engine::net::NetworkViewComponent>();
            head.AddComponent<SetupProbe>();
            // Counts new objects only, while "out" is logged for reused ones too; the difference
            // shows how often the pool served.
            ++made;
        }
        // Needed on both branches, because a pooled object still stands where its last user left
        // it.
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetRotation(rotation);
        events.push_back("out");
        return go;
    }
    // Nothing is really destroyed: the object is switched off and kept for the next Instantiate,
    // with its components and their recorded lines.
    void Destroy(engine::GameObject& object) override {
        object.SetActive(false);
        m_idle.push_back(&object);
        events.push_back("back");
    }

private:
    engine::World& m_world;
    // Plain pointers, since the objects belong to the world; an entry is good only as long as its
    // object lives there.
    std::vector<engine::GameObject*> m_idle;
};

}  // namespace nettest
