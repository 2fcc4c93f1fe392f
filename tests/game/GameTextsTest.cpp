/*
 * Holds the game's fixed texts to their expected wording or form: finish reasons, mode names and
 * descriptions, and bot names. A lookup that finds nothing gives an empty text instead of failing,
 * so the tests also try numbers just outside the range and ids that are almost right.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameTexts.h"

using namespace game;

TEST(GameTexts, ReasonTexts) {
    struct Case {
        int reason;
        std::string_view text;
    };
    // Texts exist for 1 to 8. Zero and the values just outside, 9 and -1, all give an empty text.
    const Case cases[] = {{0, ""},
                          {1, "TIME UP"},
                          {2, "DEFUSED THE BOMB"},
                          {3, "DEFUSER DEFUSED"},
                          {4, "TEAM ELIMINATED"},
                          {5, "AREA SECURED"},
                          {6, "TEAM SURRENDER"},
                          {7, "HOSTAGE RESCUED"},
                          {8, "HOSTAGE KILLED"},
                          {9, ""},
                          {-1, ""}};
    for (const Case& c : cases) {
        // The cast lets the table pass numbers that have no reason behind them.
        EXPECT_EQ(vx_GameTexts::GetReasonText(static_cast<FinishReason>(c.reason)), c.text) << "reason " << c.reason;
    }
}

TEST(GameTexts, GameModeNamesAndDescriptionsByExactName) {
    struct Case {
        std::string_view id, name, description;
    };
    const Case cases[] = {
        {"TDM", "Team Death Match", "ELIMINATE ALL THE ENEMIES"},
        {"HR", "Hostage Rescue", "PROTECT THE HOSTAGE OR ELIMINATE THEM ALL"},
        {"CP", "Secure Area", "SECURE THE AREA OR ELIMINATE THEM ALL"},
        {"SND", "Bomb Defuse", "PLANT THE DEFUSER OR ELIMINATE THEM ALL"},
        {"GR", "Gun Game", "UPGRADE YOUR GUN TO WIN"},
        {"HCTDM", "Realism Mode", "LIMITED AMMO, NO HEALING, NO HUD"},
        {"Conquest", "Conquest Mode", "SECURE THE POINT TO WIN"},
        {"NightOps", "Night Ops", vx_GameTexts::NVGDescription},
        // The constant's name is not the mode's name; case matters; nothing is trimmed.
        {"NVGOps", "", ""},
        {"tdm", "", ""},
        {"TDM ", "", ""},
        {"", "", ""},
    };
    // An unknown id must come back empty from both lookups, not just from one.
    for (const Case& c : cases) {
        EXPECT_EQ(vx_GameTexts::GetGameModeName(c.id), c.name) << "'" << c.id << "'";
        EXPECT_EQ(vx_GameTexts::GetGameModeDescription(c.id), c.description) << "'" << c.id << "'";
    }
}

TEST(GameTexts, NightOpsDescriptionIsOneUpperCaseLine) {
    // The table above compares this description with the constant itself, so its form is checked
    // here on its own.
    const std::string text(vx_GameTexts::NVGDescription);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    for (char c : text) {
        EXPECT_FALSE(c >= 'a' && c <= 'z') << text;
    }
}

TEST(GameTexts, GameModeNamesByValue) {
    // The position in this list is the mode's number, from 0 for Team Death Match to 7 for Night
    // Ops, so the order matters as much as the words.
    const std::string_view names[] = {"Team Death Match", "Hostage Rescue", "Secure Area",   "Bomb Defuse",
                                      "Gun Game",         "Realism Mode",   "Conquest Mode", "Night Ops"};
    for (int mode = 0; mode < 8; ++mode) {
        EXPECT_EQ(PlayerProperties::GetName(mode), names[mode]) << "mode " << mode;
    }
    EXPECT_EQ(PlayerProperties::GetName(8), "");
    EXPECT_EQ(PlayerProperties::GetName(-1), "");
}

TEST(GameTexts, BotNamesAreDistinctOneWordGivenNames) {
    std::set<std::string_view> seen;
    for (std::string_view name : vx_GameTexts::RandomNames) {
        // Inserting into the set reports false when the name is already there, which is how a
        // duplicate is caught.
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        EXPECT_GE(name.size(), 3u) << name;
        EXPECT_LE(name.size(), 8u) << name;
        EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
        // Skips the capital checked above. A space, a hyphen or a second capital further on fails
        // the test.
        for (char c : name.substr(1)) {
            EXPECT_TRUE(c >= 'a' && c <= 'z') << name;
        }
    }
}
