// Each of the eight modes played by four clients on the first map to its result, and Night Ops' night vision.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ModesMatch.h"
#include "engine/core/GameObject.h"
#include "engine/files/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoundTime.h"
#include "game/modes/BombDefuseManager.h"
#include "game/modes/ConquestManager.h"
#include "game/modes/HostageRescueManager.h"
#include "game/modes/vx_GunRace.h"
#include "game/modes/vx_Hostage.h"
#include "game/modes/vx_SecureAreaManager.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace {

using game::GameMode;
using game::Team;
using namespace modestest;

// Added to a ground point's y to get the height a soldier's transform is placed at. Capture uses
// it alone as y, so it counts on the area lying at height 0.
constexpr float kStand = 1.05f;

// The client of a side that is not the master.
std::size_t Member(ModesMatch& m, Team team) {
    // OnTeam lists clients in index order, so this is the lowest index on the side other than
    // Alice. If she is alone there, she is returned herself. The side must have at least one
    // player, because front() needs a non-empty list.
    for (std::size_t i : m.OnTeam(team)) {
        if (i != kAlice) {
            return i;
        }
    }
    return m.OnTeam(team).front();
}

void PlantAndWait(ModesMatch& m) {
    // An actor number of -1 means nobody carries the bomb yet. A failed assertion leaves only this
    // helper, not the test that called it.
    ASSERT_TRUE(m.Play([&] { return m.Bomb(kAlice)->CarrierActorNumber != -1; }, 3));
    std::size_t carrier = 0;
    for (std::size_t i = 0; i < m.Count(); ++i) {
        // Turns the carrier's relay actor number into a client index, which is what the match
        // helpers take.
        carrier = m.Relay(i).LocalActor() == m.Bomb(kAlice)->CarrierActorNumber ? i : carrier;
    }
    // The site is read from the carrier's own world, since that is where the soldier is moved.
    const engine::Vector3 site = m.SitePosition(carrier, 0);
    m.Place(carrier, {site.x + 1, kStand, site.z + 1}, site);
    m.HoldInteract(carrier, 5.3);
}

void Rescue(ModesMatch& m) {
    const std::size_t carrier = Member(m, Team::Recon);
    // The hostage's position is read before the first hold and not again. The soldier stands 0.8
    // to its side and faces it, so that interact has it in view.
    const engine::Vector3 at = m.HostagePosition(carrier);
    m.Place(carrier, {at.x + 0.8f, at.y + kStand, at.z}, at);
    m.HoldInteract(carrier, 1.3);
    m.H().RunFor(0.5);
    // The second hold happens at the extraction area, with half a second of play in between so the
    // first one can settle on every client.
    m.Place(carrier, ModesMatch::Extraction());
    m.HoldInteract(carrier, 1.3);
}

void Capture(ModesMatch& m) {
    const engine::Vector3 at = m.AreaPosition(kAlice);
    // The soldier stands 2 units from the area's position and nothing is pressed. The waiting is
    // left to the test, which runs until every clock has finished.
    m.Place(Member(m, Team::Recon), {at.x, kStand, at.z + 2});
}

void TakeAllPoints(ModesMatch& m) {
    for (std::int32_t point = 0; point < 3; ++point) {
        const engine::Vector3 at = m.PointPosition(kAlice, point);
        // Place itself runs 0.5 seconds, so each point gets 8 seconds and all three take 24. The
        // same Recon client makes the whole tour as long as the sides do not change.
        m.Place(Member(m, Team::Recon), {at.x, at.y + kStand, at.z});
        m.H().RunFor(7.5);
    }
}

void KillRecon(ModesMatch& m) {
    // One kill is enough because the rows that use this have a maximum score of 1.
    ASSERT_TRUE(m.Kill(kAlice, m.OnTeam(Team::Recon).front()));
}

void ClimbTheLadder(ModesMatch& m) {
    for (int kill = 0; kill < 20; ++kill) {
        m.PostKill(kAlice, kBob, "AK47");
        // GetNextGun is called directly on Alice's race, so her world has to be the current one.
        // Twenty rounds of 0.2 seconds make 4 seconds of play.
        engine::World::Scope scope(m.World(kAlice));
        m.Race(kAlice)->GetNextGun();
        m.H().RunFor(0.2);
    }
}

// One row of the table: the room's settings, the moves that decide the match and the result each
// client should then read. The play function starts once the match is in action and need not wait
// for the end itself.
struct Case {
    GameMode mode;
    std::int32_t maxScore;
    std::function<void(ModesMatch&)> play;
    Team winner;         // the side that wins, as it stands at the start of the match
    const char* reason;  // the result notice's reason
};

// GoogleTest finds this overload by the argument's type and uses it to show a failing row by its
// mode.
void PrintTo(const Case& c, std::ostream* out) {
    *out << engine::EnumToName(c.mode);
}

class ModeResults : public ::testing::TestWithParam<Case> {};

TEST_P(ModeResults, TheModeIsPlayedToItsResult) {
    const Case& c = GetParam();
    ModesMatch m;
    ASSERT_TRUE(m.Start({.mode = c.mode, .timeRoom = 300, .maxScore = c.maxScore})) << m.H().Trace();
    ASSERT_TRUE(m.ToAction()) << m.Errors();
    // Kept as client indices before anything is played, so a later change of sides cannot alter
    // who is expected to have won.
    const std::vector<std::size_t> winners = m.OnTeam(c.winner);
    c.play(m);
    // Every client's own clock has to report the finish, not just the master's. Play also presses
    // through spawn menus that open in the meantime.
    ASSERT_TRUE(m.Play(
        [&] {
            for (std::size_t i = 0; i < m.Count(); ++i) {
                if (!m.Clock(i)->IsMatchFinish()) {
                    return false;
                }
            }
            return true;
        },
        60))
        << m.Errors();
    // Gives the final notice a second to appear before its texts are read.
    m.H().RunFor(1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        const bool won = std::find(winners.begin(), winners.end(), i) != winners.end();
        // In the TDM row the winners are Delta, clients 0 and 2, so they must read ROUND WIN while
        // clients 1 and 3 read ROUND LOSS.
        EXPECT_EQ(m.Text(i, "MatchUI/FinalNotice/Result/Text"), won ? "ROUND WIN" : "ROUND LOSS") << i;
        EXPECT_EQ(m.Text(i, "MatchUI/FinalNotice/Result/Reason"), c.reason) << i;
    }
    EXPECT_EQ(m.Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ModeResults,
                         ::testing::Values(Case{GameMode::TDM, 1, KillRecon, Team::Delta, ""},
                                           Case{GameMode::HR, 1, Rescue, Team::Recon, "HOSTAGE RESCUED"},
                                           Case{GameMode::CP, 1, Capture, Team::Recon, "AREA SECURED"},
                                           Case{GameMode::SND, 1, PlantAndWait, Team::Recon, "DEFUSED THE BOMB"},
                                           Case{GameMode::GR, 50, ClimbTheLadder, Team::Delta, ""},
                                           Case{GameMode::HCTDM, 1, KillRecon, Team::Delta, ""},
                                           Case{GameMode::Conquest, 30, TakeAllPoints, Team::Recon, ""},
                                           Case{GameMode::NightOps, 1, KillRecon, Team::Delta, ""}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // The mode's name becomes the test's suffix. GoogleTest needs these
                             // to be unique and made of letters, digits or underscores, so a
                             // second row for the same mode would need another name.
                             return std::string(engine::EnumToName(info.param.mode));
                         });

TEST(NightOps, NightVisionIsOnAtTheStartAndGadgetNineSwitchesIt) {
    ModesMatch m;
    ASSERT_TRUE(m.Start({.mode = GameMode::NightOps, .timeRoom = 300, .maxScore = 10})) << m.H().Trace();
    ASSERT_TRUE(m.ToAction());
    // The effect is a component on each client's own room camera, so it can differ between
    // clients.
    auto effect = [&](std::size_t i) { return m.Manager(i)->m_RoomCamera->GetComponent<engine::NightVision>(); };
    auto aimedNightPose = [&](std::size_t i) {
        game::vx_PlayerSync* sync = m.Manager(i)->OurPlayer->GetComponent<game::vx_PlayerSync>();
        engine::World::Scope scope(m.World(i));
        return sync->Controller->GunManager()->GetCurrentWeapon()->CanDoNVGADS();
    };
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_TRUE(m.Hub(i)->RoomMenu->IsNVGOn) << i;
        EXPECT_TRUE(effect(i)->Enabled()) << i;
        // Exactly one line: a repeated announcement at the start would fail here too.
        EXPECT_EQ(m.LinesWith(i, "night vision on").size(), 1u) << i;
        EXPECT_TRUE(m.Visible(i, "MatchUI/PlayerUI/NormalPanel/NightVision")) << "the button, " << i;
        EXPECT_TRUE(aimedNightPose(i)) << "a rifle aims in the night pose, " << i;
    }
    // The menu flag, the camera effect and the weapon's aiming pose must all follow the one press.
    m.Gadget(kBob, 9);
    m.H().RunFor(1.2);
    EXPECT_FALSE(m.Hub(kBob)->RoomMenu->IsNVGOn);
    EXPECT_FALSE(effect(kBob)->Enabled());
    EXPECT_FALSE(aimedNightPose(kBob));
    EXPECT_TRUE(m.Hub(kAlice)->RoomMenu->IsNVGOn) << "each player's own";
    // The same slot turns it back on, so the gadget is a toggle and not an off switch.
    m.Gadget(kBob, 9);
    m.H().RunFor(1.2);
    EXPECT_TRUE(m.Hub(kBob)->RoomMenu->IsNVGOn);
    EXPECT_TRUE(effect(kBob)->Enabled());
}

}  // namespace
