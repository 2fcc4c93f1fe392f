/*
 * Checks how WeaponData and FirstPersonModelData load, refuse and look up their records, mostly on
 * small JSON files written to a temporary asset folder. For weapons, the helpers compose the JSON
 * text, the fixture writes it and asks for the instance, and the reasons for a refusal are read
 * from the world's log. A table is loaded on first use and then kept, so its file has to be
 * written before that, and an Unload has to come before a changed file is read. The model tests
 * also run the background load as a routine and step frames until it ends.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "GameTestWorld.h"
#include "HeldAssetWorld.h"
#include "engine/core/Component.h"
#include "engine/files/AssetStore.h"
#include "game/weapons/FirstPersonModelData.h"
#include "game/weapons/WeaponData.h"
#include "tests/engine/TempDir.h"

using namespace game;

namespace {

// Every ranged field inside its range: the base of the out-of-range cases.
std::string Weapon(const std::string& name, const std::string& type, const std::string& extra = "") {
    // Doubled braces are fmt's escape for literal ones. The extra text goes in before the closing
    // brace, so it must start with a comma. It may repeat a field from the base, and the later
    // value counts: with ', "Damage": 101' the record holds 30 and then 101, and is read as 101.
    return fmt::format(
        R"({{"Name": "{}", "Type": "{}", "HeadDamage": 50, "Damage": 30, "MinDamage": 20, "LegDamage": 25,)"
        R"( "MinRange": 30, "Range": 100, "GunIcon": "Icon_{}"{}}})",
        name, type, name, extra);
}

// Joins the records with a comma before each one but the first; an empty vector gives an empty
// list.
std::string Table(const std::vector<std::string>& weapons) {
    std::string list;
    for (const std::string& w : weapons) {
        list += (list.empty() ? "" : ", ") + w;
    }
    return R"({"AllWeapons": [)" + list + R"(], "m_DeathIcon": "Icon_Death"})";
}

struct Tables : testing::Test {
    // Writes the file and then asks for the table, which reads it only if none is loaded yet.
    // After a successful load, a second call in the same test would return the earlier table
    // unless Unload comes between.
    const WeaponData* Load(const std::string& text) {
        dir.Write("WeaponData.json", text);
        return WeaponData::Instance();
    }
    enginetest::TempDir dir;
    engine::World world{gametest::QuietWorld(dir.Path())};
    engine::World::Scope scope{world};
};

}  // namespace

// These values stand in for fields a record leaves out, so they decide how short JSON records
// behave. Weapon() omits FireRate, ReloadTime and BulletsPerClip, for example, and still passes
// the range checks.
TEST(GunInfo, AFreshRecordReadsTheDefaults) {
    const vx_GunInfo info;
    EXPECT_EQ(info.Type, GunType::Machinegun);
    EXPECT_FLOAT_EQ(info.FireRate, 0.1f);
    EXPECT_FLOAT_EQ(info.ReloadTime, 2.5f);
    EXPECT_EQ(info.BulletsPerClip, 30);
    EXPECT_EQ(info.Projectile, "Bullet");
    EXPECT_FLOAT_EQ(info.BulletSpeed, 200);
    EXPECT_EQ(info.RoundsPerBurst, 3);
    EXPECT_FLOAT_EQ(info.BurstFireDelay, 0.5f);
    EXPECT_EQ(info.PelletsPerShot, 5);
    EXPECT_FLOAT_EQ(info.BaseSpread, 1);
    EXPECT_FLOAT_EQ(info.MaxSpread, 4);
    EXPECT_EQ(info.DetailFireRate, 50);
    EXPECT_EQ(info.Accuracy, 50);
    EXPECT_FLOAT_EQ(info.ShakeAmount, 1);
}

// Plain numbers are cast so that a value outside the enum can be tried too: 42 counts as a weapon.
// Only the kinds listed with false are left out, so an unknown kind falls on the weapon side.
TEST(GunInfo, IsWeaponByKind) {
    const std::pair<int, bool> cases[] = {{0, true},   {1, true},  {2, true},  {3, true}, {4, true},
                                          {5, false},  {6, false}, {7, false}, {8, true}, {9, false},
                                          {10, false}, {11, true}, {42, true}};
    for (auto [type, weapon] : cases) {
        vx_GunInfo info;
        info.Type = static_cast<GunType>(type);
        EXPECT_EQ(info.IsWeapon(), weapon) << "type " << type;
    }
}

TEST_F(Tables, AnOutOfRangeValueRefusesTheTableNamingWeaponAndField) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    // Each value is pasted into the JSON as text and must come back in the message in the same
    // form, such as 0.005.
    const Case cases[] = {
        {"HeadDamage", "0", "HeadDamage 0 is outside the allowed range 1 to 100"},
        {"Damage", "101", "Damage 101 is outside the allowed range 1 to 100"},
        {"MinDamage", "-3", "MinDamage -3 is outside the allowed range 1 to 100"},
        {"LegDamage", "250", "LegDamage 250 is outside the allowed range 1 to 100"},
        {"FireRate", "0.005", "FireRate 0.005 is outside the allowed range 0.01 to 4"},
        {"FireRate", "4.5", "FireRate 4.5 is outside the allowed range 0.01 to 4"},
        {"DetailFireRate", "101", "DetailFireRate 101 is outside the allowed range 0 to 100"},
        {"ReloadTime", "0.25", "ReloadTime 0.25 is outside the allowed range 0.5 to 10"},
        {"MinRange", "0", "MinRange 0 is outside the allowed range 1 to 700"},
        {"Range", "701", "Range 701 is outside the allowed range 0.5 to 700"},
        {"Weight", "-0.1", "Weight -0.1 is outside the allowed range 0 to 2.5"},
        {"BulletsPerClip", "201", "BulletsPerClip 201 is outside the allowed range 0 to 200"},
        {"Accuracy", "-1", "Accuracy -1 is outside the allowed range 0 to 100"},
    };
    for (const Case& c : cases) {
        // Without this, errors from an earlier case would still be in the log and could satisfy
        // the search.
        world.Log().Clear();
        // Makes the next Load read the new file, even if an earlier case had left a table loaded.
        WeaponData::Unload();
        const std::string bad = Weapon("Rifle", "Machinegun", fmt::format(R"(, "{}": {})", c.field, c.value));
        // One bad record refuses the whole table, although the pistol before it is valid. The bad
        // record comes second, so the error path must say index 1.
        EXPECT_EQ(Load(Table({Weapon("Pistol", "Pistol"), bad})), nullptr) << c.field << " " << c.value;
        const std::string errors = gametest::ErrorsOf(world);
        // For Damage 101 this gives "field 'AllWeapons[1].Damage': weapon 'Rifle': Damage 101 is
        // outside the allowed range 1 to 100".
        const std::string expected = fmt::format("field 'AllWeapons[1].{}': weapon 'Rifle': {}", c.field, c.message);
        EXPECT_NE(errors.find(expected), std::string::npos) << "expected: " << expected << "\nlogged: " << errors;
        EXPECT_NE(errors.find("WeaponData.json"), std::string::npos) << errors;
    }
}

TEST_F(Tables, TheRangeBoundsThemselvesAreAllowed) {
    const std::string low =
        Weapon("Low", "Knife",
               R"(, "HeadDamage": 1, "Damage": 1, "MinDamage": 1, "LegDamage": 1, "FireRate": 0.01,)"
               R"( "DetailFireRate": 0, "ReloadTime": 0.5, "MinRange": 1, "Range": 0.5,)"
               R"( "Weight": 0, "BulletsPerClip": 0, "Accuracy": 0)");
    const std::string high = Weapon("High", "Sniper",
                                    R"(, "HeadDamage": 100, "Damage": 100, "MinDamage": 100, "LegDamage": 100,)"
                                    R"( "FireRate": 4, "DetailFireRate": 100, "ReloadTime": 10, "MinRange": 700,)"
                                    R"( "Range": 700, "Weight": 2.5, "BulletsPerClip": 200, "Accuracy": 100)");
    const WeaponData* table = Load(Table({low, high}));
    ASSERT_NE(table, nullptr) << gametest::ErrorsOf(world);
    EXPECT_EQ(table->AllWeapons.size(), 2u);
}

// Damage has no usable default: left out, it stays 0, below the minimum of 1, so a record cannot
// load without it.
TEST_F(Tables, AWeaponWithoutItsDamageValuesIsRefused) {
    EXPECT_EQ(Load(Table({R"({"Name": "Blank"})"})), nullptr);
    EXPECT_NE(gametest::ErrorsOf(world).find("weapon 'Blank': Damage 0 is outside"), std::string::npos)
        << gametest::ErrorsOf(world);
}

TEST_F(Tables, AnEmptyTableIsRefused) {
    EXPECT_EQ(Load(R"({"AllWeapons": [], "m_DeathIcon": "Icon_Death"})"), nullptr);
    EXPECT_NE(gametest::ErrorsOf(world).find("at least one record"), std::string::npos) << gametest::ErrorsOf(world);
    // Leaving the list out is refused just like giving an empty one.
    EXPECT_EQ(Load(R"({"m_DeathIcon": "Icon_Death"})"), nullptr);
}

// Callers always get a record: 3 is one past the end, and it reads record 0 just like -1 and
// INT32_MIN. Record 0 can be this fallback because an empty table never loads.
TEST_F(Tables, AnIdOutsideTheTableReadsRecordZero) {
    const WeaponData* table =
        Load(Table({Weapon("First", "Machinegun"), Weapon("Middle", "Shotgun"), Weapon("Last", "C4")}));
    ASSERT_NE(table, nullptr) << gametest::ErrorsOf(world);
    const std::pair<int, const char*> cases[] = {{0, "First"},  {1, "Middle"},   {2, "Last"},         {3, "First"},
                                                 {-1, "First"}, {1000, "First"}, {INT32_MIN, "First"}};
    for (auto [id, name] : cases) {
        EXPECT_EQ(table->GetWeapon(id).Name, name) << "id " << id;
    }
    EXPECT_EQ(table->AllWeaponStringList(), (std::vector<std::string>{"First", "Middle", "Last"}));
    // The same address shows that a second call neither reloads nor replaces the table.
    EXPECT_EQ(WeaponData::Instance(), table) << "kept once loaded";
}

TEST_F(Tables, FeedIconsAndTheirKinds) {
    // Sidearm appears twice, and the expected kind 1 is that of the pistol, which is listed first.
    const WeaponData* table =
        Load(Table({Weapon("Rifle", "Machinegun"), Weapon("Sidearm", "Pistol"), Weapon("Charge", "C4"),
                    Weapon("Wire", "DeployGadget"), Weapon("Blade", "Knife"), Weapon("Sidearm", "Shotgun")}));
    ASSERT_NE(table, nullptr) << gametest::ErrorsOf(world);
    struct Case {
        const char* name;
        const char* icon;
        int kind;
    };
    // Names match by exact case, so "rifle" is unknown. Unknown and empty names give the death
    // icon with kind 2; among the known ones, the rifle and the knife give 0 and the pistol, the
    // charge and the gadget give 1.
    const Case cases[] = {{"Rifle", "Icon_Rifle", 0}, {"Sidearm", "Icon_Sidearm", 1}, {"Charge", "Icon_Charge", 1},
                          {"Wire", "Icon_Wire", 1},   {"Blade", "Icon_Blade", 0},     {"rifle", "Icon_Death", 2},
                          {"", "Icon_Death", 2},      {"Knocked", "Icon_Death", 2}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a lookup that leaves kind unset fails.
        std::int32_t kind = -1;
        EXPECT_EQ(table->GetFeedIcon(c.name, kind), c.icon) << "'" << c.name << "'";
        EXPECT_EQ(kind, c.kind) << "'" << c.name << "'";
    }
}

// A missing file is not remembered: the first call returns null, and once the file exists the next
// call loads it without an Unload.
TEST(WeaponDataMissing, InstanceIsNullUntilTheAssetExists) {
    enginetest::TempDir dir;
    engine::World world{gametest::QuietWorld(dir.Path())};
    engine::World::Scope scope{world};
    EXPECT_EQ(WeaponData::Instance(), nullptr);
    dir.Write("WeaponData.json", Table({Weapon("Late", "Pistol")}));
    ASSERT_NE(WeaponData::Instance(), nullptr) << gametest::ErrorsOf(world);
    EXPECT_EQ(WeaponData::Instance()->GetWeapon(0).Name, "Late");
}

namespace {

// The base class has already built the folder and the world when this body runs, so the files can
// be written here; each test then decides when the table is first loaded. The row named Empty has
// no models, for the lookup that finds none.
struct ModelTables : gametest::HeldAssetWorld {
    ModelTables() {
        for (const char* t : {"fp/RifleA", "fp/RifleB", "fp/Hands"}) {
            dir.Write(std::string("templates/") + t + ".json", R"({"name": "model"})");
        }
        dir.Write("FirstPersonModelData.json", R"({"AllWeapons": [
            {"WeaponName": "Rifle", "FPSTemplate": ["fp/RifleA", "fp/RifleB"]},
            {"WeaponName": "Empty", "FPSTemplate": []}],
          "CommonHandAnim": "fp/Hands"})");
    }
};

}  // namespace

TEST_F(ModelTables, ModelsByWeaponIdAndBlueprint) {
    const FirstPersonModelData* table = FirstPersonModelData::Instance();
    ASSERT_NE(table, nullptr) << gametest::ErrorsOf(world);
    struct Case {
        int id, blueprint;
        const char* model;  // null: none
    };
    // A blueprint out of range falls back to the row's first model, so 2 and -1 both give
    // fp/RifleA. A weapon id out of range gives null, unlike WeaponData, which answers with record
    // 0; a row without models gives null too.
    const Case cases[] = {{0, 0, "fp/RifleA"}, {0, 1, "fp/RifleB"}, {0, 2, "fp/RifleA"}, {0, -1, "fp/RifleA"},
                          {1, 0, nullptr},     {2, 0, nullptr},     {-1, 0, nullptr}};
    for (const Case& c : cases) {
        const engine::TemplateRef* model = table->GetWeapon(c.id, c.blueprint);
        if (c.model) {
            ASSERT_NE(model, nullptr) << c.id << "/" << c.blueprint;
            EXPECT_EQ(model->name, c.model) << c.id << "/" << c.blueprint;
        } else {
            EXPECT_EQ(model, nullptr) << c.id << "/" << c.blueprint;
        }
    }
}

TEST_F(ModelTables, ABackgroundLoadHidesTheTableUntilItEnds) {
    EXPECT_FALSE(FirstPersonModelData::isDataCached());
    // StartCoroutine runs the routine up to its first wait, so the caching flag is already set
    // before any frame is stepped. The second routine finds the load under way and waits for it.
    engine::RoutineHandle first = runner.StartCoroutine(FirstPersonModelData::AsyncLoadData());
    engine::RoutineHandle second = runner.StartCoroutine(FirstPersonModelData::AsyncLoadData());
    EXPECT_TRUE(FirstPersonModelData::isCaching());
    // While a background load runs, Instance returns null instead of loading the table itself, so
    // callers must be ready for null even when the file is there.
    EXPECT_EQ(FirstPersonModelData::Instance(), nullptr) << "no blocking load while the background one runs";
    EXPECT_FALSE(world.Static<engine::AssetStore>().IsLoaded("FirstPersonModelData"))
        << "a second start waits for the same load";
    Finish(first);
    // Gets its own allowance of up to ten more frames, since the second routine may end later than
    // the first.
    Finish(second);
    EXPECT_FALSE(FirstPersonModelData::isCaching());
    EXPECT_TRUE(FirstPersonModelData::isDataCached());
    ASSERT_NE(FirstPersonModelData::Instance(), nullptr);
    EXPECT_EQ(FirstPersonModelData::Instance()->CommonHandAnim.name, "fp/Hands");
}

// With the table already loaded, the routine runs to its end inside StartCoroutine, so no frame is
// stepped. The unchanged pointer shows that the table was not replaced.
TEST_F(ModelTables, AnAsyncLoadOfACachedTableEndsAtOnce) {
    const FirstPersonModelData* table = FirstPersonModelData::Instance();
    ASSERT_NE(table, nullptr);
    engine::RoutineHandle load = runner.StartCoroutine(FirstPersonModelData::AsyncLoadData());
    EXPECT_FALSE(load.IsRunning());
    EXPECT_TRUE(FirstPersonModelData::isDataCached());
    EXPECT_FALSE(FirstPersonModelData::isCaching());
    EXPECT_EQ(FirstPersonModelData::Instance(), table);
}

// Unload has to clear both flags and also drop the asset from the store. A leftover cached flag
// would make the next load end at once with no table, and a leftover caching flag would make it
// wait for a load that is not running.
TEST_F(ModelTables, UnloadClearsTableAndFlagsAndTheNextUseLoadsAgain) {
    Finish(runner.StartCoroutine(FirstPersonModelData::AsyncLoadData()));
    ASSERT_TRUE(FirstPersonModelData::isDataCached());
    FirstPersonModelData::Unload();
    EXPECT_FALSE(FirstPersonModelData::isDataCached());
    EXPECT_FALSE(FirstPersonModelData::isCaching());
    EXPECT_FALSE(world.Static<engine::AssetStore>().IsLoaded("FirstPersonModelData"));
    engine::RoutineHandle again = runner.StartCoroutine(FirstPersonModelData::AsyncLoadData());
    EXPECT_TRUE(FirstPersonModelData::isCaching()) << "the next spawn's load starts afresh";
    Finish(again);
    EXPECT_TRUE(FirstPersonModelData::isDataCached());
    EXPECT_NE(FirstPersonModelData::Instance(), nullptr);
}

// Unload does not stop the routine, which still runs to its end. Its result must be thrown away
// when it arrives, or the table would come back after it was unloaded.
TEST_F(ModelTables, AnUnloadDuringABackgroundLoadDropsItsResult) {
    engine::RoutineHandle load = runner.StartCoroutine(FirstPersonModelData::AsyncLoadData());
    FirstPersonModelData::Unload();
    Finish(load);
    EXPECT_FALSE(FirstPersonModelData::isDataCached());
    EXPECT_FALSE(FirstPersonModelData::isCaching());
}
