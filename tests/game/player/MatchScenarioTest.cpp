// A match of three as the game plays it: Bob moves across the first map under the touch controls while the
// others watch him through his stream, Alice's hits knock him down, Cleo revives him, and Alice's shots at his
// body finish him, with the kill reaching the scores and the kill feed everywhere. A client that joins later
// sees only Bob's current life.
#include <gmock/gmock.h>

#include <string>

#include "PlayerMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_FeedManager.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_BodyPart.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "relay/client/RelayClient.h"

namespace {

using game::PlayerState;
using playertest::PlayerMatch;

constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;
const std::string kControls = "MatchUI/TouchControls/";

class MatchScenario : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(match.Start()) << match.Harness().Trace(); }

    relay::RelayClient& Relay(int client) { return harness::NetHarness::Net(match.World(client)).Relay(); }
    engine::Transform& BobBody() { return match.Player(kBob, kBob)->GetTransform(); }
    // The stance button held with a second finger, the first staying on the stick.
    void Stance(double hold) { match.PressFor(kBob, kControls + "StanceButton", hold, 1); }
    // How the other two clients show Bob: in the state he is in, close to where he is (a moving copy trails by
    // what he walks between two stream messages and its smoothing).
    void ExpectOthersSeeBob(PlayerState state) {
        for (int viewer : {kAlice, kCleo}) {
            SCOPED_TRACE(match.Name(viewer));
            game::vx_PlayerSync& copy = *match.Player(viewer, kBob);
            EXPECT_LT(engine::Vector3::Distance(copy.GetTransform().Position(), BobBody().Position()), 0.8f);
            EXPECT_EQ(copy.m_state, static_cast<int>(state));
        }
    }
    // Alice's shot along her view at Bob's chest: the ray finds one of his hit boxes, which takes the damage.
    void ShootBob(float damage) {
        match.In(kAlice, [&] {
            engine::Vector3 chest = match.Player(kAlice, kBob)->TPInstance->CenterPos->Position();
            engine::Vector3 eye = chest + engine::Vector3{0, 0, -6};
            engine::RaycastHit hit;
            bool struck = engine::Physics::Raycast(eye, engine::Vector3::forward, hit, 100,
                                                   engine::LayerMask::GetMask({"HitBox"}));
            EXPECT_TRUE(struck);
            if (!struck) {
                return 0;
            }
            EXPECT_EQ(hit.Tag(), "BodyPart");
            game::vx_BodyPart* part = hit.collider->GetComponent<game::vx_BodyPart>();
            EXPECT_NE(part, nullptr);
            if (part) {
                EXPECT_EQ(part->Player(), match.Player(kAlice, kBob));
                part->GetDamage(damage, "Alice", "AK47", eye);
            }
            return 0;
        });
        match.RunFor(0.1);
    }

    PlayerMatch match;
};

TEST_F(MatchScenario, BobMovesIsKnockedDownRevivedAndKilledWithTheKillReachingScoresAndFeed) {
    // Facing the open ground ahead, whichever way his spawn point faced him.
    match.Controller(kBob)->m_MouseLook.m_CharacterTargetRot = engine::Quaternion::identity;
    match.RunFor(0.1);
    engine::Vector3 start = BobBody().Position();
    match.HoldStick(kBob, {0, 0.8f});  // below the run threshold: a drawn weapon lets a full stick run
    match.RunFor(1.5);
    ExpectOthersSeeBob(PlayerState::Walking);
    Stance(0.05);
    match.RunFor(1.0);
    ExpectOthersSeeBob(PlayerState::Crouching);
    Stance(0.3);
    match.RunFor(1.0);
    ExpectOthersSeeBob(PlayerState::Proning);
    Stance(0.3);
    match.RunFor(0.5);
    match.PressFor(kBob, kControls + "JumpButton", 0, 1);
    match.RunFor(0.2);
    EXPECT_GT(BobBody().Position().y, start.y + 0.3f) << "in the air";
    ExpectOthersSeeBob(PlayerState::Jumping);
    match.RunFor(1.0);
    match.Release(kBob);
    match.RunFor(0.5);
    ExpectOthersSeeBob(PlayerState::Idle);
    EXPECT_GT(BobBody().Position().z - start.z, 6) << "walked, crouched, crawled and jumped ahead";

    // The first damage sequence knocks him down.
    for (int shot = 0; shot < 4; ++shot) {
        match.Hit(kAlice, kBob, 30);
        match.RunFor(0.2);
    }
    ASSERT_TRUE(match.Damage(kBob, kBob)->Knocked);
    ExpectOthersSeeBob(PlayerState::Knocked);

    // Cleo, his team-mate, revives him the way the action hub does.
    game::vx_PlayerDamageManager* atCleo = match.Damage(kCleo, kBob);
    match.In(kCleo, [&] {
        atCleo->OnReviveStart(true);
        return 0;
    });
    match.RunFor(game::vx_PlayerDamageManager::kReviveTime);
    match.In(kCleo, [&] {
        atCleo->OnReviveStart(false);
        atCleo->RevivePlayer(50);
        return 0;
    });
    match.RunFor(0.5);
    ASSERT_FALSE(match.Damage(kBob, kBob)->Knocked);
    ASSERT_FLOAT_EQ(match.Damage(kBob, kBob)->health, 50);

    // The second sequence, at his body's hit boxes, kills him: a revived player is not knocked down again.
    for (int shot = 0; shot < 3 && !match.Damage(kBob, kBob)->dead; ++shot) {
        ShootBob(20);
    }
    EXPECT_TRUE(match.Damage(kBob, kBob)->dead);
    match.RunFor(1.5);
    for (int viewer : {kAlice, kBob, kCleo}) {
        SCOPED_TRACE(match.Name(viewer));
        const relay::Player& alice = *Relay(viewer).FindPlayer(Relay(kAlice).LocalActor());
        const relay::Player& bob = *Relay(viewer).FindPlayer(Relay(kBob).LocalActor());
        EXPECT_EQ(game::PlayerProperties::GetKills(alice), 1);
        EXPECT_EQ(game::PlayerProperties::GetDeaths(bob), 1);
        EXPECT_EQ(game::PlayerProperties::GetRoomScore(*Relay(viewer).CurrentRoom(), game::Team::Recon), 1);
        game::vx_FeedManager* feed =
            match.In(viewer, [] { return game::MatchReferences::Instance()->m_FeedManager.Get(); });
        EXPECT_EQ(feed->newKillFeed.Killer, "Alice");
        EXPECT_EQ(feed->newKillFeed.Killed, "Bob");
        EXPECT_EQ(feed->newKillFeed.HowKill, "AK47");
    }
    EXPECT_THAT(match.Scores(kAlice).scores, ::testing::ElementsAre("Knocked Down 25 kill 0", "Killed 50 kill 1"));
}

TEST_F(MatchScenario, AClientThatJoinsLaterSeesOnlyTheCurrentLife) {
    match.Hit(kAlice, kBob, 30);
    match.RunFor(0.3);
    match.In(kBob, [&] {
        match.Damage(kBob, kBob)->Suicide();
        return 0;
    });
    match.RunFor(1.0);
    ASSERT_TRUE(match.Spawn(kBob, {4, 1.05f, -42}));
    match.Hit(kAlice, kBob, 15);
    match.RunFor(0.3);
    int dana = match.Join("Dana", game::Team::Recon);
    ASSERT_GE(dana, 0) << match.Harness().Trace();
    match.RunFor(1.0);
    game::vx_PlayerDamageManager* atDana = match.Damage(dana, kBob);
    ASSERT_NE(atDana, nullptr);
    EXPECT_FALSE(atDana->dead) << "the past life's death is not replayed";
    EXPECT_FLOAT_EQ(atDana->health, 85);
    EXPECT_FLOAT_EQ(match.Damage(kBob, kBob)->health, 85);
}

}  // namespace
