// The score booster from the local database's stored items: an owned booster doubles the match's score events
// in a team death match and one is used up when the match starts; the round modes count double without one,
// and an owned one is still used up there.
#include <gmock/gmock.h>

#include <string>

#include "HudMatch.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/vx_EventHandler.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/lobby/DBManager.h"

namespace {

using game::GameMode;

struct Owned {
    const char* name;
    GameMode mode;
    int owned;   // boosters stored before the match
    int factor;  // what a score event counts in the running score and on the score line
    int left;    // boosters owned once the match is under way
    const char* line;  // the score line's total after one event of 50
};

class Booster : public ::testing::TestWithParam<Owned> {};

TEST_P(Booster, OwnedOneDoublesTheScoreAndIsUsedUpOnce) {
    const Owned& c = GetParam();
    hudtest::HudMatch m;
    engine::World& world = m.AddPlayer("Alice");
    {
        engine::World::Scope scope(world);
        engine::PlayerPrefs::SetString(game::DBManager::kDocumentKey,
                                       R"({"Player": {"xp_booster": ")" + std::to_string(c.owned) + R"("}})");
    }
    game::MatchRoomSettings room;
    room.mode = c.mode;
    ASSERT_TRUE(m.Host(world, room)) << m.H().Trace();
    m.H().RunFor(1.0);

    engine::World::Scope scope(world);
    const game::vx_ClassManager* store = game::vx_ClassManager::Instance();
    const game::DBManager* database = game::DBManager::GetInstance();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(store->BoosterKey, "xp_booster");
    EXPECT_EQ(database->GetPurchase(store->BoosterKey), c.left);

    const int startingScore = m.UI(0)->ScoreCache;
    game::vx_EventHandler::OnKillEvent("Killed", 50, true, 1);
    m.H().RunFor(1.5);
    EXPECT_EQ(m.UI(0)->ScoreCache, startingScore + 50 * c.factor);
    EXPECT_EQ(m.Text(0, "MatchUI/ScoreTotal/Text"), c.line);
    m.H().RunFor(5.0);
    EXPECT_EQ(database->GetPurchase(store->BoosterKey), c.left) << "one booster a match";
    EXPECT_EQ(m.Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, Booster,
                         testing::Values(Owned{"TeamDeathMatchWithout", GameMode::TDM, 0, 1, 0, "+050"},
                                         Owned{"TeamDeathMatchWithTwo", GameMode::TDM, 2, 2, 1, "+100"},
                                         Owned{"RoundModeWithout", GameMode::HR, 0, 2, 0, "+100"},
                                         Owned{"RoundModeWithOne", GameMode::HR, 1, 2, 0, "+100"}),
                         [](const testing::TestParamInfo<Owned>& info) { return std::string(info.param.name); });

}  // namespace
