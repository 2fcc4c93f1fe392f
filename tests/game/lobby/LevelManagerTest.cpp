// The level rule: levels from total scores, icons, bots' levels and the shipped rule.
#include <gtest/gtest.h>

#include <set>

#include "GameTestWorld.h"
#include "game/core/PropertiesKeys.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/LevelManager.h"
#include "relay/client/Records.h"
#include "tests/engine/TempDir.h"

using namespace game;

namespace {

// The members are in dependency order: the world is built on the directory's path, and the scope
// makes that world current for LevelManager::Instance(). They go away in reverse, so the scope
// ends before its world and the directory outlives both.
struct Rule : testing::Test {
    // The asset is written before the instance is asked for, since that request is what loads it.
    // The result is null when the text is refused, so callers assert on it before use.
    const LevelManager* Load(const std::string& text) {
        dir.Write("LevelManager.json", text);
        return LevelManager::Instance();
    }
    enginetest::TempDir dir;
    engine::World world{gametest::QuietWorld(dir.Path())};
    engine::World::Scope scope{world};
};

// The value's type is left to the caller, so a test can also put text where a number belongs.
relay::Player WithTotalScore(relay::Value value) {
    relay::Player player;
    player.nickname = "Bob";
    player.props[std::string(PropertiesKeys::TotalScoreKey)] = std::move(value);
    return player;
}

}  // namespace

TEST_F(Rule, ScoresMakeLevelsWithTheirIconsAndStartingScores) {
    const LevelManager* rule = Load(R"({"AllLevelIcons": ["L0", "L1", "L2"], "ScorePerLevel": 1000})");
    ASSERT_NE(rule, nullptr) << gametest::ErrorsOf(world);
    EXPECT_EQ(rule->MaxRank, 200) << "the top level without one in the asset";
    struct Case {
        std::int32_t score;
        std::int32_t levelId;  // GetLevelID
        std::int32_t id;       // GetLevel
        const char* icon;
        std::int32_t needed;
    };
    // Worked row: 5500 / 1000 is level 5, its starting score is 5 * 1000, and icon index 5 is held
    // to the last of three, "L2". Division drops the fraction towards zero, so -1 still gives 0
    // while -1500 gives -1 and a starting score of -1000.
    const Case cases[] = {
        {0, 0, 0, "L0", 0},
        {999, 0, 0, "L0", 0},
        {1000, 1, 1, "L1", 1000},
        {1999, 1, 1, "L1", 1000},
        {2000, 2, 2, "L2", 2000},
        {5500, 5, 5, "L2", 5000},          // past the last icon: the last icon
        {200000, 200, 200, "L2", 200000},  // the top level
        {250000, 200, 200, "L2", 200000},  // above it: still the top level
        {INT32_MAX, 200, 200, "L2", 200000},
        {-1, 0, 0, "L0", 0},
        {-1500, 0, -1, "L0", -1000},  // the record follows the division below 0; the level number does not
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rule->GetLevelID(c.score), c.levelId) << c.score;
        const LevelInfo info = rule->GetLevel(c.score);
        EXPECT_EQ(info.ID, c.id) << c.score;
        EXPECT_EQ(info.Icon, c.icon) << c.score;
        EXPECT_EQ(info.ScoreNeeded, c.needed) << c.score;
    }
}

// A score per level of 0 cannot be divided by, so scores on both sides of 0 must come out as level
// 0 with the first icon. MaxRank is 10 here, which shows that large scores do not jump to the top
// level instead.
TEST_F(Rule, NoScorePerLevelMakesEveryLevelZero) {
    const LevelManager* rule = Load(R"({"AllLevelIcons": ["L0", "L1"], "ScorePerLevel": 0, "MaxRank": 10})");
    ASSERT_NE(rule, nullptr);
    for (std::int32_t score : {0, 1, 5000, INT32_MAX, -7}) {
        EXPECT_EQ(rule->GetLevelID(score), 0) << score;
        EXPECT_EQ(rule->GetLevel(score).ID, 0) << score;
        EXPECT_EQ(rule->GetLevel(score).Icon, "L0") << score;
    }
}

TEST_F(Rule, TheLocalLevelComesFromTheDatabasesTotalScore) {
    const LevelManager* rule = Load(R"({"AllLevelIcons": ["L0"], "ScorePerLevel": 100, "MaxRank": 10})");
    ASSERT_NE(rule, nullptr);
    // The overloads without a score read this value on each call, so changing it needs no reload.
    // 450 / 100 is level 4, starting at 400; 5000 / 100 would be 50 and is held to MaxRank 10.
    DBManager::Score() = 450;
    EXPECT_EQ(rule->GetLevelID(), 4);
    EXPECT_EQ(rule->GetLevel().ScoreNeeded, 400);
    DBManager::Score() = 5000;
    EXPECT_EQ(rule->GetLevel().ID, 10);
}

TEST_F(Rule, ARoomPlayersLevelComesFromItsTotalScore) {
    const LevelManager* rule = Load(R"({"AllLevelIcons": ["L0"], "ScorePerLevel": 1000})");
    ASSERT_NE(rule, nullptr);
    // A player without the property counts as score 0, and so does one whose property has another
    // type: the text "3500" is not parsed.
    EXPECT_EQ(rule->GetPlayerLevelInfo(relay::Player{}).ID, 0) << "no TotalScore";
    EXPECT_EQ(rule->GetPlayerLevelInfo(WithTotalScore(relay::Value(3500))).ID, 3);
    EXPECT_EQ(rule->GetPlayerLevelInfo(WithTotalScore(relay::Value(std::string("3500")))).ID, 0) << "not a number";
}

TEST_F(Rule, BotLevelsStayWithinFourAboveTheLocalLevelAndTheTop) {
    const LevelManager* rule = Load(R"({"AllLevelIcons": ["L0"], "ScorePerLevel": 1000, "MaxRank": 20})");
    ASSERT_NE(rule, nullptr);
    struct Case {
        std::int32_t localScore;
        std::int32_t highest;
    };
    // The highest level is the local one plus four, held to MaxRank: 3000 gives 3 + 4 = 7, while
    // 18000 gives 18 + 4 = 22, cut to 20. The lowest stays 0 whatever the local score.
    for (const Case& c : {Case{3000, 7}, Case{0, 4}, Case{18000, 20}, Case{100000, 20}}) {
        DBManager::Score() = c.localScore;
        std::set<std::int32_t> seen;
        // Both ends must turn up, so the number of draws matters. With draws spread evenly over
        // the 21 levels 0 to 20, one end is missed in 400 tries about 3 times in a billion.
        for (int i = 0; i < 400; ++i) {
            const LevelInfo bot = rule->GetRandomLevel();
            EXPECT_EQ(bot.ScoreNeeded, bot.ID * 1000);
            seen.insert(bot.ID);
        }
        EXPECT_EQ(*seen.begin(), 0) << c.localScore;
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.localScore;
    }
}

TEST(RuleFile, ANegativeRuleDoesNotLoad) {
    for (const char* field : {"ScorePerLevel", "MaxRank"}) {
        // Each field gets its own directory and world, so the second load cannot reuse the outcome
        // of the first.
        enginetest::TempDir other;
        other.Write("LevelManager.json", std::string(R"({")") + field + R"(": -5})");
        engine::World bad{gametest::QuietWorld(other.Path())};
        engine::World::Scope badScope{bad};
        EXPECT_EQ(LevelManager::Instance(), nullptr) << field;
        // A null instance alone could have another cause; the message must name the field and its
        // value.
        const std::string errors = gametest::ErrorsOf(bad);
        EXPECT_NE(errors.find(std::string("field '") + field + "': -5 is below 0"), std::string::npos) << errors;
    }
}

TEST_F(Rule, NoAssetNoRule) {
    EXPECT_EQ(LevelManager::Instance(), nullptr);
}

TEST(ShippedLevelRule, LoadsWithAScorePerLevelTheTopLevelAndIcons) {
    engine::World world{gametest::QuietWorld()};
    engine::World::Scope scope{world};
    const LevelManager* rule = LevelManager::Instance();
    ASSERT_NE(rule, nullptr) << gametest::ErrorsOf(world);
    EXPECT_GT(rule->ScorePerLevel, 0);
    EXPECT_EQ(rule->MaxRank, 200);
    EXPECT_FALSE(rule->LevelUpIcon.empty());
    ASSERT_FALSE(rule->AllLevelIcons.empty());
    // A set drops repeats, so equal sizes mean that the icons all differ.
    EXPECT_EQ(std::set<std::string>(rule->AllLevelIcons.begin(), rule->AllLevelIcons.end()).size(),
              rule->AllLevelIcons.size())
        << "no icon twice";
    // This score is exactly the start of level 200. Its icon index is past the end of a shorter
    // list and is held to the last icon, so the expectation suits a list of up to 201 icons.
    EXPECT_EQ(rule->GetLevel(rule->ScorePerLevel * rule->MaxRank).Icon, rule->AllLevelIcons.back());
}
