// Whole matches of the objective modes and the gun game by four players on the first map, each to its result and
// back to the menu scene: bomb defuse over rounds ended by a plant, a defuse and an elimination; hostage rescue
// with a rescue and a killed hostage; secure area won by a capture; conquest to its maximum score with every point
// changing hands; the gun game climbed to its top.
#include <gtest/gtest.h>

#include "ModesMatch.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_RoundTime.h"
#include "game/modes/BombDefuseManager.h"
#include "game/modes/ConquestManager.h"
#include "game/modes/ConquestPointBase.h"
#include "game/modes/HostageRescueManager.h"
#include "game/modes/vx_GunRace.h"
#include "game/modes/vx_Hostage.h"

namespace {

using game::GameMode;
using game::Team;
using namespace modestest;

// Height of a soldier's position over the floor. It is added to the target's own y for the hostage
// and the conquest points, and stands alone where the floor is taken to be at 0.
constexpr float kStand = 1.05f;

// There is no SetUp here, because the tests start different modes with different limits. The
// helpers expect m.Start to have succeeded.
class FullModeMatch : public ::testing::Test {
protected:
    // True once the last client's own clock has finished, so a result that has reached just some
    // of the clients does not count yet.
    bool RoundOver() {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (!m.Clock(i)->isFinish) {
                return false;
            }
        }
        return true;
    }
    // Asks the clocks for the end of the whole match, where RoundOver is also satisfied by a round
    // with more to follow.
    bool MatchOver() {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (!m.Clock(i)->IsMatchFinish()) {
                return false;
            }
        }
        return true;
    }
    // Back in the menu scene after the leave countdown.
    void ToTheMenu() {
        // Play stops as soon as the condition holds, so 75 is a limit in seconds and not a fixed
        // wait. A failed ASSERT leaves just this helper; the test itself runs on.
        ASSERT_TRUE(m.Play(
            [&] {
                for (std::size_t i = 0; i < m.Count(); ++i) {
                    if (m.SceneOf(i) != "MainMenu") {
                        return false;
                    }
                }
                return true;
            },
            75));
    }
    std::string Reason(std::size_t i) { return m.Text(i, "MatchUI/FinalNotice/Result/Reason"); }
    // The round's result reason as every client showed it.
    std::string RoundReason() {
        m.H().RunFor(0.5);
        // Alice's text is the yardstick: with the others checked against it, the caller's
        // comparison of one string covers all clients.
        const std::string reason = Reason(kAlice);
        for (std::size_t i = 0; i < m.Count(); ++i) {
            EXPECT_EQ(Reason(i), reason) << i;
        }
        return reason;
    }
    // Reads the room as Alice's client holds it, so it has to be called before ToTheMenu.
    std::int32_t Score(Team team) { return game::PlayerProperties::GetRoomScore(*m.Relay(kAlice).CurrentRoom(), team); }
    // Turns the carrier's actor number, as Alice's copy of the device has it, into a client index.
    // m.Count() stands for no carrier, and Plant waits for a smaller value.
    std::size_t CarrierOfDevice() {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (m.Relay(i).LocalActor() == m.Bomb(kAlice)->CarrierActorNumber) {
                return i;
            }
        }
        return m.Count();
    }
    // Works for whichever side attacks, since it looks the carrier up and takes no client from the
    // test.
    void Plant() {
        ASSERT_TRUE(m.Play([&] { return CarrierOfDevice() < m.Count(); }, 3));
        const std::size_t carrier = CarrierOfDevice();
        const engine::Vector3 site = m.SitePosition(carrier, 0);
        m.Place(carrier, {site.x + 1, kStand, site.z + 1}, site);
        m.HoldInteract(carrier, 5.3);
        m.H().RunFor(1);
    }

    ModesMatch m;
};

TEST_F(FullModeMatch, BombDefuseOverAPlantADefuseAndAnElimination) {
    ASSERT_TRUE(m.Start({.mode = GameMode::SND, .timeRoom = 120, .maxScore = 3})) << m.H().Trace();
    // Bob's side plays Recon, then Delta, then Recon again, and wins every round.
    const std::vector<std::size_t> bobs = m.OnTeam(Team::Recon);

    ASSERT_TRUE(m.ToAction());
    Plant();
    // Nobody touches the device after the plant, so the round has to end by itself. The limit of
    // 35 seconds leaves time for that, against 3 seconds after the defuse in the next round.
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 35));
    EXPECT_EQ(RoundReason(), "DEFUSED THE BOMB");

    ASSERT_TRUE(m.ToAction());
    ASSERT_EQ(m.TeamOf(bobs[0]), Team::Delta) << "the sides changed";
    Plant();
    const engine::Vector3 device = m.Bomb(bobs[0])->Defuser->GetTransform().Position();
    m.Place(bobs[0], {device.x, kStand, device.z}, device);
    m.HoldInteract(bobs[0], 5.3);
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 3));
    EXPECT_EQ(RoundReason(), "DEFUSER DEFUSED");

    ASSERT_TRUE(m.ToAction());
    // The teams are asked for again because Delta is now the side that was Recon in round two.
    // With both defenders dead, Bob's side has its third win, which is maxScore, so the match ends
    // and not just the round.
    for (std::size_t defender : m.OnTeam(Team::Delta)) {
        ASSERT_TRUE(m.Kill(bobs[0], defender));
    }
    ASSERT_TRUE(m.Play([&] { return MatchOver(); }, 8));
    EXPECT_EQ(RoundReason(), "TEAM ELIMINATED");
    for (std::size_t i = 0; i < m.Count(); ++i) {
        const bool bobSide = i == bobs[0] || i == bobs[1];
        EXPECT_EQ(m.Text(i, "MatchUI/FinalNotice/Result/Text"), bobSide ? "ROUND WIN" : "ROUND LOSS") << i;
    }
    ToTheMenu();
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(FullModeMatch, HostageRescueWithARescueAndAKilledHostage) {
    ASSERT_TRUE(m.Start({.mode = GameMode::HR, .timeRoom = 120, .maxScore = 2})) << m.H().Trace();
    const std::vector<std::size_t> bobs = m.OnTeam(Team::Recon);

    ASSERT_TRUE(m.ToAction());
    const engine::Vector3 at = m.HostagePosition(bobs[0]);
    m.Place(bobs[0], {at.x + 0.8f, at.y + kStand, at.z}, at);
    m.HoldInteract(bobs[0], 1.3);
    m.H().RunFor(0.5);
    m.Place(bobs[0], ModesMatch::Extraction());
    // The same interaction that picked the hostage up now puts it down, this time in the
    // extraction area.
    m.HoldInteract(bobs[0], 1.3);
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 3));
    EXPECT_EQ(RoundReason(), "HOSTAGE RESCUED");

    // The attackers now (Alice's side) kill the hostage: the round goes to Bob's side, defending.
    ASSERT_TRUE(m.ToAction());
    // Looked up after the side change, so this is one of Alice's side and not a client from bobs.
    const std::size_t shooter = m.OnTeam(Team::Recon).front();
    // Two hits are needed: the first injures the hostage and the second strikes it while injured.
    // The 25 seconds allowed below would also cover a death by bleeding, which takes about 21.
    for (int shot = 0; shot < 2; ++shot) {
        engine::World::Scope scope(m.World(shooter));
        m.Hostage(shooter)->OnApplyDamage(150);
        m.H().RunFor(0.5);
    }
    ASSERT_TRUE(m.Play([&] { return MatchOver(); }, 25));
    EXPECT_EQ(RoundReason(), "HOSTAGE KILLED");
    // The sum shows that both rounds were scored, whichever team the points stand under after the
    // side change.
    EXPECT_EQ(Score(Team::Delta) + Score(Team::Recon), 2);
    ToTheMenu();
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(FullModeMatch, SecureAreaWonByACapture) {
    ASSERT_TRUE(m.Start({.mode = GameMode::CP, .timeRoom = 120, .maxScore = 1})) << m.H().Trace();
    ASSERT_TRUE(m.ToAction());
    const engine::Vector3 area = m.AreaPosition(kAlice);
    // Standing two units from the area's position is enough; no interaction is held. One capture
    // gives the single point that maxScore asks for.
    m.Place(m.OnTeam(Team::Recon).front(), {area.x, kStand, area.z + 2});
    ASSERT_TRUE(m.Play([&] { return MatchOver(); }, 25)) << "the capture, then the round's result";
    EXPECT_EQ(RoundReason(), "AREA SECURED");
    EXPECT_EQ(Score(Team::Recon), 1);
    ToTheMenu();
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(FullModeMatch, ConquestToItsMaximumWithEveryPointChangingHands) {
    ASSERT_TRUE(m.Start({.mode = GameMode::Conquest, .timeRoom = 600, .maxScore = 240})) << m.H().Trace();
    ASSERT_TRUE(m.ToAction());
    // Stands the client on a point until Alice's copy names its team as owner, then moves it off.
    // A failed ASSERT returns from the lambda alone, before the move.
    auto take = [&](std::size_t client, std::int32_t point) {
        const engine::Vector3 at = m.PointPosition(client, point);
        m.Place(client, {at.x, at.y + kStand, at.z});
        ASSERT_TRUE(m.Play(
            [&] {
                return m.Conquest(kAlice)->objetivePoints[static_cast<std::size_t>(point)].TeamOwner ==
                       m.TeamOf(client);
            },
            9))
            << "point " << point << " by " << client;
        // Away from the points, with 3 units of z between neighbouring clients so that they do not
        // share a spot: client 1 goes to z -47, client 2 to -44.
        m.Place(client, {-30, kStand, -50 + 3 * static_cast<float>(client)});
    };
    const std::size_t delta = m.OnTeam(Team::Delta).back();
    const std::size_t recon = m.OnTeam(Team::Recon).back();
    for (std::int32_t point = 0; point < 3; ++point) {
        take(delta, point);
    }
    for (std::int32_t point = 0; point < 3; ++point) {
        take(recon, point);
    }
    // Delta's tickets for the time it held the points stay short of Recon's for all three.
    ASSERT_TRUE(m.Play([&] { return MatchOver(); }, 110));
    // At least 240 and not exactly 240, so a last addition that overshoots the maximum passes too.
    EXPECT_GE(Score(Team::Recon), 240);
    EXPECT_LT(Score(Team::Delta), 240);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.Text(i, "MatchUI/FinalNotice/Result/Text"), m.TeamOf(i) == Team::Recon ? "ROUND WIN" : "ROUND LOSS")
            << i;
        // Both colours of the three points must appear in every client's lines, which shows that
        // all six captures reached everyone.
        for (const char* point :
             {"point A Blue", "point B Blue", "point C Blue", "point A Red", "point B Red", "point C Red"}) {
            EXPECT_FALSE(m.LinesWith(i, point).empty()) << point << ", " << i;
        }
    }
    ToTheMenu();
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(FullModeMatch, GunGameClimbedToItsTop) {
    ASSERT_TRUE(m.Start({.mode = GameMode::GR, .timeRoom = 600, .maxScore = 50})) << m.H().Trace();
    ASSERT_TRUE(m.ToAction());
    // Two kills through the soldiers' damage, the rest counted as the killer's client counts them.
    ASSERT_TRUE(m.Kill(kDan, kAlice));
    ASSERT_TRUE(m.Kill(kDan, kCleo));
    m.H().RunFor(1);
    // The loop below relies on these two kills having counted: it adds eighteen, for kill 2 to 19,
    // and the match ends at twenty.
    ASSERT_EQ(m.Race(kDan)->CurrentLocalGun, 1);
    for (int kill = 2; kill < 20; ++kill) {
        // PostKill raises the kill count and GetNextGun makes the climb. Both are needed, as in a
        // real kill on the killer's client.
        m.PostKill(kDan, kBob, "AK47");
        engine::World::Scope scope(m.World(kDan));
        m.Race(kDan)->GetNextGun();
        m.H().RunFor(0.2);
    }
    ASSERT_TRUE(m.Play([&] { return MatchOver(); }, 5));
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.Text(i, "MatchUI/FinalNotice/Result/Text"), m.TeamOf(i) == Team::Recon ? "ROUND WIN" : "ROUND LOSS")
            << i;
    }
    m.H().RunFor(6);
    EXPECT_FALSE(m.LinesWith(kAlice, "top 1. Dan 20 KILLS").empty());
    ToTheMenu();
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
