// The one change of side a player may make in an unranked team death match, pressed on its button: refused on
// the losing side while the other side has players, granted otherwise and then gone for the rest of the match;
// the button is not offered in the round modes nor in ranked rooms.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "HudMatch.h"
#include "game/core/Team.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/lobby/BackendManager.h"

namespace {

using game::GameMode;
using game::Team;
using hudtest::kMenu;

const std::string kChangeTeam = "MatchUI/ChangeTeam";
// Must match the game's notice letter for letter, as the tests compare the whole text.
const std::string kRefused = "You Can't Switch to Winning Side!";

struct SideChange {
    const char* name;
    int deltaScore, reconScore;
    bool otherSideEmpty;  // the presser is alone in the room
    std::size_t presser;  // 0 Alice on Delta, 1 Bob on Recon
    bool granted;
};

class ChangeSide : public ::testing::TestWithParam<SideChange> {};

// The refusal needs both conditions, a losing side and players on the other. At 0:2 Alice is
// refused while Bob is in the room but granted when she is alone, and at 1:1 she is granted either
// way.
TEST_P(ChangeSide, IsRefusedOnlyOnTheLosingSideAgainstPlayers) {
    const SideChange& c = GetParam();
    hudtest::HudMatch m;
    // The order of the names fixes client index and side: Alice is client 0 on Delta, Bob client 1
    // on Recon. A row with an empty other side must therefore have presser 0, since client 1 does
    // not exist.
    std::vector<std::string> names = {"Alice"};
    if (!c.otherSideEmpty) {
        names.push_back("Bob");
    }
    ASSERT_TRUE(m.Players(names, {})) << m.H().Trace();
    const std::size_t p = c.presser;
    const Team before = p == 0 ? Team::Delta : Team::Recon;
    ASSERT_EQ(m.Manager(p)->LocalPlayerTeam, before);
    {
        // The points are raised on client 0 alone, one per call, and reach the presser through the
        // room.
        engine::World::Scope scope(m.World(0));
        for (int i = 0; i < c.deltaScore; ++i) {
            m.Rules(0)->IncreaseScore(Team::Delta, false);
        }
        for (int i = 0; i < c.reconScore; ++i) {
            m.Rules(0)->IncreaseScore(Team::Recon, false);
        }
    }
    // The tap must wait until the presser's own client knows both scores; pressed earlier, it
    // could be judged on the old ones.
    ASSERT_TRUE(m.H().RunUntil(
        [&] { return m.Rules(p)->Team_1_Score == c.deltaScore && m.Rules(p)->Team_2_Score == c.reconScore; }, 5));
    std::vector<std::string> notices;
    {
        // The listener is added in the presser's world, where GetInstance finds that client's
        // manager, and before the tap so that no notice is missed.
        engine::World::Scope scope(m.World(p));
        game::BackendManager::GetInstance()->OnBackendCall += engine::Listener<const std::string&>(
            &notices, [&notices](const std::string& text) { notices.push_back(text); });
    }
    ASSERT_TRUE(m.Visible(p, kChangeTeam));

    m.Tap(p, kChangeTeam);
    m.H().RunFor(1.0);
    const Team other = before == Team::Delta ? Team::Recon : Team::Delta;
    if (c.granted) {
        EXPECT_EQ(m.Manager(p)->LocalPlayerTeam, other);
        // Only the refusal is ruled out here, so other notices may accompany a granted change. The
        // refused branch demands exactly one notice and nothing else.
        EXPECT_THAT(notices, testing::Not(testing::Contains(kRefused)));
        EXPECT_FALSE(m.Visible(p, kChangeTeam)) << "one change per match";
        EXPECT_TRUE(m.Visible(p, kMenu)) << "back to the spawn menu on the new side";
        if (!c.otherSideEmpty) {
            // The player who did not press stays put, so the side the presser moved to is the one
            // that player was already on.
            EXPECT_EQ(m.Manager(1 - p)->LocalPlayerTeam, other) << "both now on one side";
        }
    } else {
        EXPECT_EQ(m.Manager(p)->LocalPlayerTeam, before);
        EXPECT_THAT(notices, testing::ElementsAre(kRefused));
        EXPECT_TRUE(m.Visible(p, kChangeTeam)) << "a refused change may be asked again";
    }
    EXPECT_EQ(m.Errors(), "");
}

// Losing, winning and draw are each run for Delta with and without an opponent. The Recon rows
// mirror the scores, so 2:0 is a loss there, and always include Alice, because Bob is never alone.
INSTANTIATE_TEST_SUITE_P(
    UnrankedTeamDeathMatch, ChangeSide,
    testing::Values(SideChange{"LosingAgainstPlayers", 0, 2, false, 0, false},
                    SideChange{"LosingToAnEmptySide", 0, 2, true, 0, true},
                    SideChange{"WinningAgainstPlayers", 2, 0, false, 0, true},
                    SideChange{"WinningOverAnEmptySide", 2, 0, true, 0, true},
                    SideChange{"DrawAgainstPlayers", 1, 1, false, 0, true},
                    SideChange{"DrawWithAnEmptySide", 1, 1, true, 0, true},
                    SideChange{"ReconLosingAgainstPlayers", 2, 0, false, 1, false},
                    SideChange{"ReconWinningAgainstPlayers", 0, 2, false, 1, true}),
    [](const testing::TestParamInfo<SideChange>& info) { return std::string(info.param.name); });

struct ButtonOffer {
    const char* name;
    GameMode mode;
    bool ranked;
    bool offered;
};

class ChangeSideButton : public ::testing::TestWithParam<ButtonOffer> {};

TEST_P(ChangeSideButton, IsOfferedOnlyInUnrankedModesWithoutRounds) {
    const ButtonOffer& c = GetParam();
    hudtest::HudMatch m;
    game::MatchRoomSettings room;
    room.mode = c.mode;
    room.ranked = c.ranked;
    ASSERT_TRUE(m.Players({"Alice"}, room)) << m.H().Trace();
    // Confirms that the room's ranked setting reached the rules; otherwise a missing button would
    // prove nothing about ranking.
    ASSERT_EQ(m.Rules(0)->IsRanked(), c.ranked);
    EXPECT_EQ(m.Visible(0, kChangeTeam), c.offered);
}

// The first two rows differ in the ranked flag alone, and the round modes are unranked, so each
// hidden button has a single cause.
INSTANTIATE_TEST_SUITE_P(Rooms, ChangeSideButton,
                         testing::Values(ButtonOffer{"TeamDeathMatch", GameMode::TDM, false, true},
                                         ButtonOffer{"RankedTeamDeathMatch", GameMode::TDM, true, false},
                                         ButtonOffer{"HostageRescue", GameMode::HR, false, false},
                                         ButtonOffer{"SecureArea", GameMode::CP, false, false},
                                         ButtonOffer{"SearchAndDestroy", GameMode::SND, false, false}),
                         [](const testing::TestParamInfo<ButtonOffer>& info) { return std::string(info.param.name); });

}  // namespace
