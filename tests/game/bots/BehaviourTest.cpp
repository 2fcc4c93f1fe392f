// What a bot does on Outpost, placed where a case needs it: the target it picks, when it sprints, when it aims,
// what its sight tests answer, its bursts and reloads, its vaults, the targets it drops, its mini-map icon, the
// difficulty table, and its copies' shots on another client.
#include <gtest/gtest.h>

#include <cmath>

#include "BotMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/bots/vx_AIAnimation.h"
#include "game/bots/vx_AIHitBox.h"
#include "game/bots/vx_AIMananger.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_MiniMapItem.h"
#include "game/player/PlayerManager.h"

namespace {

using bottest::BotMatch;
using game::Team;
using game::vx_AIShooterAgent;

// An open stretch of Outpost, in front of Delta's base: nothing between x -30 and 30 at this depth.
const engine::Vector3 kOpen{-15, 0, -45};
// Cases place targets at metres along this direction. From kOpen's x of -15 the farthest offset
// used, 40 m, ends at x 25, still inside the open stretch.
const engine::Vector3 kEast{1, 0, 0};

// Bots made by hand on Alice's room with no bots of its own: each case places the bots it needs.
class BotArena : public ::testing::Test {
protected:
    void SetUp() override {
        game::MatchRoomSettings room = BotMatch::Room();
        room.withBots = false;
        ASSERT_TRUE(m.Players({"Alice"}, room)) << m.H().Trace();
    }
    engine::World& W() { return m.World(0); }
    vx_AIShooterAgent* Make(Team team, engine::Vector3 at, engine::Vector3 facing = kEast) {
        engine::World::Scope scope(W());
        vx_AIShooterAgent* bot = m.Bots(0)->SpawnBot("", team);
        if (bot) {
            Place(*bot, at, facing);
        }
        return bot;
    }
    // Agent and transform move together, so the agent does not pull the bot back to where it
    // stood. The sync then brings the colliders along, so a ray cast in the same frame meets the
    // bot at its new place.
    static void Place(vx_AIShooterAgent& bot, engine::Vector3 at, engine::Vector3 facing = kEast) {
        bot.nma->Warp(at);
        bot.GetTransform().SetPositionAndRotation(at, engine::Quaternion::LookRotation(facing));
        engine::Physics::SyncTransforms();
    }
    // Past the sight tests' kept answers.
    void Fresh(vx_AIShooterAgent& bot) { bot.LastCanSeeTime = bot.LastCouldSeeTime = bot.lastScanForEnemies = 0; }
    game::PlayerManager* Actor(vx_AIShooterAgent* bot) { return bot->m_PlayerManager.Get(); }

    BotMatch m;
};

// The team-mate at 5 m is nearer than both enemies, at 30 m and 40 m, so distance alone would pick
// it. The farther enemy is made first, so creation order alone would put the two the wrong way
// round.
TEST_F(BotArena, AScanTargetsTheNearestActorOfAnotherTeam) {
    vx_AIShooterAgent* bot = Make(Team::Delta, kOpen);
    vx_AIShooterAgent* far = Make(Team::Recon, kOpen + kEast * 40);
    vx_AIShooterAgent* near = Make(Team::Recon, kOpen + kEast * 30);
    vx_AIShooterAgent* mate = Make(Team::Delta, kOpen + kEast * 5);
    ASSERT_TRUE(bot && far && near && mate);
    engine::World::Scope scope(W());
    Fresh(*bot);
    bot->enemyToAttack = nullptr;
    bot->ScanForEnemies();
    EXPECT_EQ(bot->enemyToAttack.Get(), Actor(near));
    ASSERT_EQ(bot->knownEnemies.size(), 2u) << "its team-mate is no enemy";
    EXPECT_EQ(bot->knownEnemies[1].Get(), Actor(far));
    // Scans wait 0.15 s between each other.
    Place(*far, kOpen + kEast * 10);
    // far now stands at 10 m and near at 30 m, but no time has passed since the first scan, so
    // this one leaves the list as it was and near stays in front.
    bot->ScanForEnemies();
    EXPECT_EQ(bot->knownEnemies.front().Get(), Actor(near));
}

// A sprint needs both a long path and no target close by; having no target counts as none close
// by. The cases place the limits only roughly: between 5 m and 25 m for the path, between 15 m and
// 30 m for the target.
TEST_F(BotArena, ABotSprintsOnALongPathUnlessItsTargetIsNear) {
    vx_AIShooterAgent* bot = Make(Team::Delta, kOpen);
    vx_AIShooterAgent* enemy = Make(Team::Recon, kOpen + kEast * 30);
    ASSERT_TRUE(bot && enemy);
    engine::World::Scope scope(W());
    struct Case {
        const char* name;
        float goal;    // metres east of the bot
        float target;  // metres east of the bot; 0 for none
        bool sprint;
    };
    for (const Case c :
         {Case{"long path, target at 30 m", 25, 30, true}, Case{"long path, target at 15 m", 25, 15, false},
          Case{"short path, target at 30 m", 5, 30, false}, Case{"long path, no target", 25, 0, true}}) {
        Place(*bot, kOpen);
        Place(*enemy, kOpen + kEast * (c.target > 0 ? c.target : 30));
        bot->enemyToAttack = c.target > 0 ? Actor(enemy) : nullptr;
        ASSERT_TRUE(bot->nma->SetDestination(kOpen + kEast * c.goal)) << c.name;
        bot->UpdateSpeed();
        EXPECT_FLOAT_EQ(bot->nma->Speed(), c.sprint ? 10.f : 7.f) << c.name;
        EXPECT_FLOAT_EQ(bot->nma->AngularSpeed(), c.sprint ? 720.f : 360.f) << c.name;
    }
}

TEST_F(BotArena, ABotAimsOnlyAtASeenTargetCloserThan20Metres) {
    vx_AIShooterAgent* bot = Make(Team::Delta, kOpen);
    vx_AIShooterAgent* enemy = Make(Team::Recon, kOpen);
    ASSERT_TRUE(bot && enemy);
    struct Case {
        const char* name;
        engine::Vector3 bot, enemy;
        // Two separate answers, because sight does not imply aim: at 25 m the target is seen but
        // too far to aim at. Behind the wall 10 m would be near enough, yet neither holds.
        bool aims, seen;
    };
    // Delta's front wall west of its gate stands between z -52.25 and -51.75 for x -12 to -3.
    for (const Case c : {Case{"15 m in the open", kOpen, kOpen + engine::Vector3{15, 0, 0}, true, true},
                         Case{"25 m in the open", kOpen, kOpen + engine::Vector3{25, 0, 0}, false, true},
                         Case{"10 m behind a wall", {-7.5f, 0, -47}, {-7.5f, 0, -57}, false, false}}) {
        engine::World::Scope scope(W());
        // The bot starts out looking along z while the open targets lie along x, so aiming at one
        // takes a quarter turn that the angle check can measure.
        Place(*bot, c.bot, {0, 0, 1});
        Place(*enemy, c.enemy);
        Fresh(*bot);
        bot->HeadRotation = 0;
        bot->enemyToAttack = Actor(enemy);
        const engine::Quaternion before = bot->GetTransform().Rotation();
        bot->UpdateAim();
        EXPECT_EQ(!bot->nma->UpdateRotation(), c.aims) << c.name << ": the agent stops turning the bot";
        EXPECT_EQ(engine::Quaternion::Angle(before, bot->GetTransform().Rotation()) > 0.1f, c.aims)
            << c.name << ": it turns toward the target";
        // In the 25 m case the bot has not turned, so its target stands at a right angle to its
        // view and still counts as seen.
        EXPECT_EQ(bot->CouldSeePlayer(Actor(enemy)), c.seen) << c.name;
    }
}

TEST_F(BotArena, TheFireTestSeesNothingBehindTheHeadAndKeepsItsEarlierAnswerForHalfASecond) {
    vx_AIShooterAgent* bot = Make(Team::Delta, kOpen);
    vx_AIShooterAgent* enemy = Make(Team::Recon, kOpen + kEast * 10);
    ASSERT_TRUE(bot && enemy);
    engine::World::Scope scope(W());
    Fresh(*bot);
    EXPECT_TRUE(bot->CanSeePlayer(Actor(enemy))) << "in front, in the open";
    bot->LastCanSeeTime = 0;  // half a second later
    Place(*bot, kOpen, {-1, 0, 0});
    Place(*enemy, kOpen + kEast * 10);
    EXPECT_FALSE(bot->CanSeePlayer(Actor(enemy))) << "behind the head: no ray";
    EXPECT_TRUE(bot->LastCanSeeBool) << "the earlier answer is kept";
    // The call that answered false left LastCanSeeBool alone but renewed the time of the last
    // test. This call falls inside the new half second, so it returns the stored true although the
    // enemy is still behind.
    EXPECT_TRUE(bot->CanSeePlayer(Actor(enemy))) << "and given back for the next half second";

    // A ray that hits nothing at all sees the target: one without hit boxes, above the bot, under the open sky.
    Place(*bot, kOpen, kEast);
    // With the boxes off, no hit box of the enemy can stop the ray, so a true answer comes from a
    // miss and not from a hit on the target.
    for (const engine::Ref<game::vx_AIHitBox>& box : enemy->AIAnim->HitBoxes) {
        box->m_Collider->SetEnabled(false);
    }
    enemy->GetTransform().SetPosition(kOpen + kEast * 10 + engine::Vector3{0, 5, 0});
    Fresh(*bot);
    EXPECT_TRUE(bot->CouldSeePlayer(Actor(enemy)));
}

// Fire does not itself wait for the interval: eleven calls at one moment count as eleven shots and
// take eleven rounds. It only sets lastShot to a time ahead of now.
TEST_F(BotArena, BurstsOfElevenShotsThenThePauseOfTheFireIntervalAnd2MoreSeconds) {
    vx_AIShooterAgent* bot = Make(Team::Delta, kOpen);
    ASSERT_TRUE(bot);
    engine::World::Scope scope(W());
    const float now = engine::Time::CurrentTime();
    const float interval = bot->Weapon.Info.FireRate;
    const std::int32_t clip = bot->Weapon.Bullets;
    bot->IsAimed = false;
    for (int shot = 1; shot <= 11; ++shot) {
        bot->Fire();
        // The eleventh shot is left out because it resets the count and the upper state at once,
        // so ShotCount never reads 11.
        if (shot < 11) {
            EXPECT_EQ(bot->ShotCount, shot);
            EXPECT_EQ(bot->UpperState, 1) << "from the hip";
            EXPECT_FLOAT_EQ(bot->lastShot, now + interval);
        }
    }
    EXPECT_EQ(bot->ShotCount, 0);
    EXPECT_EQ(bot->UpperState, 0);
    // For example, an interval of 0.1 s would put lastShot 2.1 s ahead after the eleventh shot,
    // against 0.1 s after each of the ten before it.
    EXPECT_FLOAT_EQ(bot->lastShot, now + interval + 2);
    EXPECT_EQ(bot->Weapon.Bullets, clip - 11);
    bot->IsAimed = true;
    bot->Fire();
    EXPECT_EQ(bot->UpperState, 5) << "aimed";
}

TEST_F(BotArena, ABotReloadsWithNoTargetNearAt9RoundsNot10) {
    vx_AIShooterAgent* bot = Make(Team::Delta, kOpen);
    ASSERT_TRUE(bot);
    {
        engine::World::Scope scope(W());
        bot->enemyToAttack = nullptr;
        bot->Weapon.Bullets = 10;
        bot->ShootDecision();
        EXPECT_FALSE(bot->isReloading);
        bot->Weapon.Bullets = 9;
        bot->ShootDecision();
        EXPECT_TRUE(bot->isReloading);
        EXPECT_EQ(bot->UpperState, 2);
    }
    // The extra 0.1 s lets the reload's end fall inside the run. The clip is then filled up to
    // BulletsPerClip; the 9 rounds left do not come on top.
    m.H().RunFor(bot->Weapon.Info.ReloadTime + 0.1f);
    EXPECT_FALSE(bot->isReloading);
    EXPECT_EQ(bot->Weapon.Bullets, bot->Weapon.Info.BulletsPerClip);
}

TEST_F(BotArena, TheDifficultySetsTurnAndPitchAndACopyKeepsItsOwn) {
    struct Case {
        std::int32_t difficulty;
        float delay, look;
    };
    // Levels outside 0 to 2, here -1 and 5, give 1 for both values and not those of the nearest
    // level.
    for (const Case c : {Case{0, 3, 3}, Case{1, 1.5f, 5}, Case{2, 0.5f, 7}, Case{-1, 1, 1}, Case{5, 1, 1}}) {
        EXPECT_FLOAT_EQ(vx_AIShooterAgent::GetLastShotDelay(c.difficulty), c.delay) << c.difficulty;
        EXPECT_FLOAT_EQ(vx_AIShooterAgent::GetBotLookSpeed(c.difficulty), c.look) << c.difficulty;
    }
    BotMatch two;
    game::MatchRoomSettings room = BotMatch::Room();
    room.botDifficulty = 2;
    ASSERT_TRUE(two.Players({"Alice", "Bob"}, room)) << two.H().Trace();
    const std::string name = two.Bots(0)->BotsStatistics.front().Name;
    ASSERT_TRUE(two.Agent(0, name) && two.Agent(1, name));
    EXPECT_FLOAT_EQ(two.Agent(0, name)->lookingSpeed, 7);
    EXPECT_FLOAT_EQ(two.Agent(0, name)->ShotTimeDelay, 0.5f);
    // The copy turns at 10, a value none of the levels above gives, so the room's difficulty does
    // not set it.
    EXPECT_FLOAT_EQ(two.Agent(1, name)->lookingSpeed, 10) << "a copy";
    EXPECT_FLOAT_EQ(two.Agent(1, name)->ShotTimeDelay, 1);
}

TEST_F(BotArena, ACopyShowsAShotEveryFireIntervalAndPausesASecondAfterEachEleventh) {
    ASSERT_TRUE(m.Join(m.AddPlayer("Bob")));
    vx_AIShooterAgent* bot = Make(Team::Delta, kOpen);
    ASSERT_TRUE(bot);
    m.H().RunFor(0.5);
    vx_AIShooterAgent* copy = m.Agent(1, bot->AIName());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->WeaponID, bot->WeaponID) << "it knows its weapon";
    const float interval = copy->Weapon.Info.FireRate;
    // The copy shows what its stream says; here it says "firing from the hip" for 3 s.
    std::vector<float> shots;
    for (int frame = 0; frame < 180; ++frame) {
        engine::World::Scope scope(m.World(1));
        const std::int32_t streamed = copy->UpperState;
        const std::int32_t before = copy->ShotCount;
        copy->UpperState = 1;
        copy->UpdateUpperState();
        // The stream's value goes back before the step, so the world's own update runs with what
        // the copy was really sent; the forced state lasts for one call a frame.
        copy->UpperState = streamed;
        if (copy->ShotCount != before) {
            shots.push_back(engine::Time::CurrentTime());
        }
        m.H().Step(1);
    }
    // Eleven shots fill a burst, so shots[11] opens the second. Asserting the size first keeps the
    // indexes below inside the vector.
    ASSERT_GE(shots.size(), 13u);
    for (std::size_t i = 1; i < 11; ++i) {
        EXPECT_NEAR(shots[i] - shots[i - 1], interval, 1.0 / 60 + 1e-4) << "shot " << i;
    }
    EXPECT_NEAR(shots[11] - shots[10], 1, 1.0 / 60 + 1e-4) << "the pause after the eleventh";
}

TEST_F(BotArena, AVaultTakesItsApproachAtEightMetresASecondTheAnimationAndALandingAtTwo) {
    // The vault wall south-west of the middle: its link runs from z -19.2 to -16.8 at x -12.
    vx_AIShooterAgent* bot = Make(Team::Delta, {-12, 0, -19.4f}, {0, 0, 1});
    ASSERT_TRUE(bot);
    {
        engine::World::Scope scope(W());
        // Wandering would set other destinations and could lead the bot away from the link.
        bot->StopCoroutine("NavigateAround");
        // The bot starts 0.2 m before the link's near end and the goal lies 0.2 m past its far
        // end, so the way there leads over the wall.
        ASSERT_TRUE(bot->nma->SetDestination({-12, 0, -16.6f}));
    }
    auto now = [&] {
        engine::World::Scope scope(W());
        return engine::Time::CurrentTime();
    };
    int frames = 0;
    while (!bot->nma->IsOnOffMeshLink() && frames++ < 120) {
        m.H().Step(1);
    }
    ASSERT_TRUE(bot->nma->IsOnOffMeshLink());
    ASSERT_FALSE(bot->wasOffMeshTraverseStarted);
    // Not while it reloads: the vault waits for the reload's end.
    bot->isReloading = true;
    m.H().Step(10);
    EXPECT_FALSE(bot->wasOffMeshTraverseStarted);
    bot->isReloading = false;
    // The bot stands 4 m short of the link's start when the vault begins.
    const engine::Vector3 linkStart = bot->nma->CurrentOffMeshLinkData().startPos;
    // Only the transform moves back, so the agent stays on the link while the bot gets an approach
    // of known length: 4 m at 8 m/s takes 0.5 s.
    bot->GetTransform().SetPosition(linkStart - engine::Vector3{0, 0, 4});
    m.H().Step(1);
    ASSERT_TRUE(bot->wasOffMeshTraverseStarted);
    const float start = now();
    // applyRootMotion going on marks the end of the approach, and going off marks the end of the
    // animation. The time caps in these loops keep a vault that hangs from running the case
    // forever.
    while (!bot->applyRootMotion && now() < start + 2) {
        m.H().Step(1);
    }
    const float animation = now();
    EXPECT_NEAR(animation - start, 0.5, 2.0 / 60) << "4 m at 8 m/s";
    EXPECT_LT(engine::Vector3::Distance(bot->GetTransform().Position(), linkStart), 0.2f);
    while (bot->applyRootMotion && now() < animation + 4) {
        m.H().Step(1);
    }
    const float landing = now();
    EXPECT_NEAR(landing - animation, 2.133, 2.0 / 60) << "the vault's animation";
    // Root motion decides where the animation leaves the bot, so the rest of the way is measured
    // and not assumed. At 2 m/s each metre takes 0.5 s: 0.6 m left would take 0.3 s.
    const float distance =
        engine::Vector3::Distance(bot->GetTransform().Position(), bot->nma->CurrentOffMeshLinkData().endPos);
    while (bot->wasOffMeshTraverseStarted && now() < landing + 4) {
        m.H().Step(1);
    }
    EXPECT_NEAR(now() - landing, distance * 0.5f, 2.0 / 60) << "the landing at 2 m/s";
    EXPECT_FALSE(bot->nma->IsOnOffMeshLink()) << "the link is done";
    // The agent moves the bot again; were this left off, the agent would walk on without it.
    EXPECT_TRUE(bot->nma->UpdatePosition());
}

TEST_F(BotArena, ATargetIsDroppedWhenItGoesBackToItsPoolJoinsTheBotsTeamOrIsTheDeadLocalPlayer) {
    vx_AIShooterAgent* bot = Make(Team::Delta, kOpen);
    vx_AIShooterAgent* enemy = Make(Team::Recon, kOpen + kEast * 30);
    ASSERT_TRUE(bot && enemy);
    engine::World::Scope scope(W());
    bot->enemyToAttack = Actor(enemy);
    bot->CheckTargets();
    EXPECT_EQ(bot->enemyToAttack.Get(), Actor(enemy)) << "an enemy stays the target";
    enemy->AITeam = Team::Delta;
    bot->CheckTargets();
    EXPECT_EQ(bot->enemyToAttack.Get(), nullptr) << "a team-mate now";
    enemy->AITeam = Team::Recon;
    bot->enemyToAttack = Actor(enemy);
    // Only the object's name changes here, and the team is hostile again, so the drop shows that
    // CheckTargets takes this name as the sign of a pooled bot.
    enemy->GetGameObject().SetName("AISoldier");
    bot->CheckTargets();
    EXPECT_EQ(bot->enemyToAttack.Get(), nullptr) << "a bot object back in its pool";
    enemy->SetAIName(m.Bots(0)->BotsStatistics[1].Name);

    // A target whose object goes back to its pool is dropped at the next frame, and no scan takes it again.
    bot->enemyToAttack = Actor(enemy);
    enemy->Remove();
    m.H().Step(2);
    EXPECT_EQ(bot->enemyToAttack.Get(), nullptr);
    EXPECT_TRUE(bot->knownEnemies.empty());
}

TEST_F(BotArena, AnEnemysMiniMapIconShowsOnlyWhileItFiresATeamMatesAlways) {
    vx_AIShooterAgent* mate = Make(Team::Delta, kOpen);
    vx_AIShooterAgent* enemy = Make(Team::Recon, kOpen + kEast * 30);
    ASSERT_TRUE(mate && enemy);
    engine::World::Scope scope(W());
    struct Case {
        vx_AIShooterAgent* bot;
        std::int32_t state;
        bool shown;
    };
    // The enemy's cases alternate between shown and hidden, so a stuck icon fails. State 0 hides
    // the enemy's icon but not the team-mate's.
    for (const Case c : {Case{enemy, 1, true}, Case{enemy, 0, false}, Case{enemy, 5, true}, Case{enemy, 3, false},
                         Case{mate, 0, true}, Case{mate, 2, true}}) {
        c.bot->UpperState = c.state;
        c.bot->UpdateMiniMapIcon();
        EXPECT_EQ(c.bot->MiniMapItem->IsVisible, c.shown) << (c.bot == mate ? "team-mate" : "enemy") << " " << c.state;
    }
    EXPECT_EQ(mate->MiniMapItem->Icon, "MiniMap_Friend");
    EXPECT_EQ(enemy->MiniMapItem->Icon, "MiniMap_Enemy");
}

TEST_F(BotArena, AgentsStopWhileARoundIsFinishedAndMoveAgainWhenTheNextStarts) {
    vx_AIShooterAgent* bot = Make(Team::Delta, kOpen);
    ASSERT_TRUE(bot);
    game::vx_RoundTime* clock = m.Clock(0);
    // Only the clock's flag is switched, with no round end played; the bots have to pick it up in
    // their own updates within two frames.
    clock->isFinish = true;
    m.H().Step(2);
    EXPECT_TRUE(bot->nma->IsStopped());
    clock->isFinish = false;
    m.H().Step(2);
    EXPECT_FALSE(bot->nma->IsStopped());
}

}  // namespace
