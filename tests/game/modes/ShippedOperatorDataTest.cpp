// The shipped operator catalogue meets what its readers rely on.
#include <gtest/gtest.h>

#include <set>

#include "GameTestWorld.h"
#include "game/modes/OperatorData.h"
#include "game/weapons/WeaponData.h"

using namespace game;

namespace {

// The order of the members matters: the world is built first, the scope makes it current, and only
// then can the two Instance calls look their assets up in it. Both pointers may be null, so the
// tests assert on them before use.
struct Shipped : testing::Test {
    engine::World world{gametest::QuietWorld()};
    engine::World::Scope scope{world};
    const OperatorData* data = OperatorData::Instance();
    const WeaponData* weapons = WeaponData::Instance();
};

// Lists the kinds a primary slot may hold. A kind that is not named here, such as Pistol or
// Grenade, falls to the default and is refused, so a new primary kind has to be added.
bool IsPrimaryKind(GunType type) {
    switch (type) {
        case GunType::Machinegun:
        case GunType::Burst:
        case GunType::Shotgun:
        case GunType::Sniper:
        case GunType::Flamer:
        case GunType::Shield:
            return true;
        default:
            return false;
    }
}

}  // namespace

TEST_F(Shipped, LoadsWithOperatorsForBothSides) {
    ASSERT_NE(data, nullptr) << gametest::ErrorsOf(world);
    // An operator's id is its index in Agents, so id 7 needs at least eight entries.
    ASSERT_GE(data->Agents.size(), 8u) << "operator 7 is one of them";
    std::set<OperatorType> sides;
    for (const AgentInfo& agent : data->Agents) {
        sides.insert(agent.m_Type);
    }
    // Comparing whole sets fails both when one of the three types has no operator and when a
    // record carries some other type.
    EXPECT_EQ(sides, (std::set<OperatorType>{OperatorType::Common, OperatorType::Defender, OperatorType::Attacker}));
    EXPECT_FALSE(data->AIAnimPrefab.Empty());
}

TEST_F(Shipped, OperatorZeroIsCommonAndOwnedByEveryone) {
    ASSERT_NE(data, nullptr);
    const AgentInfo& first = data->Agents[0];
    EXPECT_EQ(first.m_Type, OperatorType::Common);
    EXPECT_FALSE(first.Locked);
}

TEST_F(Shipped, OperatorSevenCarriesNoSecondaryAndEveryOtherOne) {
    ASSERT_NE(data, nullptr);
    for (std::size_t id = 0; id < data->Agents.size(); ++id) {
        // Comparing the two booleans checks both directions at once: it fails if operator 7 has a
        // secondary list and if another operator lacks one.
        EXPECT_EQ(data->Agents[id].SecondaryWeapon.empty(), id == 7) << data->Agents[id].AgentName;
    }
}

TEST_F(Shipped, EveryRecordIsFilledWithPlausibleValues) {
    ASSERT_NE(data, nullptr);
    ASSERT_NE(weapons, nullptr);
    std::set<std::string> names, products;
    for (const AgentInfo& a : data->Agents) {
        SCOPED_TRACE(a.AgentName);
        // insert returns false in second when the value is already in the set, so the failing
        // record is the later of two equal ones.
        EXPECT_TRUE(names.insert(a.AgentName).second) << "names differ";
        EXPECT_TRUE(products.insert(a.productID).second) << "product ids differ";
        EXPECT_FALSE(a.productID.empty());
        EXPECT_FALSE(a.m_Preview.empty());
        EXPECT_FALSE(a.SpecialAbility.empty());
        EXPECT_FALSE(a.CharacterModel.Empty());
        EXPECT_FALSE(a.IngameModel.Empty());
        EXPECT_GE(a.ArmorValue, 1);
        EXPECT_LE(a.ArmorValue, 3);
        EXPECT_GE(a.Speed, 1);
        EXPECT_LE(a.Speed, 3);
        // With both values between 1 and 3, the sum leaves three pairs of armour and speed: 1 and
        // 3, 2 and 2, 3 and 1.
        EXPECT_EQ(a.ArmorValue + a.Speed, 4) << "armour is paid for with speed";
        EXPECT_GE(a.Health, 80);
        EXPECT_LE(a.Health, 150);
        EXPECT_GE(a.RunningSpeed, 5.f);
        EXPECT_LE(a.RunningSpeed, 7.f);
        // The gadget and its icon are looked up only for operators that set this flag; the others
        // may leave both fields unfilled.
        if (a.UseGadgetWeapon) {
            const GunType gadget = weapons->GetWeapon(a.SpecialGadget).Type;
            EXPECT_TRUE(gadget == GunType::C4 || gadget == GunType::DeployGadget) << a.SpecialGadget;
            EXPECT_FALSE(a.GadgetIcon.empty()) << "its button shows an icon";
        }
    }
}

TEST_F(Shipped, WeaponListsHoldWeaponsOfTheirSlotWithAnOwnedDefault) {
    ASSERT_NE(data, nullptr);
    ASSERT_NE(weapons, nullptr);
    // Describes one weapon list by a pointer to the member that holds it and a test for its kinds,
    // so a single loop serves all three lists. fits is a plain function pointer, which a lambda
    // converts to only while it captures nothing.
    struct Slot {
        const char* name;
        std::vector<ClassInfo> AgentInfo::*list;
        bool (*fits)(GunType);
    };
    const Slot slots[] = {
        {"primary", &AgentInfo::PrimaryWeapon, IsPrimaryKind},
        {"secondary", &AgentInfo::SecondaryWeapon, [](GunType t) { return t == GunType::Pistol; }},
        {"gadget", &AgentInfo::GadgetWeapon, [](GunType t) { return t == GunType::Grenade; }},
    };
    for (const AgentInfo& a : data->Agents) {
        for (const Slot& slot : slots) {
            const std::vector<ClassInfo>& list = a.*slot.list;
            SCOPED_TRACE(a.AgentName + " " + slot.name);
            // An empty list is allowed here, since operator 7 has no secondary weapons; entry 0
            // may be read only when there is one.
            if (!list.empty()) {
                EXPECT_FALSE(list[0].isLocked) << "entry 0 is the default";
            }
            // The set is new for each slot, so a repeated ID counts as a duplicate only within one
            // list of one operator.
            std::set<std::int32_t> ids;
            for (const ClassInfo& weapon : list) {
                // This has to be an ASSERT, because the lines below go on to look the weapon up.
                // The cast covers negative IDs as well: -1 becomes the largest size_t and fails
                // the same comparison.
                ASSERT_LT(static_cast<std::size_t>(weapon.ID), weapons->AllWeapons.size());
                EXPECT_TRUE(slot.fits(weapon.Info().Type)) << weapon.Info().Name;
                EXPECT_TRUE(ids.insert(weapon.ID).second) << weapon.Info().Name << " listed twice";
            }
        }
    }
}
