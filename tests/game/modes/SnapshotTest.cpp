// A player who joins a running round gets the round mode's snapshot from the master, once it is on a team: the
// round clock's state and reference, the defended location, the alive counts and the objective's state; one who
// came before the clock ran gets none. The conquest points come with the newcomer's entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModesMatch.h"
#include "engine/core/GameObject.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/modes/BombDefuseManager.h"
#include "game/modes/ConquestManager.h"
#include "game/modes/HostageRescueManager.h"
#include "game/modes/vx_BombDefuse.h"
#include "game/modes/vx_Hostage.h"
#include "game/modes/vx_SecureAreaManager.h"
#include "game/player/vx_PlayerSync.h"

namespace {

using game::GameModeMessageType;
using game::HostageState;
using game::Team;
using namespace modestest;

// Used alone as the height at the bomb site and in the secure area, and added to the target's own
// y at the hostage and the conquest point.
constexpr float kStand = 1.05f;

// Counts the messages of one type. Received holds plain integers, so the enum value is cast before
// the comparison.
std::size_t Count(const std::vector<std::int32_t>& types, GameModeMessageType type) {
    return static_cast<std::size_t>(std::count(types.begin(), types.end(), static_cast<std::int32_t>(type)));
}

// ObjectiveContested is given no world, so the scope makes that client's world the current one for
// the length of the call.
bool Contested(ModesMatch& m, std::size_t client) {
    engine::World::Scope scope(m.World(client));
    return m.Area(client)->ObjectiveContested();
}

// The newcomer's clock runs the master's round (its time follows from the reference, unless a planted bomb holds
// both clocks where they stood).
void ExpectTheRoundOf(ModesMatch& m, std::size_t newcomer, bool running = true) {
    EXPECT_EQ(m.Clock(newcomer)->CurrentState, 2);
    // The reference is compared for equality because it is handed over as a value, while
    // CurrentTime is worked out on each client and may differ by up to half a second.
    EXPECT_FLOAT_EQ(m.Clock(newcomer)->m_Reference, m.Clock(kAlice)->m_Reference);
    EXPECT_EQ(m.Clock(newcomer)->m_CurrentDefenderPoint, m.Clock(kAlice)->m_CurrentDefenderPoint);
    if (running) {
        EXPECT_NEAR(m.Clock(newcomer)->CurrentTime, m.Clock(kAlice)->CurrentTime, 0.5f);
    }
    // The four players who started the round are alive, two on each side; the newcomer adds to
    // neither count.
    EXPECT_EQ(m.Rules(newcomer)->GetAlivePlayerCount(Team::Delta), 2);
    EXPECT_EQ(m.Rules(newcomer)->GetAlivePlayerCount(Team::Recon), 2);
}

TEST(Snapshot, ANewcomerToABombDefuseRoundSeesThePlantedBombAndWhoJoinedBeforeTheClockGotNone) {
    ModesMatch m;
    ASSERT_TRUE(m.Start({.mode = game::GameMode::SND, .timeRoom = 120, .maxScore = 3})) << m.H().Trace();
    EXPECT_EQ(Count(m.Received(kBob), GameModeMessageType::BombDefuseData), 0u) << "Bob came before the clock ran";
    EXPECT_EQ(Count(m.Received(kCleo), GameModeMessageType::BombDefuseData), 1u);
    EXPECT_TRUE(m.Manager(kAlice)->m_ObjectiveRequestedData.empty()) << "nobody waits any more";
    ASSERT_TRUE(m.ToAction());
    // A carrier of -1 means that nobody holds the bomb, so the test waits until it has been given
    // to a player.
    ASSERT_TRUE(m.Play([&] { return m.Bomb(kAlice)->CarrierActorNumber != -1; }, 3));
    std::size_t carrier = 0;
    // Turns the carrier's actor number into a client index by comparing it with each client's own
    // actor; a client that does not match leaves the index as it was.
    for (std::size_t i = 0; i < m.Count(); ++i) {
        carrier = m.Relay(i).LocalActor() == m.Bomb(kAlice)->CarrierActorNumber ? i : carrier;
    }
    // Site 1 is used here, so the newcomer must show bomb 1 as the armed one and bomb 0 as
    // switched off.
    const engine::Vector3 site = m.SitePosition(carrier, 1);
    m.Place(carrier, {site.x + 1, kStand, site.z}, site);
    m.HoldInteract(carrier, 5.3);
    m.H().RunFor(3);
    // The master must have the bomb active before Eve joins; otherwise her state would not have
    // come from a snapshot.
    ASSERT_TRUE(m.Bomb(kAlice)->IsBombActive);

    const std::size_t eve = m.Newcomer("Eve");
    // Waits for the effect and not just for the message, so the fields read below have been set
    // from the snapshot.
    ASSERT_TRUE(m.Play([&] { return m.Bomb(eve)->IsBombActive; }, 3));
    EXPECT_EQ(Count(m.Received(eve), GameModeMessageType::BombDefuseData), 1u);
    EXPECT_EQ(m.Bomb(eve)->m_ActiveBombID, 1);
    EXPECT_NEAR(m.Bomb(eve)->BombTimer, m.Bomb(kAlice)->BombTimer, 1);
    EXPECT_TRUE(m.Bomb(eve)->AllBomb[1]->BombObject->ActiveSelf()) << "the armed site";
    EXPECT_TRUE(m.Bomb(eve)->AllBomb[0]->IsDesactive);
    // The planted bomb holds the clocks, so only state, reference, defended point and alive counts
    // are compared here, not the running time.
    ExpectTheRoundOf(m, eve, false);
}

TEST(Snapshot, ANewcomerToAHostageRoundSeesTheCarriedHostage) {
    ModesMatch m;
    ASSERT_TRUE(m.Start({.mode = game::GameMode::HR, .timeRoom = 120, .maxScore = 3})) << m.H().Trace();
    ASSERT_TRUE(m.ToAction());
    const std::size_t carrier = m.OnTeam(Team::Recon).back();
    const engine::Vector3 at = m.HostagePosition(carrier);
    m.Place(carrier, {at.x + 0.8f, at.y + kStand, at.z}, at);
    m.HoldInteract(carrier, 1.3);
    m.H().RunFor(1);
    // Checks the pick-up on the master first, since that is the state Eve is to be given.
    ASSERT_EQ(m.Hostage(kAlice)->State(), HostageState::PickUp);

    const std::size_t eve = m.Newcomer("Eve");
    ASSERT_TRUE(m.Play([&] { return m.Hostage(eve)->State() == HostageState::PickUp; }, 3));
    EXPECT_EQ(Count(m.Received(eve), GameModeMessageType::HRData), 1u);
    // The carrier variable is a client index, while the hostage stores an actor number, so the
    // relay of that client supplies the number to compare.
    EXPECT_EQ(m.Hostage(eve)->CarrierActorNumber, m.Relay(carrier).LocalActor());
    EXPECT_TRUE(m.Hostage(eve)->m_Carrier) << "the carrier's object, which the hostage follows";
    ExpectTheRoundOf(m, eve);
}

TEST(Snapshot, ANewcomerToASecureAreaRoundCountsWhoIsInsideAsTheMasterDoes) {
    ModesMatch m;
    ASSERT_TRUE(m.Start({.mode = game::GameMode::CP, .timeRoom = 120, .maxScore = 3})) << m.H().Trace();
    ASSERT_TRUE(m.ToAction());
    const std::size_t attacker = m.OnTeam(Team::Recon).front();
    const std::size_t defender = m.OnTeam(Team::Delta).back();
    // Keeps the other defender far from the area, so that the chosen one alone decides when it
    // becomes contested.
    m.Place(m.OnTeam(Team::Delta).front(), {-30, kStand, -60});
    const engine::Vector3 area = m.AreaPosition(attacker);
    m.Place(attacker, {area.x, kStand, area.z + 2});
    // Three seconds of capture give the master a progress well above 0; with 0 on both sides the
    // comparison would pass without a snapshot.
    m.H().RunFor(3);
    // The defender's entry also stops the progress. That is why the master's value and Eve's can
    // be compared within 0.1 although she joins later.
    m.Place(defender, {area.x + 2, kStand, area.z});
    m.H().RunFor(1);
    ASSERT_TRUE(Contested(m, kAlice));

    const std::size_t eve = m.Newcomer("Eve");
    // Receiving the message is the only thing waited for here; the half second after it lets the
    // state settle before it is compared.
    ASSERT_TRUE(m.Play([&] { return Count(m.Received(eve), GameModeMessageType::SecureAreaData) == 1; }, 3));
    m.H().RunFor(0.5);
    EXPECT_NEAR(m.Area(eve)->Points->CurrentProgress, m.Area(kAlice)->Points->CurrentProgress, 0.1f);
    EXPECT_EQ(m.Area(eve)->Points->PlayersInBase, m.Area(kAlice)->Points->PlayersInBase);
    EXPECT_TRUE(Contested(m, eve)) << "the newcomer's contest test agrees: it halts the clock alike";
    EXPECT_TRUE(m.Area(eve)->Points->EffectOn);
    ExpectTheRoundOf(m, eve);
}

TEST(Snapshot, ANewcomerToConquestGetsThePointsAtItsEntry) {
    ModesMatch m;
    ASSERT_TRUE(m.Start({.mode = game::GameMode::Conquest, .timeRoom = 300, .maxScore = 500})) << m.H().Trace();
    ASSERT_TRUE(m.ToAction());
    const std::size_t taker = m.OnTeam(Team::Delta).back();
    const engine::Vector3 point = m.PointPosition(taker, 2);
    m.Place(taker, {point.x, point.y + kStand, point.z});
    // Gives the one player on the point time to take it; the assertion after it makes sure that
    // there is an owned point to pass on.
    m.H().RunFor(8);
    ASSERT_EQ(m.Conquest(kAlice)->objetivePoints[2].TeamOwner, Team::Delta);

    const std::size_t eve = m.Newcomer("Eve");
    m.H().RunFor(1);
    // Exactly one message is expected, so sending the points a second time to the same newcomer
    // would fail as well.
    EXPECT_EQ(Count(m.Received(eve), GameModeMessageType::ConquestMatchData), 1u);
    const auto& points = m.Conquest(eve)->objetivePoints;
    EXPECT_EQ(points[2].TeamOwner, Team::Delta);
    EXPECT_EQ(points[2].pointStatus, game::CovertPointStatus::Taked);
    // The list holds actor numbers and must contain the taker alone, so the newcomer learns who
    // stands on the point as well as who owns it.
    EXPECT_EQ(points[2].team1ActorsIn, std::vector<std::int32_t>{m.Relay(taker).LocalActor()});
    // A point that nobody touched must stay without an owner; a snapshot that gave one owner to
    // all of them would fail here.
    EXPECT_EQ(points[0].TeamOwner, Team::None);
    // Bob came in before the match started, when the points were not in play yet.
    for (std::size_t i : {kCleo, kDan}) {
        EXPECT_EQ(Count(m.Received(i), GameModeMessageType::ConquestMatchData), 1u) << "one at its own entry, " << i;
    }
}

}  // namespace
