/*
 * Checks how the game's settings asset is loaded and what is looked up in it: role tags, network
 * templates, rarity colours and clan tags. The fixture writes a small asset and its templates to a
 * temporary folder and opens a world that reads from there. Instance loads through the world in
 * scope, and a test reaches the result through Data. Separate tests cover the built-in defaults, a
 * missing asset and one with fields of the wrong kind.
 */
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "engine/files/AssetStore.h"
#include "engine/files/EnumNames.h"
#include "game/core/vx_GameData.h"
#include "tests/engine/TempDir.h"

using namespace game;

namespace {

// A settings asset with a staff table whose first two entries share a name, and templates whose names coincide.
const char* kGameData = R"({
  "RarityColor": ["#00FF00FF", "#FFFFFFFF"],
  "PlayerTemplate": "Soldier", "AITemplate": "Soldier", "DroneTemplate": "Drone",
  "GameTeam": [
    {"UserName": "Boss", "m_Role": "DEV", "m_Color": [1, 0, 0, 1]},
    {"UserName": "Boss", "m_Role": "MOD", "m_Color": "#00FF00FF"},
    {"UserName": "Helper", "m_Role": "CC", "m_Color": [0.5, 0.2, 1.5, -1]},
    {"UserName": "Plain"}
  ]
})";

struct GameDataFixture : testing::Test {
    // The world already exists when this body runs, as members are built first. That works because
    // the asset is read on the first call of Instance, not when the world is made.
    GameDataFixture() {
        dir.Write("GameData.json", kGameData);
        dir.Write("templates/Soldier.json", R"({"name": "Soldier"})");
        dir.Write("templates/Drone.json", R"({"name": "Drone"})");
    }
    // Throws instead of returning null, so a broken asset fails the test with the logged errors
    // rather than crashing on a null pointer.
    vx_GameData& Data() {
        vx_GameData* data = vx_GameData::Instance();
        if (!data) {
            throw std::runtime_error("GameData did not load:\n" + gametest::ErrorsOf(world));
        }
        return *data;
    }
    enginetest::TempDir dir;
    engine::World world{gametest::QuietWorld(dir.Path())};
    engine::World::Scope scope{world};
};

}  // namespace

TEST(GameDataDefaults, ANewAssetHasTheDocumentedValues) {
    const vx_GameData fresh;
    EXPECT_EQ(fresh.ScorePerKill, 50);
    EXPECT_EQ(fresh.HeadShotScoreBonus, 25);
    EXPECT_EQ(fresh.PlayerRespawnTime, 5.f);
    EXPECT_EQ(fresh.Team1Color, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(fresh.Team2Color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(fresh.SelfColor, engine::Color(0, 1, 0, 1));
    // These are 235/255 and 4/255, the EB and 04 in the clan tag's colour.
    EXPECT_EQ(fresh.ClanColor, engine::Color(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_TRUE(fresh.m_GameModes.empty());
    EXPECT_EQ(GameTeamInfo().m_Role, Role::MOD);
}

TEST_F(GameDataFixture, RoleTagColourDigitsAndWord) {
    // Helper's channels 0.5, 0.2, 1.5 and -1 become 127.5, rounded to 128 (80), then 51 (33), 255
    // (FF) and 0 (00). Plain gives neither role nor colour and shows the defaults, MOD and opaque
    // black.
    struct Case {
        const char* name;
        const char* tag;
    };
    // Channels times 255, rounded, held to 0..255; the first entry of a name decides.
    const Case cases[] = {{"Boss", " <color=#FF0000FF>[DEV]</color>"},
                          {"Helper", " <color=#8033FF00>[CC]</color>"},
                          {"Plain", " <color=#000000FF>[MOD]</color>"}};
    for (const Case& c : cases) {
        // Has to come before RolePrefix, which builds the tag from the entry that this call found
        // and stored.
        EXPECT_TRUE(Data().CheckPlayerName(c.name)) << c.name;
        EXPECT_EQ(Data().RolePrefix(), c.tag) << c.name;
    }
}

TEST_F(GameDataFixture, ANameOutsideTheTableClearsTheTag) {
    // A match comes first, so that the failed lookup below has a stored entry to clear.
    ASSERT_TRUE(Data().CheckPlayerName("Boss"));
    EXPECT_FALSE(Data().CheckPlayerName("boss")) << "names compare exactly";
    EXPECT_FALSE(Data().CurrentTeamUser.has_value());
    EXPECT_EQ(Data().RolePrefix(), "");
    EXPECT_FALSE(Data().CheckPlayerName(""));
}

TEST_F(GameDataFixture, NetworkTemplatesPreferPlayerThenBotThenDrone) {
    const engine::TemplateRef* soldier = Data().GetNetworkTemplate("Soldier");
    ASSERT_NE(soldier, nullptr);
    // Compares addresses: the result points at the asset's own field, which tells apart two
    // templates that are both named Soldier.
    EXPECT_EQ(soldier, &Data().PlayerTemplate) << "player and bot share the name: the player's wins";
    EXPECT_EQ(Data().GetNetworkTemplate("Drone"), &Data().DroneTemplate);
    EXPECT_EQ(Data().GetNetworkTemplate("drone"), nullptr);
    EXPECT_EQ(Data().GetNetworkTemplate(""), nullptr);
    EXPECT_EQ(Data().GetNetworkTemplate("MPlayer"), nullptr);
}

TEST_F(GameDataFixture, RarityColoursByValueAndWhiteWhereTheAssetHasNone) {
    // The rarity's value is the index into the asset's colour list, and Uncommon takes the first
    // entry, green. A value outside the list, such as -1, gives white.
    EXPECT_EQ(vx_GameData::GetRarityColor(Rarity::Uncommon), engine::Color::green);
    EXPECT_EQ(vx_GameData::GetRarityColor(Rarity::Common), engine::Color::white);
    EXPECT_EQ(vx_GameData::GetRarityColor(Rarity::Epic), engine::Color::white);
    EXPECT_EQ(vx_GameData::GetRarityColor(static_cast<Rarity>(-1)), engine::Color::white);
}

TEST_F(GameDataFixture, ClanTagEscapesTheNameAndIsEmptyWithoutOne) {
    EXPECT_EQ(Data().ClanTag("Wolves"), "<color=#FFEB04FF>[Wolves]</color>");
    // Angle brackets in a clan's name are replaced by similar-looking quotation marks, so the name
    // can't add markup of its own.
    EXPECT_EQ(Data().ClanTag("<b>X</b>"), "<color=#FFEB04FF>[\u2039b\u203AX\u2039/b\u203A]</color>");
    EXPECT_EQ(Data().ClanTag(""), "");
}

TEST_F(GameDataFixture, TheAssetIsLoadedOnceAndKeptForTheWorld) {
    vx_GameData* first = &Data();
    // Leaves a trace in the loaded object. Finding both the same address and this trace after the
    // unload shows that nothing was loaded again.
    first->CheckPlayerName("Boss");
    engine::Resources::UnloadAll();
    EXPECT_EQ(vx_GameData::Instance(), first);
    EXPECT_TRUE(vx_GameData::Instance()->CurrentTeamUser.has_value());
}

TEST(GameDataMissing, InstanceIsNullAndTriesAgainOnTheNextCall) {
    enginetest::TempDir dir;
    engine::World world{gametest::QuietWorld(dir.Path())};
    engine::World::Scope scope{world};
    // A failed load is not remembered: once the file is written, the next call finds it. Until
    // then colours fall back to white.
    EXPECT_EQ(vx_GameData::Instance(), nullptr);
    EXPECT_EQ(vx_GameData::GetRarityColor(Rarity::Rare), engine::Color::white);
    dir.Write("GameData.json", R"({"ScorePerKill": 75})");
    ASSERT_NE(vx_GameData::Instance(), nullptr);
    EXPECT_EQ(vx_GameData::Instance()->ScorePerKill, 75);
}

TEST(GameDataMistyped, AFieldOfTheWrongKindLoadsNothingAndSaysWhere) {
    enginetest::TempDir dir;
    // Two fields are wrong, and both must be reported, so loading doesn't stop at the first. A
    // nested field is named by its full path, list index included.
    dir.Write("GameData.json", R"({"ScorePerKill": "fifty", "GameTeam": [{"UserName": "A", "m_Role": "ADMIN"}]})");
    engine::World world{gametest::QuietWorld(dir.Path())};
    engine::World::Scope scope{world};
    EXPECT_EQ(vx_GameData::Instance(), nullptr);
    const std::string errors = gametest::ErrorsOf(world);
    EXPECT_NE(errors.find("ScorePerKill"), std::string::npos) << errors;
    EXPECT_NE(errors.find("GameTeam[0].m_Role"), std::string::npos) << errors;
}
