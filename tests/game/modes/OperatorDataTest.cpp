// The operator catalogue: its record, its blocking and background loads, and files it refuses.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "HeldAssetWorld.h"
#include "engine/core/Component.h"
#include "engine/files/AssetStore.h"
#include "game/modes/OperatorData.h"
#include "tests/engine/TempDir.h"

using namespace game;

namespace {

// Builds one operator as JSON text. In the format string, doubled braces stand for literal ones.
// The extra text goes in just before the closing brace, so it must start with a comma.
// Agent("Ghost") gives the product id "op_Ghost" and the model "ops/Ghost".
std::string Agent(const std::string& name, const std::string& extra = "") {
    return fmt::format(R"({{"AgentName": "{}", "productID": "op_{}", "m_Type": "Defender", "AgentClass": "Recon",)"
                       R"( "PrimaryWeapon": [{{"ID": 1, "isLocked": false}}, {{"ID": 0, "isLocked": true}}],)"
                       R"( "CharacterModel": "ops/{}"{}}})",
                       name, name, name, extra);
}

// Joins finished operator objects into the catalogue file's text. An empty list gives "Agents":
// [], which the last refusal check needs.
std::string Catalogue(const std::vector<std::string>& agents) {
    std::string list;
    for (const std::string& a : agents) {
        list += (list.empty() ? "" : ", ") + a;
    }
    return R"({"Agents": [)" + list + R"(], "AIAnimPrefab": "ops/Bot"})";
}

// Prepares what a catalogue refers to, but not the catalogue itself. Each test writes that when it
// wants it to appear, which lets some of them begin with the file missing.
struct Catalogues : gametest::HeldAssetWorld {
    Catalogues() {
        // These are the models the test catalogues name: the operators' own, Ghost's in-game model
        // and the bot's.
        for (const char* t : {"ops/Ghost", "ops/Shade", "ops/Bot"}) {
            dir.Write(std::string("templates/") + t + ".json", R"({"name": "model"})");
        }
        // The order of this table matters, since an operator's weapon ids are positions in it: 0
        // is the Rifle and 1 the Sidearm.
        dir.Write("WeaponData.json", R"({"AllWeapons": [
            {"Name": "Rifle", "Type": "Machinegun", "HeadDamage": 50, "Damage": 30, "MinDamage": 20,
             "LegDamage": 25, "MinRange": 30, "Range": 100, "GunIcon": "Icon_Rifle"},
            {"Name": "Sidearm", "Type": "Pistol", "HeadDamage": 40, "Damage": 20, "MinDamage": 10,
             "LegDamage": 15, "MinRange": 10, "Range": 50, "GunIcon": "Icon_Sidearm"}]})");
    }
    void WriteCatalogue(const std::string& text) { dir.Write("OperatorData.json", text); }
};

}  // namespace

TEST(AgentInfo, ANewRecordHasAbilityFullHealthRunSpeedAndNoWeapons) {
    // These are the values an operator keeps for fields its JSON leaves out of a plain record, so
    // changing a default shows up here first.
    const AgentInfo info;
    EXPECT_TRUE(info.HasAbility);
    EXPECT_EQ(info.Health, 100);
    EXPECT_FLOAT_EQ(info.RunningSpeed, 6);
    EXPECT_EQ(info.m_Type, OperatorType::Common);
    EXPECT_EQ(info.AgentClass, PlayerClass::Assault);
    EXPECT_FALSE(info.Locked);
    EXPECT_FALSE(info.CantPurchase);
    EXPECT_TRUE(info.PrimaryWeapon.empty());
    EXPECT_TRUE(info.SecondaryWeapon.empty());
    EXPECT_TRUE(info.GadgetWeapon.empty());
}

TEST_F(Catalogues, ABlockingLoadReadsEveryFieldAndKeepsTheCatalogue) {
    // Asking before the file exists gives null, and the later call still succeeds, so a failed
    // load is not remembered.
    EXPECT_EQ(OperatorData::Instance(), nullptr) << "no asset yet";
    WriteCatalogue(Catalogue({Agent("Ghost", R"(, "HasAbility": false, "SpecialAbility": "Sees through walls",)"
                                             R"( "UseGadgetWeapon": true, "SpecialGadget": 1, "GadgetIcon": "G",)"
                                             R"( "ArmorValue": 2, "Speed": 3, "Health": 90, "RunningSpeed": 6.5,)"
                                             R"( "m_Preview": "P", "IngameModel": "ops/Shade", "Locked": true,)"
                                             R"( "CantPurchase": true)"),
                              Agent("Shade")}));
    OperatorData* data = OperatorData::Instance();
    // The logged errors are printed on failure because they say which field was refused.
    ASSERT_NE(data, nullptr) << gametest::ErrorsOf(world);
    ASSERT_EQ(data->Agents.size(), 2u);
    const AgentInfo& ghost = data->Agents[0];
    EXPECT_EQ(ghost.productID, "op_Ghost");
    EXPECT_EQ(ghost.m_Type, OperatorType::Defender);
    EXPECT_EQ(ghost.AgentClass, PlayerClass::Recon);
    EXPECT_FALSE(ghost.HasAbility);
    EXPECT_TRUE(ghost.UseGadgetWeapon);
    EXPECT_EQ(ghost.SpecialGadget, 1);
    EXPECT_EQ(ghost.Health, 90);
    EXPECT_FLOAT_EQ(ghost.RunningSpeed, 6.5f);
    EXPECT_EQ(ghost.IngameModel.name, "ops/Shade");
    EXPECT_TRUE(ghost.Locked && ghost.CantPurchase);
    ASSERT_EQ(ghost.PrimaryWeapon.size(), 2u);
    // The first entry has id 1, the second row of the weapon table, so list position and weapon id
    // cannot be mixed up unnoticed.
    EXPECT_EQ(ghost.PrimaryWeapon[0].Info().Name, "Sidearm") << "a weapon entry reads the weapon table";
    EXPECT_TRUE(ghost.PrimaryWeapon[1].isLocked);
    EXPECT_EQ(data->AIAnimPrefab.name, "ops/Bot");

    // Changes made in place (ownership) stay for the world's life.
    data->Agents[1].Locked = true;
    // A second call has to hand out the same object and not a fresh copy of the file.
    EXPECT_TRUE(OperatorData::Instance()->Agents[1].Locked);
}

TEST_F(Catalogues, ABackgroundLoadPublishesProgressAndHidesTheCatalogueUntilDone) {
    WriteCatalogue(Catalogue({Agent("Ghost")}));
    EXPECT_FALSE(OperatorData::isDataCached());
    engine::RoutineHandle first = runner.StartCoroutine(OperatorData::AsyncLoadData());
    // A second start during the load must join the first. Both handles are finished below, so
    // neither may hang waiting for the other.
    engine::RoutineHandle second = runner.StartCoroutine(OperatorData::AsyncLoadData());
    EXPECT_TRUE(OperatorData::isCaching());
    // While the background load runs, a reader gets null and has to cope with it. The check after
    // this one shows that asking did not load the asset on the side.
    EXPECT_EQ(OperatorData::Instance(), nullptr) << "no blocking load while the background one runs";
    EXPECT_FALSE(world.Static<engine::AssetStore>().IsLoaded("OperatorData")) << "one load for both starts";
    EXPECT_GE(OperatorData::ProgressBar(), 0.f);
    // Progress stays below 1 until the load is done, so a full bar can be taken as finished.
    EXPECT_LT(OperatorData::ProgressBar(), 1.f);
    Finish(first);
    Finish(second);
    EXPECT_FALSE(OperatorData::isCaching());
    EXPECT_TRUE(OperatorData::isDataCached());
    ASSERT_NE(OperatorData::Instance(), nullptr);
    EXPECT_EQ(OperatorData::Instance()->Agents[0].AgentName, "Ghost");
}

TEST_F(Catalogues, ABackgroundLoadOfAHeldCatalogueEndsAtOnce) {
    WriteCatalogue(Catalogue({Agent("Ghost")}));
    // The blocking load comes first, so the background one finds the catalogue already held.
    OperatorData* held = OperatorData::Instance();
    ASSERT_NE(held, nullptr);
    engine::RoutineHandle load = runner.StartCoroutine(OperatorData::AsyncLoadData());
    // The routine ends within StartCoroutine itself, with no frame run in between.
    EXPECT_FALSE(load.IsRunning());
    EXPECT_TRUE(OperatorData::isDataCached());
    EXPECT_FALSE(OperatorData::isCaching());
    // The pointer is unchanged, so references taken before the background load stay valid.
    EXPECT_EQ(OperatorData::Instance(), held);
}

TEST_F(Catalogues, ABackgroundLoadOfAMissingCatalogueEndsWithout) {
    Finish(runner.StartCoroutine(OperatorData::AsyncLoadData()));
    // The flag says that loading has ended, not that there is a catalogue. Code that waits on it
    // must still check Instance for null.
    EXPECT_TRUE(OperatorData::isDataCached()) << "the lobby moves on";
    EXPECT_FALSE(OperatorData::isCaching());
    EXPECT_EQ(OperatorData::Instance(), nullptr);
    WriteCatalogue(Catalogue({Agent("Shade")}));
    // The cached flag does not stop a later blocking load once the file is there.
    ASSERT_NE(OperatorData::Instance(), nullptr) << "the next reader tries again";
}

TEST_F(Catalogues, UnloadForgetsTheCatalogueAndItsFlags) {
    WriteCatalogue(Catalogue({Agent("Ghost")}));
    Finish(runner.StartCoroutine(OperatorData::AsyncLoadData()));
    ASSERT_TRUE(OperatorData::isDataCached());
    // An edit in memory that the file does not contain, used below to tell a new read from the old
    // object.
    OperatorData::Instance()->Agents[0].Locked = true;
    OperatorData::Unload();
    EXPECT_FALSE(OperatorData::isDataCached());
    // The asset store has to let go of the asset as well, or the next read would return the edited
    // object.
    EXPECT_FALSE(world.Static<engine::AssetStore>().IsLoaded("OperatorData"));
    ASSERT_NE(OperatorData::Instance(), nullptr);
    EXPECT_FALSE(OperatorData::Instance()->Agents[0].Locked) << "read afresh";
}

// Each bad value must refuse the whole catalogue, and the log must name the place. Ghost is the
// only operator in each file, so the index in the messages is always 0.
TEST_F(Catalogues, UnusableValuesRefuseTheCatalogueNamingOperatorAndField) {
    struct Case {
        std::string agent;
        const char* expected;
    };
    // The values sit right at or just past the limits: Health must be at least 1 and RunningSpeed
    // above 0, while Speed and SpecialGadget may be 0. The last row is an enum name that does not
    // exist, for which only the field's path is checked.
    const Case cases[] = {
        {Agent("Ghost", R"(, "Health": 0)"), "field 'Agents[0].Health': operator 'Ghost': Health 0 is below 1"},
        {Agent("Ghost", R"(, "RunningSpeed": 0)"), "operator 'Ghost': RunningSpeed 0 is not above 0"},
        {Agent("Ghost", R"(, "Speed": -1)"), "operator 'Ghost': Speed -1 is below 0"},
        {Agent("Ghost", R"(, "SpecialGadget": -2)"), "operator 'Ghost': SpecialGadget -2 is below 0"},
        {Agent("Ghost", R"(, "GadgetWeapon": [{"ID": -1}])"), "operator 'Ghost': GadgetWeapon holds the weapon id -1"},
        {Agent("Ghost", R"(, "m_Type": "Sniper")"), "Agents[0].m_Type"},
    };
    for (const Case& c : cases) {
        // Without a cleared log, an error from an earlier row could satisfy the search below.
        // Unload makes sure that the new file is what gets read.
        world.Log().Clear();
        OperatorData::Unload();
        WriteCatalogue(Catalogue({c.agent}));
        EXPECT_EQ(OperatorData::Instance(), nullptr) << c.expected;
        // Looks for the expected text anywhere in the log, so the rest of the message may change
        // freely.
        EXPECT_NE(gametest::ErrorsOf(world).find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\nlogged: " << gametest::ErrorsOf(world);
    }
    // No unload is needed here, since the last row was refused and left nothing held. The log
    // still has that row's error, but the searched words appear in none of the expected texts
    // above.
    WriteCatalogue(Catalogue({}));
    EXPECT_EQ(OperatorData::Instance(), nullptr);
    EXPECT_NE(gametest::ErrorsOf(world).find("at least one operator"), std::string::npos);
}
