// Hostage rescue through four players on the first map: Recon picks the hostage up, carries it without sprinting
// and puts it down, which in the extraction area wins the round; a leaving player makes the carrier drop it, and a
// leaving carrier leaves it standing (no rescue) for another to take; shots injure it, it bleeds to death for the
// injurer's opponents unless revived; the carrier's death in the extraction area rescues it too.
#include <gtest/gtest.h>

#include "ModesMatch.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_Hud.h"
#include "game/modes/HostageRescueManager.h"
#include "game/modes/vx_Hostage.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"

namespace {

using game::HostageState;
using game::Team;
using namespace modestest;

constexpr float kStand = 1.05f;

// All tests here play the first round, so the recon and delta lists filled in SetUp stay valid to
// the end of a test.
class HostageRescue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Start({.mode = game::GameMode::HR, .timeRoom = 120, .maxScore = 3})) << m.H().Trace();
        ASSERT_TRUE(m.ToAction()) << m.Errors();
        recon = m.OnTeam(Team::Recon);
        delta = m.OnTeam(Team::Delta);
        // The tests take front() and back() of a side as two different players, which holds with
        // exactly two on each.
        ASSERT_EQ(recon.size(), 2u);
        ASSERT_EQ(delta.size(), 2u);
    }

    bool Everywhere(HostageState state) {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            // A client that has left the scene or the room is skipped before its hostage is
            // touched; otherwise a leaver would block the wait or have no hostage to read.
            if (m.SceneOf(i) == "Outpost" && m.Relay(i).InRoom() && m.Hostage(i)->State() != state) {
                return false;
            }
        }
        return true;
    }
    // The client's soldier next to the hostage, looking at it.
    void ToHostage(std::size_t client) {
        const engine::Vector3 at = m.HostagePosition(client);
        // Near enough to interact, with the look aimed one unit above the hostage's position and
        // not at its feet.
        m.Place(client, {at.x + 0.8f, at.y + kStand, at.z}, at + engine::Vector3{0, 1, 0});
    }
    // Returns once every client still in the match shows the hostage as carried, so callers can
    // read any copy straight away.
    void PickUp(std::size_t carrier) {
        ToHostage(carrier);
        m.HoldInteract(carrier, 1.3);
        ASSERT_TRUE(m.Play([&] { return Everywhere(HostageState::PickUp); }, 1));
    }
    // A shot of `shooter` on the hostage's chest box, as its gun hands it over.
    void Shoot(std::size_t shooter, float damage) {
        engine::World::Scope scope(m.World(shooter));
        // Takes the first part that is not a head and stops there, so one call is one hit. Going
        // through OnHit brings in the part's own handling, which a direct call on the hostage
        // would pass by.
        for (game::HostageBodyPart* part :
             m.Hostage(shooter)->m_Hostage->GetGameObject().GetComponentsInChildren<game::HostageBodyPart>()) {
            if (!part->IsHead) {
                part->OnHit(damage);
                return;
            }
        }
    }
    // Leaves out clients that are no longer in the room, so it also works after a player has left.
    bool RoundOver() {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (m.Relay(i).InRoom() && !m.Clock(i)->isFinish) {
                return false;
            }
        }
        return true;
    }
    std::string Result(std::size_t i) {
        return m.Text(i, "MatchUI/FinalNotice/Result/Text") + " " + m.Text(i, "MatchUI/FinalNotice/Result/Reason");
    }

    ModesMatch m;
    std::vector<std::size_t> recon, delta;
};

TEST_F(HostageRescue, ThePickUpCarriesItWithoutSprintAndAPutDownInTheExtractionAreaWinsTheRound) {
    const std::size_t carrier = recon.front();
    ToHostage(carrier);
    EXPECT_FALSE(m.LinesWith(carrier, "prompt PICK UP HOSTAGE").empty());
    // The same position and look that gave Recon the prompt, so the team is what makes the
    // difference.
    ToHostage(delta.front());
    EXPECT_TRUE(m.LinesWith(delta.front(), "prompt").empty()) << "no prompt for Delta at a standing hostage";

    PickUp(carrier);
    const std::int32_t actor = m.Relay(carrier).LocalActor();
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.Hostage(i)->CarrierActorNumber, actor) << i;
    }
    EXPECT_EQ(m.CountScores(carrier, "Hostage Grabbed 15"), 1u);
    EXPECT_FALSE(m.LinesWith(carrier, "Has The Hostage").empty());
    EXPECT_FALSE(m.LinesWith(carrier, "prompt DROP HOSTAGE").empty());
    // Kept for the second sprint check after the put-down, where the same controller must allow
    // sprinting again.
    game::vx_FirstPersonController* controller =
        m.Manager(carrier)->OurPlayer->GetComponent<game::vx_PlayerSync>()->Controller.Get();
    EXPECT_FALSE(controller->CanSprint()) << "the carrier cannot sprint";

    // Carried along; a put-down outside the extraction area keeps the round going.
    const engine::Vector3 away{-20, kStand, 10};
    m.Place(carrier, away);
    m.H().RunFor(0.5);
    // Measured on Alice's client, which is not the carrier's, so the following has to arrive over
    // the network.
    EXPECT_LT(engine::Vector3::Distance(m.HostagePosition(kAlice), away), 2.f) << "the hostage follows its carrier";
    m.HoldInteract(carrier, 1.3);
    ASSERT_TRUE(m.Play([&] { return Everywhere(HostageState::Dropped); }, 1));
    // A wrongly declared rescue would need a moment to show, so the clock is read a second later
    // and not at once.
    m.H().RunFor(1);
    EXPECT_FALSE(m.Clock(0)->isFinish);
    EXPECT_TRUE(controller->CanSprint());

    PickUp(carrier);
    m.Place(carrier, ModesMatch::Extraction());
    m.HoldInteract(carrier, 1.3);
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 2));
    m.H().RunFor(1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        // Both sides get the same reason; just the first half of the text depends on the team.
        EXPECT_EQ(Result(i), m.TeamOf(i) == Team::Recon ? "ROUND WIN HOSTAGE RESCUED" : "ROUND LOSS HOSTAGE RESCUED")
            << i;
    }
    EXPECT_EQ(game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), Team::Recon), 1);
}

TEST_F(HostageRescue, AnotherPlayerLeavingMakesTheCarrierPutItDown) {
    const std::size_t carrier = recon.back();
    PickUp(carrier);
    // Alice must stay, because her copy of the hostage is read at the end.
    const std::size_t leaver = delta.back() == kAlice ? delta.front() : delta.back();
    m.Leave(leaver);
    EXPECT_TRUE(m.Play([&] { return Everywhere(HostageState::Dropped); }, 2));
    EXPECT_EQ(m.Hostage(kAlice)->CarrierActorNumber, -1);
}

TEST_F(HostageRescue, ACarrierLeavingTheRoomLeavesItStandingWhereItWasWithoutARescueForAnotherToTake) {
    // The carrier must not be Alice, whose client is read after the leave; the mate is then the
    // other Recon player, whichever of the two that is.
    const std::size_t carrier = recon.front() == kAlice ? recon.back() : recon.front();
    const std::size_t mate = carrier == recon.front() ? recon.back() : recon.front();
    PickUp(carrier);
    // In the extraction area on purpose: a put-down here would win the round, so this is the place
    // where a leave could be mistaken for a rescue.
    m.Place(carrier, ModesMatch::Extraction());
    // Gives the hostage time to follow, as the later check expects to find it in the extraction
    // area.
    m.H().RunFor(0.5);
    m.Leave(carrier);
    ASSERT_TRUE(m.Play([&] { return Everywhere(HostageState::Dropped); }, 2));
    m.H().RunFor(1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        if (i == carrier) {
            continue;
        }
        EXPECT_EQ(m.Hostage(i)->CarrierActorNumber, -1) << i;
        EXPECT_LT(engine::Vector3::Distance(m.HostagePosition(i), ModesMatch::Extraction()), 2.f)
            << "it stays where its carrier stood, " << i;
        EXPECT_FALSE(m.Clock(i)->isFinish) << "a carrier's leave is no rescue, " << i;
    }
    // Shows that the leave did not leave the hostage tied to the old carrier.
    PickUp(mate);
    EXPECT_EQ(m.Hostage(kAlice)->CarrierActorNumber, m.Relay(mate).LocalActor());
}

TEST_F(HostageRescue, AShotFromAPlayerWhoIsNotTheMasterInjuresItAndItDiesTwentyOneSecondsLaterForTheOpponents) {
    const std::size_t shooter = recon.front() == kAlice ? recon.back() : recon.front();
    // The point of the test is a hit that travels from another client to the master, so it stops
    // here if the shooter is the master.
    ASSERT_FALSE(m.Relay(shooter).IsMasterClient());
    Shoot(shooter, 60);
    m.H().RunFor(0.5);
    EXPECT_EQ(m.Hostage(kAlice)->State(), HostageState::Dropped) << "60 is not enough";
    EXPECT_EQ(m.CountScores(shooter, "Friendly Fire -5"), 1u);
    // 60 + 60 = 120 passes the starting health of 100 and injures the hostage. Its health is then
    // set back to 100, and the bleeding starts from there.
    Shoot(shooter, 60);
    ASSERT_TRUE(m.Play([&] { return Everywhere(HostageState::Injured); }, 1));
    const double injured = m.H().Time();
    const std::string name = m.Relay(shooter).LocalPlayer()->nickname;
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.Hostage(i)->m_Hostage->m_Killer, name) << "the master names the injurer, " << i;
        EXPECT_FLOAT_EQ(m.Hostage(i)->m_Hostage->HostageHealth, 100) << i;
    }
    EXPECT_FALSE(m.LinesWith(shooter, "Has Injured The Hostage").empty());

    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 25));
    // The clock was started when the last client saw the injury, so the tolerance takes in the
    // delay of both messages and of the waits.
    EXPECT_NEAR(m.H().Time() - injured, 21, 0.6);
    m.H().RunFor(1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Result(i), m.TeamOf(i) == Team::Delta ? "ROUND WIN HOSTAGE KILLED" : "ROUND LOSS HOSTAGE KILLED")
            << i;
    }
    EXPECT_EQ(m.CountScores(shooter, "Hostage Killed -50"), 1u);
    // Two shots and seven ticks make nine penalties; seven ticks in 21 seconds is about one every
    // three seconds. The injurer pays for the bleeding as well.
    EXPECT_EQ(m.CountScores(shooter, "Friendly Fire -5"), 2u + 7u) << "each shot and each bleeding tick";
    EXPECT_FALSE(m.LinesWith(shooter, "Killed The Hostage").empty());
}

TEST_F(HostageRescue, AnInjuredHostageIsRevivedToFiftyAndStopsBleeding) {
    // One hit of 200 is twice the full health, yet it injures and does not kill: a standing
    // hostage passes through Injured first.
    Shoot(recon.front(), 200);
    ASSERT_TRUE(m.Play([&] { return Everywhere(HostageState::Injured); }, 1));
    const std::size_t medic = delta.front();
    ToHostage(medic);
    EXPECT_FALSE(m.LinesWith(medic, "prompt REVIVE HOSTAGE").empty()) << "Delta revives an injured hostage";
    m.HoldInteract(medic, 2.8);
    ASSERT_TRUE(m.Play([&] { return Everywhere(HostageState::Revived); }, 1));
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_FLOAT_EQ(m.Hostage(i)->m_Hostage->HostageHealth, 50) << i;
        // The injurer's name is cleared together with the injury, so it does not linger on any
        // client.
        EXPECT_EQ(m.Hostage(i)->m_Hostage->m_Killer, "") << i;
    }
    // Longer than the 21 seconds in which an untreated hostage bleeds to death, so a bleeding that
    // went on would have ended the round by now.
    m.H().RunFor(25);
    EXPECT_FALSE(m.Clock(0)->isFinish) << "no more bleeding";
    EXPECT_EQ(m.Hostage(kAlice)->State(), HostageState::Revived);
}

TEST_F(HostageRescue, TheCarrierDyingInTheExtractionAreaRescuesTheHostage) {
    const std::size_t carrier = recon.front();
    PickUp(carrier);
    m.Place(carrier, ModesMatch::Extraction());
    // No interaction is held here. The death itself makes the carrier let go, and the place where
    // it happens turns that into a rescue.
    ASSERT_TRUE(m.Kill(delta.front(), carrier));
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 2));
    m.H().RunFor(1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Result(i), m.TeamOf(i) == Team::Recon ? "ROUND WIN HOSTAGE RESCUED" : "ROUND LOSS HOSTAGE RESCUED")
            << i;
    }
}

TEST_F(HostageRescue, TheDefendersScoreTheHiddenObjectiveAndASightingShowsTheHostageToTheAttackers) {
    for (std::size_t i : delta) {
        // SetUp has already run to the action phase, so the preparation is over and its score is
        // on record.
        EXPECT_EQ(m.CountScores(i, "Hidden Objective 25"), 1u) << "nobody spotted it in the preparation, " << i;
        EXPECT_TRUE(m.Hostage(i)->m_Hostage->m_Icon->IsShown()) << i;
    }
    const std::size_t spotter = recon.front();
    EXPECT_FALSE(m.Hostage(spotter)->m_Hostage->m_Icon->IsShown()) << "Recon sees no marker before a sighting";
    const engine::Vector3 at = m.HostagePosition(spotter);
    // Ten units away and turned towards the hostage's upper body: the sighting comes from looking,
    // not from standing next to it.
    m.Place(spotter, {at.x, kStand, at.z + 10}, at + engine::Vector3{0, 1.2f, 0});
    // Waits on Alice's copy, so the sighting must have travelled from the spotter to another
    // client.
    ASSERT_TRUE(m.Play([&] { return m.Hostage(kAlice)->IsVisibleSent; }, 2));
    m.H().RunFor(0.5);
    EXPECT_EQ(m.CountScores(spotter, "Target Sighted 25"), 1u);
    // The spotter's mate is rewarded too, with 15 against the spotter's 25.
    EXPECT_EQ(m.CountScores(recon.back(), "Target Sighted 15"), 1u);
    EXPECT_TRUE(m.Hostage(spotter)->m_Hostage->m_Icon->IsShown());
}

}  // namespace
