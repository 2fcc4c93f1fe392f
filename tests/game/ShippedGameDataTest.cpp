// The shipped settings asset: it loads, and its authored values meet what the game relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "GameTestWorld.h"
#include "engine/files/EnumNames.h"
#include "engine/files/TemplateLibrary.h"
#include "game/core/GameMode.h"
#include "game/core/ReservedNames.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameTexts.h"

using namespace game;

namespace {

// The table is loaded in SetUp because ASSERT needs a function returning void, which a constructor
// is not. A failure here skips the test body, so the tests use data without a null check.
struct ShippedGameData : testing::Test {
    void SetUp() override {
        data = vx_GameData::Instance();
        ASSERT_NE(data, nullptr) << gametest::ErrorsOf(world);
    }
    engine::World world{gametest::QuietWorld()};
    engine::World::Scope scope{world};
    vx_GameData* data = nullptr;
};

// Accepts 3 to 24 bytes of ASCII letters, digits, underscore, hyphen and dot. The explicit ranges
// do not depend on the locale, and the bytes of an accented letter or a space fail them.
bool IsDisplayName(std::string_view name) {
    if (name.size() < 3 || name.size() > 24) {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Lowers ASCII letters only, which is enough for names that pass IsDisplayName; other bytes stay
// as they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

TEST_F(ShippedGameData, ColoursOfTeamsSelfAndClanDifferAndEveryRarityHasOne) {
    const engine::Color colours[] = {data->Team1Color, data->Team2Color, data->SelfColor, data->ClanColor};
    for (std::size_t i = 0; i < 4; ++i) {
        // Starting at i + 1 compares each of the six pairs once and no colour with itself.
        for (std::size_t j = i + 1; j < 4; ++j) {
            EXPECT_FALSE(colours[i] == colours[j]) << "colours " << i << " and " << j << " are the same";
        }
    }
    EXPECT_EQ(data->RarityColor.size(), 5u) << "one colour per rarity";
    EXPECT_FALSE(data->HealthColorGradient.colorKeys.empty());
}

TEST_F(ShippedGameData, EveryGameModeHasPlayableScenesAndRankedModesIndexTheTable) {
    std::set<GameMode> modes;
    for (const GameModeSetting& setting : data->m_GameModes) {
        // The insert reports false for a mode already seen, so duplicates fail here and the set's
        // size below counts distinct modes.
        EXPECT_TRUE(modes.insert(setting.m_GameMode).second) << engine::EnumToName(setting.m_GameMode) << " twice";
        EXPECT_FALSE(setting.m_Scene.empty()) << engine::EnumToName(setting.m_GameMode);
        for (const AllLevel& level : setting.m_Scene) {
            EXPECT_FALSE(level.m_SceneName.empty());
        }
    }
    EXPECT_EQ(modes.size(), 8u) << "every game mode is in the table";
    EXPECT_FALSE(data->RankedGameModes.empty());
    // The ranked list holds positions in m_GameModes, not enum values, so reordering that table
    // changes which modes are ranked.
    for (std::int32_t index : data->RankedGameModes) {
        EXPECT_TRUE(index >= 0 && static_cast<std::size_t>(index) < data->m_GameModes.size()) << index;
    }
    EXPECT_FALSE(data->m_TutorialScene.empty());
    EXPECT_FALSE(data->m_TrainingAreaScene.empty());
}

TEST_F(ShippedGameData, SoundSetsHaveTheirClips) {
    EXPECT_FALSE(data->HitMarkerSounds.empty());
    EXPECT_FALSE(data->HitMarkMetalSound.empty());
    ASSERT_FALSE(data->KillSounds.empty());
    for (const AudioLibrary& set : data->HitMarkerSounds) {
        EXPECT_FALSE(set.m_Clips.empty()) << set.m_Name;
    }
    // A kill plays clip number KillType (0 knock-down or confirmed kill, 1 kill, 2 headshot) of the chosen set.
    for (const AudioLibrary& set : data->KillSounds) {
        // Clip numbers 0 to 2 must exist in whichever set is chosen; extra clips are allowed.
        EXPECT_GE(set.m_Clips.size(), 3u) << set.m_Name;
    }
}

TEST_F(ShippedGameData, NetworkTemplatesExistUnderThePooledNames) {
    struct Case {
        // A reference, so that &c.ref is the address of the field inside data. With a copy, the
        // pointer comparison below could not hold.
        const engine::TemplateRef& ref;
        const char* name;
    };
    const Case cases[] = {
        {data->PlayerTemplate, "MPlayer"}, {data->AITemplate, "AISoldier"}, {data->DroneTemplate, "Drone_Controller"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.ref.name, c.name);
        EXPECT_EQ(data->GetNetworkTemplate(c.name), &c.ref);
        std::string error;
        auto doc = world.Static<engine::TemplateLibrary>().Parsed(c.name, error);
        // Has to stop the test, because doc is dereferenced on the next step.
        ASSERT_TRUE(doc) << error;
        auto objectName = doc->Root().Find("name");
        ASSERT_TRUE(objectName && objectName->IsString()) << c.name;
        EXPECT_EQ(objectName->AsString(), c.name) << "the pool names its objects as the template's object";
    }
}

TEST_F(ShippedGameData, StaffNamesAreDisplayNamesNoBotCanCarry) {
    ASSERT_FALSE(data->GameTeam.empty());
    std::set<std::string> bots;
    // Both sides are lowered before comparing, so a bot "boss" would clash with a staff member
    // "Boss".
    for (std::string_view bot : vx_GameTexts::RandomNames) {
        bots.insert(Lower(bot));
    }
    std::set<Role> roles;
    for (const GameTeamInfo& staff : data->GameTeam) {
        EXPECT_TRUE(IsDisplayName(staff.UserName)) << staff.UserName;
        EXPECT_EQ(bots.count(Lower(staff.UserName)), 0u) << staff.UserName << " is also a bot name";
        roles.insert(staff.m_Role);
    }
    EXPECT_TRUE(roles.count(Role::DEV) && roles.count(Role::MOD) && roles.count(Role::GM))
        << "the roles that open the moderator panel are staffed";
}

TEST_F(ShippedGameData, TheBackEndsReservedNamesFileIsInStep) {
    // The path is relative, so the test has to run from the folder that holds assets. Binary mode
    // keeps line endings as they are, since the text must match byte for byte.
    std::ifstream in("assets/backend/reserved-names.json", std::ios::binary);
    ASSERT_TRUE(in) << "assets/backend/reserved-names.json is missing";
    std::stringstream file;
    file << in.rdbuf();
    // Any change to the staff or bot names that alters the generated document fails here until the
    // file is written again.
    EXPECT_EQ(file.str(), ReservedNamesDocument(*data))
        << "run build/debug/game/tools/fireteam-reserved-names to write it again";
}

TEST(ReservedNames, BotsThenStaffEachOnce) {
    vx_GameData data;
    // Alpha appears twice with different roles but must be written once, in its first place. The
    // expected text also fixes the line breaks and the four-space indent.
    data.GameTeam = {{"Alpha", Role::DEV, {}}, {"Beta", Role::MOD, {}}, {"Alpha", Role::GM, {}}};
    const std::string text = ReservedNamesDocument(data);
    EXPECT_NE(text.find("\"staffNames\": [\n    \"Alpha\",\n    \"Beta\"\n  ]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"botNames\": [\n    \"Aaron\","), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}
