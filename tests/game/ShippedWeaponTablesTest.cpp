// The shipped weapon and first-person model tables: they load, and they hold what the game relies on.
#include <gtest/gtest.h>

#include <set>

#include "GameTestWorld.h"
#include "engine/files/EnumNames.h"
#include "game/weapons/FirstPersonModelData.h"
#include "game/weapons/WeaponData.h"

using namespace game;

namespace {

// Both tables must load before a test body runs, so the tests use the two pointers unchecked.
// Either failure prints the errors the world logged.
struct ShippedTables : testing::Test {
    void SetUp() override {
        weapons = WeaponData::Instance();
        ASSERT_NE(weapons, nullptr) << gametest::ErrorsOf(world);
        models = FirstPersonModelData::Instance();
        ASSERT_NE(models, nullptr) << gametest::ErrorsOf(world);
    }
    engine::World world{gametest::QuietWorld()};
    engine::World::Scope scope{world};
    const WeaponData* weapons = nullptr;
    const FirstPersonModelData* models = nullptr;
};

}  // namespace

// An id is a position in the table, so reordering the shipped weapons breaks the default loadout.
// A table that is too short fails as well: GetWeapon answers an unknown id with record 0, whose
// type cannot match all the kinds asked for here.
TEST_F(ShippedTables, TheDefaultLoadoutIdsHoldAPrimaryAPistolAGrenadeAndAKnife) {
    EXPECT_TRUE(weapons->GetWeapon(0).IsWeapon());
    EXPECT_NE(weapons->GetWeapon(0).Type, GunType::Pistol);
    EXPECT_EQ(weapons->GetWeapon(1).Type, GunType::Pistol);
    EXPECT_EQ(weapons->GetWeapon(3).Type, GunType::Grenade);
    EXPECT_EQ(weapons->GetWeapon(5).Type, GunType::Knife);
}

TEST_F(ShippedTables, EveryKindIsThereAndNamesAreUnique) {
    std::set<GunType> kinds;
    std::set<std::string> names;
    for (const vx_GunInfo& weapon : weapons->AllWeapons) {
        kinds.insert(weapon.Type);
        EXPECT_FALSE(weapon.Name.empty());
        EXPECT_TRUE(names.insert(weapon.Name).second) << weapon.Name << " twice: icon and blueprint lookups go by name";
        EXPECT_FALSE(weapon.GunIcon.empty()) << weapon.Name;
        EXPECT_FALSE(weapon.m_AllTemplates.empty()) << weapon.Name << " has no blueprint";
        EXPECT_LE(weapon.MinDamage, weapon.Damage) << weapon.Name;
        EXPECT_LE(weapon.BaseSpread, weapon.MaxSpread) << weapon.Name;
        if (weapon.Type == GunType::Grenade || weapon.Type == GunType::C4 || weapon.Type == GunType::DeployGadget) {
            // "Bullet" is the default of Projectile, so a record that leaves the field out is
            // caught here.
            EXPECT_NE(weapon.Projectile, "Bullet") << weapon.Name << " launches its own object";
            // The table's range check lets a clip of 0 through, so these kinds need their own
            // lower bound.
            EXPECT_GE(weapon.BulletsPerClip, 1) << weapon.Name;
        }
    }
    for (GunType kind : {GunType::Machinegun, GunType::Shotgun, GunType::Sniper, GunType::Pistol, GunType::Burst,
                         GunType::Grenade, GunType::Knife, GunType::C4, GunType::Flamer, GunType::Shield}) {
        // A set counts a kind once however many weapons have it, so 1 means at least one weapon.
        EXPECT_EQ(kinds.count(kind), 1u) << engine::EnumToName(kind) << " is missing";
    }
    EXPECT_EQ(names.count("Knife"), 1u);
    EXPECT_EQ(names.count("FragGrenade"), 1u);
    EXPECT_FALSE(weapons->m_DeathIcon.empty());
}

TEST_F(ShippedTables, EveryWeaponHasOneModelPerBlueprint) {
    // Has to stop the test, because the loop indexes both tables with the same id.
    ASSERT_EQ(models->AllWeapons.size(), weapons->AllWeapons.size()) << "one model row per weapon id";
    for (std::size_t id = 0; id < weapons->AllWeapons.size(); ++id) {
        const vx_GunInfo& weapon = weapons->AllWeapons[id];
        const FPVModelLibrary& row = models->AllWeapons[id];
        EXPECT_EQ(row.WeaponName, weapon.Name) << "row " << id;
        EXPECT_EQ(row.FPSTemplate.size(), weapon.m_AllTemplates.size()) << weapon.Name;
        for (std::size_t blueprint = 0; blueprint < row.FPSTemplate.size(); ++blueprint) {
            const engine::TemplateRef* model =
                models->GetWeapon(static_cast<std::int32_t>(id), static_cast<std::int32_t>(blueprint));
            ASSERT_NE(model, nullptr) << weapon.Name;
            // GetWeapon falls back to the first model for a blueprint it does not have. Comparing
            // addresses shows that blueprint 1 gives the second entry itself and not that
            // fallback.
            EXPECT_EQ(model, &row.FPSTemplate[blueprint]);
        }
    }
    EXPECT_FALSE(models->CommonHandAnim.Empty());
}

TEST_F(ShippedTables, TheFirstBlueprintIsOwnedFromTheStart) {
    for (const vx_GunInfo& weapon : weapons->AllWeapons) {
        // front() needs at least one blueprint, which EveryKindIsThereAndNamesAreUnique checks for
        // the same table.
        const BluePrintLibrary& first = weapon.m_AllTemplates.front();
        EXPECT_FALSE(first.IsLocked) << weapon.Name;
        // The set is made anew for each weapon, so keys must differ within a weapon but may repeat
        // between weapons.
        std::set<std::string> keys;
        for (const BluePrintLibrary& blueprint : weapon.m_AllTemplates) {
            EXPECT_FALSE(blueprint.ProductKey.empty()) << weapon.Name;
            EXPECT_TRUE(keys.insert(blueprint.ProductKey).second) << weapon.Name << " " << blueprint.ProductKey;
        }
    }
}
