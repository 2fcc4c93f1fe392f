#pragma once
// One operator of the operator catalogue: its display, side, class, gadget, ratings, health, run speed, the
// weapons it may carry, its two models and its ownership flags.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/files/TemplateRef.h"
#include "game/weapons/ClassInfo.h"

namespace engine {
class FieldReader;
class ReadContext;
}  // namespace engine

namespace game {

// The side an operator plays: a Common operator plays both.
enum class OperatorType : std::int32_t { Common = 0, Defender = 1, Attacker = 2 };

constexpr std::array<std::pair<OperatorType, std::string_view>, 3> EnumNames(OperatorType) {
    return {
        {{OperatorType::Common, "Common"}, {OperatorType::Defender, "Defender"}, {OperatorType::Attacker, "Attacker"}}};
}

enum class PlayerClass : std::int32_t { Assault = 0, Recon = 1, Support = 2, Engineer = 3 };

constexpr std::array<std::pair<PlayerClass, std::string_view>, 4> EnumNames(PlayerClass) {
    return {{{PlayerClass::Assault, "Assault"},
             {PlayerClass::Recon, "Recon"},
             {PlayerClass::Support, "Support"},
             {PlayerClass::Engineer, "Engineer"}}};
}

struct AgentInfo {
    std::string AgentName;
    std::string productID;  // in the item catalogue: bought for gold under it, for credits under it + "_Credit"
    std::string m_Preview;  // portrait image
    OperatorType m_Type = OperatorType::Common;
    PlayerClass AgentClass = PlayerClass::Assault;
    bool HasAbility = true;  // the heads-up gadget button shows GadgetIcon
    std::string SpecialAbility;
    bool UseGadgetWeapon = false;            // carries SpecialGadget in equipment slot 2
    std::int32_t SpecialGadget = 0;          // weapon id of that gadget weapon
    std::string GadgetIcon;                  // image of the gadget button
    std::int32_t ArmorValue = 0;             // lit armour bars (display only)
    std::int32_t Speed = 0;                  // lit speed bars (display only)
    std::int32_t Health = 100;               // maximum health of a player object of this operator
    float RunningSpeed = 6;                  // run speed of the local movement
    std::vector<ClassInfo> PrimaryWeapon;    // entry 0: the default, always usable
    std::vector<ClassInfo> SecondaryWeapon;  // entry 0: the default, always usable
    std::vector<ClassInfo> GadgetWeapon;     // entry 0: the default
    engine::TemplateRef CharacterModel;      // the loadout screen's and the best-player stage's model
    engine::TemplateRef IngameModel;         // the in-match body
    bool Locked = false;                     // not owned; cleared at start-up for every operator the player owns
    bool CantPurchase = false;  // not for sale: locked ones are not listed, listed weapons need no purchase

    template <class V>
    void Fields(V& v) {
        v("AgentName", AgentName);
        v("productID", productID);
        v("m_Preview", m_Preview);
        v("m_Type", m_Type);
        v("AgentClass", AgentClass);
        v("HasAbility", HasAbility);
        v("SpecialAbility", SpecialAbility);
        v("UseGadgetWeapon", UseGadgetWeapon);
        v("SpecialGadget", SpecialGadget);
        v("GadgetIcon", GadgetIcon);
        v("ArmorValue", ArmorValue);
        v("Speed", Speed);
        v("Health", Health);
        v("RunningSpeed", RunningSpeed);
        v("PrimaryWeapon", PrimaryWeapon);
        v("SecondaryWeapon", SecondaryWeapon);
        v("GadgetWeapon", GadgetWeapon);
        v("CharacterModel", CharacterModel);
        v("IngameModel", IngameModel);
        v("Locked", Locked);
        v("CantPurchase", CantPurchase);
        if constexpr (std::is_same_v<V, engine::FieldReader>) {
            ReportFaults(v.Context());
        }
    }

private:
    // Values no reader can use (no health, no speed, negative ratings or weapon ids) make the catalogue fail to
    // load, one error per value naming the operator and the field.
    void ReportFaults(engine::ReadContext& ctx) const;
};

}  // namespace game
