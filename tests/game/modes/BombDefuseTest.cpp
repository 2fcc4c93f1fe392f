// Bomb defuse through four players on the first map: a Recon carrier plants at a site, the bomb counts down with
// the round clock standing still, and goes off or is defused; holds end on release, leaving and death; the device
// is dropped, locked for its dropper, taken up and handed on when its carrier leaves; the sites are sighted.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModesMatch.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_Hud.h"
#include "game/modes/BombDefuseManager.h"
#include "game/modes/vx_BombDefuse.h"

namespace {

using game::Team;
using namespace modestest;

// The height at which players are placed. The ground lies at 0, where a dropped device comes to
// rest, so a device's y is replaced by this one before a player is put on it.
constexpr float kStand = 1.05f;

// Each test begins in the action phase with the device already in somebody's hands, because SetUp
// waits for that. The four clients hold their own copies of the state, so what must be true for
// all is asked of each client's manager or clock.
class BombDefuse : public ::testing::Test {
protected:
    void SetUp() override {
        // With a maximum of 3, a test that wins one round does not finish the match as well.
        ASSERT_TRUE(m.Start({.mode = game::GameMode::SND, .timeRoom = 120, .maxScore = 3})) << m.H().Trace();
        ASSERT_TRUE(m.ToAction()) << m.Errors();
        ASSERT_TRUE(m.Play([&] { return Carrier() < m.Count(); }, 3)) << "the master hands the device out";
    }

    // The client whose player carries the device, as client 0 sees it; Count() when nobody does.
    std::size_t Carrier() {
        // Nobody carrying is -1, which matches no client's actor number, so the loop runs out and
        // Count() is returned.
        const std::int32_t actor = m.Bomb(0)->CarrierActorNumber;
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (m.Relay(i).LocalActor() == actor) {
                return i;
            }
        }
        return m.Count();
    }
    // The first player of the team who is not the given client, or Count() when there is none.
    // Given the carrier and Recon, it finds the other attacker.
    std::size_t OtherOf(std::size_t client, Team team) {
        for (std::size_t i : m.OnTeam(team)) {
            if (i != client) {
                return i;
            }
        }
        return m.Count();
    }
    // One unit aside on x and z: still inside the site's zone, but beside its centre, so that the
    // player can be turned to face it.
    engine::Vector3 AtSite(std::int32_t site) {
        const engine::Vector3 p = m.SitePosition(0, site);
        return {p.x + 1, kStand, p.z + 1};
    }
    // The carrier planted at site 0 after a full hold; the time the plant reached every client.
    double Plant(std::size_t carrier) {
        m.Place(carrier, AtSite(0), m.SitePosition(carrier, 0));
        // The hold takes 5 s; the extra 0.3 s lets it complete before the key is let go.
        m.HoldInteract(carrier, 5.3);
        EXPECT_TRUE(m.Play([&] { return AllPlanted(); }, 1)) << "the plant reaches every client";
        return m.H().Time();
    }
    bool AllPlanted() {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (!m.Bomb(i)->IsBombActive) {
                return false;
            }
        }
        return true;
    }
    // The end of a round reaches the clients over the relay and not in one moment, so the round
    // counts as over when the last clock has finished.
    bool RoundOver() {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (!m.Clock(i)->isFinish) {
                return false;
            }
        }
        return true;
    }
    std::string Result(std::size_t i) {
        return m.Text(i, "MatchUI/FinalNotice/Result/Text") + " " + m.Text(i, "MatchUI/FinalNotice/Result/Reason");
    }
    // Each client's world has a clock of its own, and the scope chooses which one Time reads.
    // Times recorded inside a world have to be compared with this one, not with the time of the
    // whole match.
    double WorldTime(std::size_t i) {
        engine::World::Scope scope(m.World(i));
        return engine::Time::UnscaledTime();
    }
    std::int32_t RoomScore(Team team) { return game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), team); }

    ModesMatch m;
};

TEST_F(BombDefuse, ThePlantedBombGoesOffThirtySecondsLaterAndWinsTheRoundOnceForRecon) {
    const std::size_t carrier = Carrier();
    ASSERT_EQ(m.TeamOf(carrier), Team::Recon);
    m.Place(carrier, AtSite(0), m.SitePosition(carrier, 0));
    EXPECT_FALSE(m.LinesWith(carrier, "prompt PRESS TO PLANT DEFUSER").empty()) << "the carrier in the zone";
    const float clockBefore = m.Clock(0)->CurrentTime;
    m.HoldInteract(carrier, 5.3);
    ASSERT_TRUE(m.Play([&] { return AllPlanted(); }, 1));
    const double planted = m.H().Time();
    // The same moment on two clocks: planted measures the explosion, plantedHere the beeps, whose
    // times come from world 0.
    const double plantedHere = WorldTime(0);
    EXPECT_EQ(m.LinesWith(carrier, "hold 5 s").size(), 1u);
    EXPECT_FALSE(m.LinesWith(carrier, "hold ended at 5.").empty());
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_FALSE(m.LinesWith(i, "bomb planted 00:30").empty()) << i;
        // The bonus goes once to each Recon player, the one who did not plant included.
        EXPECT_EQ(m.CountScores(i, "PLANT BONUS 50"), m.TeamOf(i) == Team::Recon ? 1u : 0u) << i;
        EXPECT_EQ(m.Bomb(i)->m_ActiveBombID, 0);
    }

    // The clock stands still and the attackers cannot lose by elimination while the bomb runs.
    m.H().RunFor(3);
    // The clock ran on during the 5 s hold, so it is lower than before. From the plant on it is
    // held, and the reading after the kills must equal this one exactly.
    const float clockHeld = m.Clock(0)->CurrentTime;
    EXPECT_LT(clockHeld, clockBefore);
    // Both attackers die. Without a running bomb that would decide the round for Delta.
    for (std::size_t recon : m.OnTeam(Team::Recon)) {
        ASSERT_TRUE(m.Kill(m.OnTeam(Team::Delta).front(), recon));
    }
    m.H().RunFor(3);
    EXPECT_FALSE(m.Clock(0)->isFinish) << "no elimination while planted";
    EXPECT_FLOAT_EQ(m.Clock(0)->CurrentTime, clockHeld);

    // More than 6 of the bomb's 30 seconds have passed by now, so this wait is long enough.
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 30));
    const double wentOff = m.H().Time() - planted;
    // The margins allow for the way over the relay: planted was taken when the last client had the
    // plant, and the round's end also has to reach them all.
    EXPECT_GT(wentOff, 29.5);
    EXPECT_LT(wentOff, 31.5);
    m.H().RunFor(1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        // A bomb that went off is reported as DEFUSED THE BOMB, a defender's success as DEFUSER
        // DEFUSED, so the reason text tells the two endings apart.
        EXPECT_EQ(Result(i), m.TeamOf(i) == Team::Recon ? "ROUND WIN DEFUSED THE BOMB" : "ROUND LOSS DEFUSED THE BOMB")
            << i;
        EXPECT_FALSE(m.LinesWith(i, "bomb 00:10").empty()) << i;
        EXPECT_FALSE(m.LinesWith(i, "bomb 00:03").empty()) << i;
        EXPECT_TRUE(m.LinesWith(i, "bomb 00:17").empty()) << "only every 10 s and the last 5";
    }
    // One point, although four clients see the round end.
    EXPECT_EQ(RoomScore(Team::Recon), 1);
    EXPECT_EQ(RoomScore(Team::Delta), 0);

    // The beep: every 2 s while more than half the time is left, faster after.
    std::vector<double> beeps;
    // Turned into seconds since the plant, so 30 minus an entry is the time left at that beep.
    for (const auto& played : m.Bomb(0)->m_Sources->History()) {
        beeps.push_back(played.time - plantedHere);
    }
    ASSERT_GE(beeps.size(), 10u);
    // Beeps 5 and 6 both fall in the first half of the 30 seconds, where the pace is still even.
    EXPECT_NEAR(beeps[6] - beeps[5], 2.0, 0.1);
    // The slow beeps fall on even seconds, so the first one after 13.5 is that at 14, with 30 - 14
    // = 16 s left. It is the last before the half-way mark, and the next gap is already shorter.
    auto at16 = std::find_if(beeps.begin(), beeps.end(), [](double t) { return t > 13.5; });
    ASSERT_NE(at16, beeps.end());
    EXPECT_NEAR(*at16, 14.0, 0.2) << "the beep with 16 s left";
    ASSERT_NE(at16 + 1, beeps.end());
    EXPECT_LT(*(at16 + 1) - *at16, 1.9) << "the next comes sooner, with 14 s or so left";
    EXPECT_LT(beeps.back() - beeps[beeps.size() - 2], 0.5) << "toward the end a beep every few tenths";
}

TEST_F(BombDefuse, ADeltaPlayerDefusesThePlantedBombAndTheBonusCountsOnce) {
    const std::size_t carrier = Carrier();
    Plant(carrier);
    const std::size_t defuser = m.OnTeam(Team::Delta).front();
    // Read on the defuser's own client, since that is the world the player is placed in.
    const engine::Vector3 device = m.Bomb(defuser)->Defuser->GetTransform().Position();
    m.Place(defuser, {device.x, kStand, device.z}, device);
    EXPECT_FALSE(m.LinesWith(defuser, "prompt PRESS TO DEFUSE").empty());
    m.HoldInteract(defuser, 5.3);
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 2));
    m.H().RunFor(1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Result(i), m.TeamOf(i) == Team::Delta ? "ROUND WIN DEFUSER DEFUSED" : "ROUND LOSS DEFUSER DEFUSED")
            << i;
        // Both Delta players get the bonus, not just the one who held the key.
        EXPECT_EQ(m.CountScores(i, "DEFUSE BONUS 50"), m.TeamOf(i) == Team::Delta ? 1u : 0u) << i;
    }
    EXPECT_EQ(RoomScore(Team::Delta), 1);
    // Every score event reached "Score" once: the sum of the events is the property.
    for (std::size_t i = 0; i < m.Count(); ++i) {
        std::int32_t sum = 0;
        for (const std::string& line : m.Scores(i)) {
            // A score line ends in its points, as in "DEFUSE BONUS 50", so the text after the last
            // blank is the number to add. An event booked twice would lift the property above this
            // sum.
            sum += std::stoi(line.substr(line.find_last_of(' ') + 1));
        }
        EXPECT_EQ(game::PlayerProperties::GetPlayerScore(*m.PlayerIn(i, i)), sum) << i;
    }
}

TEST_F(BombDefuse, AHoldEndsOnReleaseOnLeavingTheZoneAndOnDeath) {
    const std::size_t carrier = Carrier();
    // A hold is made known to the other clients, so its end has to clear the flag on all of them
    // and not just on the one that was holding.
    auto busyAnywhere = [&] {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (m.Bomb(i)->AllBomb[0]->isBusy) {
                return true;
            }
        }
        return false;
    };
    m.Place(carrier, AtSite(0), m.SitePosition(carrier, 0));
    m.Interact(carrier, true);
    // 2 of the 5 seconds, so each of the three holds is cut short well before it could plant.
    m.H().RunFor(2);
    EXPECT_TRUE(m.Bomb(carrier)->IsInteracting);
    m.Interact(carrier, false);
    // Longer than a whole hold: a timer that ran on after the release would have planted by now.
    m.H().RunFor(6);
    EXPECT_FALSE(m.Bomb(0)->IsBombActive) << "released after 2 s";
    EXPECT_FALSE(busyAnywhere());

    m.Interact(carrier, true);
    m.H().RunFor(2);
    // Moved 8 units out of the site while the key is still down; the release comes after the move.
    m.Place(carrier, {AtSite(0).x + 8, kStand, AtSite(0).z});
    m.Interact(carrier, false);
    m.H().RunFor(5);
    EXPECT_FALSE(m.Bomb(0)->IsBombActive) << "walked out after 2 s";
    EXPECT_FALSE(busyAnywhere());
    EXPECT_FALSE(m.Bomb(carrier)->IsInteracting);

    m.Place(carrier, AtSite(0), m.SitePosition(carrier, 0));
    m.Interact(carrier, true);
    m.H().RunFor(2);
    ASSERT_TRUE(m.Kill(m.OnTeam(Team::Delta).front(), carrier));
    m.H().RunFor(5);
    EXPECT_FALSE(m.Bomb(0)->IsBombActive) << "killed after 2 s";
    EXPECT_FALSE(busyAnywhere());
    for (std::size_t i = 0; i < m.Count(); ++i) {
        // An actor number of -1 means that nobody carries the device, and an active Defuser object
        // that it lies in the world.
        EXPECT_EQ(m.Bomb(i)->CarrierActorNumber, -1) << "the death dropped the device, " << i;
        EXPECT_TRUE(m.Bomb(i)->Defuser->ActiveSelf()) << i;
    }
    const engine::Vector3 lies = m.Bomb(0)->Defuser->GetTransform().Position();
    EXPECT_NEAR(lies.x, AtSite(0).x, 0.5) << "where the carrier fell";
    EXPECT_NEAR(lies.y, 0, 0.05) << "on the ground";
}

TEST_F(BombDefuse, TheDropperCannotTakeTheDeviceUpForASecondATeamMateCanAtOnce) {
    const std::size_t carrier = Carrier();
    const std::size_t mate = OtherOf(carrier, Team::Recon);
    const engine::Vector3 spot{-20, kStand, 0};
    m.Place(carrier, spot);
    // The carrier drops the device and stays where it is, so nothing but the lock keeps it from
    // taking the device up again.
    m.Gadget(carrier, 8);
    m.H().RunFor(0.6);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.Bomb(i)->CarrierActorNumber, -1) << i;
        EXPECT_TRUE(m.Bomb(i)->Defuser->ActiveSelf()) << i;
        EXPECT_EQ(m.Bomb(i)->Defuser_Icon->IsShown(), m.TeamOf(i) == Team::Recon) << "the marker for Recon, " << i;
    }
    // 0.6 + 0.2 = 0.8 s since the drop, still inside the lock of one second. The next wait brings
    // it to 1.8 s, well past it.
    m.H().RunFor(0.2);
    EXPECT_EQ(Carrier(), m.Count()) << "still lying under its dropper after 0.8 s";
    m.H().RunFor(1);
    EXPECT_EQ(Carrier(), carrier) << "the dropper standing on it takes it up again after the lock";

    m.Gadget(carrier, 8);
    // This 0.3 s and the wait of up to 0.5 s below stay under one second together. The dropper,
    // still on the spot, is locked all that time, so the team-mate must be the one who gets it.
    m.H().RunFor(0.3);
    ASSERT_EQ(Carrier(), m.Count());
    m.Place(mate, spot);
    EXPECT_TRUE(m.Play([&] { return Carrier() == mate; }, 0.5)) << "a team-mate takes it up at once";
}

TEST_F(BombDefuse, WhenTheCarrierLeavesTheRoomTheMasterHandsTheDeviceToAnotherAttacker) {
    std::size_t carrier = Carrier();
    if (carrier == kAlice) {
        // The master keeps the room: the other attacker takes the device first.
        m.Gadget(carrier, 8);
        m.H().RunFor(0.5);
        const engine::Vector3 device = m.Bomb(0)->Defuser->GetTransform().Position();
        m.Place(OtherOf(carrier, Team::Recon), {device.x, kStand, device.z});
        // Count() differs from kAlice too, so a device still lying on the ground has to be ruled
        // out separately.
        ASSERT_TRUE(m.Play([&] { return Carrier() != m.Count() && Carrier() != kAlice; }, 1));
        carrier = Carrier();
    }
    const std::size_t other = OtherOf(carrier, Team::Recon);
    // Taken before the carrier leaves, and as an actor number because that is what the managers
    // store.
    const std::int32_t otherActor = m.Relay(other).LocalActor();
    m.Leave(carrier);
    EXPECT_TRUE(m.Play(
        [&] {
            for (std::size_t i = 0; i < m.Count(); ++i) {
                // The client that left is skipped, as it is no longer in the room to hear of the
                // new carrier.
                if (i != carrier && m.Bomb(i)->CarrierActorNumber != otherActor) {
                    return false;
                }
            }
            return true;
        },
        3));
}

TEST_F(BombDefuse, AReconPlayersSightingScoresForItsTeamAndShowsTheSiteEverywhere) {
    const std::size_t spotter = m.OnTeam(Team::Recon).front();
    const std::size_t mate = OtherOf(spotter, Team::Recon);
    const engine::Vector3 site = m.SitePosition(spotter, 1);
    // Twelve units from site 1 and facing it: a sighting needs the view and not a place inside the
    // zone.
    m.Place(spotter, {site.x, kStand, site.z + 12}, site);
    ASSERT_TRUE(m.Play(
        [&] {
            for (std::size_t i = 0; i < m.Count(); ++i) {
                if (!m.Bomb(i)->AllBomb[1]->IsVisibleSent) {
                    return false;
                }
            }
            return true;
        },
        2));
    m.H().RunFor(0.5);
    // Site 0 may come into the same view: one sighting for each site seen.
    const auto seen = static_cast<std::size_t>(m.Bomb(spotter)->AllBomb[0]->IsVisibleSent) + 1;
    // One sighting pays 25 to the spotter and 15 to the team-mate, so both counts grow together.
    EXPECT_EQ(m.CountScores(spotter, "Target Sighted 25"), seen);
    EXPECT_EQ(m.CountScores(mate, "Target Sighted 15"), seen);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_TRUE(m.Bomb(i)->AllBomb[1]->m_HUD->IsShown()) << i;
        EXPECT_EQ(m.CountScores(i, "Target Sighted 25") + m.CountScores(i, "Target Sighted 15"),
                  m.TeamOf(i) == Team::Recon ? seen : 0u)
            << "nothing for the defenders, " << i;
    }
    // Whether or not site 0 was in view before, the total must now be 2: a site already sighted
    // adds nothing, and one not yet sighted adds one.
    m.Face(spotter, m.SitePosition(spotter, 0));
    m.H().RunFor(2);
    EXPECT_EQ(m.CountScores(spotter, "Target Sighted 25"), 2u) << "once per site and round";
}

}  // namespace
