/*
 * Gives the file tests classes that describe themselves to a visitor. Fields hands over each
 * field's name with a reference to it, so one list can serve a visitor that reads values and one
 * that sets them; Methods does the same with names and member pointers. Calls made on Everything
 * leave a line in its received list, and its life cycle goes to the world's trace, where a test
 * can look for both.
 */
#pragma once
// Component and asset classes with one field of every kind, for the file tests.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "Recorder.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/files/ActionList.h"
#include "engine/files/AssetRef.h"
#include "engine/files/TemplateRef.h"
#include "engine/tools/Color.h"

namespace enginetest {

enum class Side { None, Delta, Recon };
// The parameter has no name because only its type matters: it picks the overload for this enum. A
// new value needs a pair here and a larger array size.
constexpr std::array<std::pair<Side, std::string_view>, 3> EnumNames(Side) {
    return {{{Side::None, "None"}, {Side::Delta, "Delta"}, {Side::Recon, "Recon"}}};
}

// Not a component: Everything refers to it through an AssetRef. A visitor that leaves a field
// alone leaves its default, such as the 50.
struct Settings {
    int ScorePerKill = 50;
    std::vector<engine::Color> Colors;
    template <class V>
    void Fields(V& v) {
        v("ScorePerKill", ScorePerKill);
        v("Colors", Colors);
    }
};

// The element type of Everything's Spawns, so that a list of structures with fields of their own
// is covered too.
struct SpawnInfo {
    std::string Name;
    engine::Vector3 Offset;
    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("Offset", Offset);
    }
};

class Everything : public engine::Component {
public:
    bool Flag = false;
    int Count = 1;
    // Holds 0 to 255, a narrower range than the int above it.
    std::uint8_t Small = 0;
    float Speed = 0;
    double Precise = 0;
    std::string Label;
    Side Team = Side::None;
    engine::Vector2 Size;
    engine::Vector3 Where;
    engine::Vector4 Extra;
    engine::Quaternion Turn;
    engine::Color Tint = engine::Color::white;
    engine::LayerMask Mask;
    std::vector<int> Numbers;
    std::vector<SpawnInfo> Spawns;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<Everything> Peer;
    engine::Ref<engine::Transform> Anchor;
    std::vector<engine::Ref<engine::Component>> Scripts;  // any component: the object's own, not its Transform
    engine::TemplateRef Prefab;
    engine::AssetRef<Settings> Config;
    engine::ActionList OnFire;

    std::vector<std::string> received;  // not a field

    // A member is known to visitors only through its line here, under the name in quotes. A new
    // field needs both the member and the line.
    template <class V>
    void Fields(V& v) {
        v("Flag", Flag);
        v("Count", Count);
        v("Small", Small);
        v("Speed", Speed);
        v("Precise", Precise);
        v("Label", Label);
        v("Team", Team);
        v("Size", Size);
        v("Where", Where);
        v("Extra", Extra);
        v("Turn", Turn);
        v("Tint", Tint);
        v("Mask", Mask);
        v("Numbers", Numbers);
        v("Spawns", Spawns);
        v("Target", Target);
        v("Peer", Peer);
        v("Anchor", Anchor);
        v("Scripts", Scripts);
        v("Prefab", Prefab);
        v("Config", Config);
        v("OnFire", OnFire);
    }
    // Static, since it hands out member pointers and needs no object. The methods differ in their
    // parameters: none, one, and four of different types.
    template <class M>
    static void Methods(M& m) {
        m("Hit", &Everything::Hit);
        m("Damage", &Everything::Damage);
        m("Sync", &Everything::Sync);
    }
    void Hit() { received.push_back("Hit"); }
    void Damage(int amount) { received.push_back("Damage " + std::to_string(amount)); }
    // std::to_string writes six decimals, so an amount of 3 from "a" with x at 1.5 and head set
    // gives "Sync 3 a 1.500000 head".
    void Sync(int amount, const std::string& from, engine::Vector3 where, bool head) {
        received.push_back("Sync " + std::to_string(amount) + " " + from + " " + std::to_string(where.x) +
                           (head ? " head" : ""));
    }
    // The object's name comes first, so the trace tells several objects apart and shows the order
    // in which they woke.
    void Awake() override { TraceOf(GetWorld()).Add(Name() + ".Awake"); }
    void OnDestroy() override { TraceOf(GetWorld()).Add(Name() + ".OnDestroy"); }
};

// Another class with a "Hit" method, to see a call reach every component that has it.
class HitCounter : public engine::Component {
public:
    int hits = 0;
    template <class M>
    static void Methods(M& m) {
        m("Hit", &HitCounter::Hit);
    }
    void Hit() { ++hits; }
};

}  // namespace enginetest
