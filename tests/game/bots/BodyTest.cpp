// The bot's body: its looks by team and under thermal vision, the left hand's grip, and what its shots do to
// players.
#include <gtest/gtest.h>

#include "BotMatch.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/bots/vx_AIAnimation.h"
#include "game/bots/vx_AIMananger.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/ThirdPersonWeapon.h"
#include "game/weapons/ThirdPersonWeaponManager.h"

namespace {

using bottest::BotMatch;
using game::Team;
using game::vx_AIShooterAgent;

// Skips dead bots and those without AIAnim, as the cases read the body through it without a check
// of their own. Null when the client has no such bot.
vx_AIShooterAgent* FirstBot(BotMatch& m, std::size_t client, Team team) {
    for (vx_AIShooterAgent* bot : m.Agents(client)) {
        if (bot->AITeam == team && !bot->death && bot->AIAnim) {
            return bot;
        }
    }
    return nullptr;
}

// Returns the shared material itself, not a copy, so a case can compare it by pointer with TeamMat
// and NormalMat. CharacterMat must hold at least one renderer, since front() of an empty list is
// undefined.
std::shared_ptr<engine::Material> Look(vx_AIShooterAgent* bot) {
    return bot->AIAnim->CharacterMat.front()->SharedMaterial();
}

TEST(BotBody, TeamMatesWearTheTeamLookAndOnlyEnemiesTakeTheThermalRim) {
    BotMatch m;
    ASSERT_TRUE(m.Players({"Alice"}, BotMatch::Room())) << m.H().Trace();  // Alice on Delta
    // Bots that fight could kill the two picked below; without targets they leave each other
    // alone.
    m.Pacify();
    vx_AIShooterAgent* mate = FirstBot(m, 0, Team::Delta);
    vx_AIShooterAgent* enemy = FirstBot(m, 0, Team::Recon);
    ASSERT_TRUE(mate && enemy);
    engine::World::Scope scope(m.World(0));
    const game::vx_GameData* data = game::vx_GameData::Instance();
    EXPECT_EQ(Look(mate), mate->AIAnim->TeamMat.Get());
    EXPECT_EQ(Look(enemy), enemy->AIAnim->NormalMat.Get());
    EXPECT_NE(Look(mate), Look(enemy));
    // The team look carries its rim from the start, in Team1Color with a size of -3. Later checks
    // compare with these values to show that thermal vision leaves it alone.
    EXPECT_FLOAT_EQ(Look(mate)->GetFloat("_UseRim"), 2);
    EXPECT_FLOAT_EQ(Look(mate)->GetFloat("_RimSize"), -3);
    EXPECT_TRUE(Look(mate)->GetColor("_RimColor") == data->Team1Color);
    EXPECT_FLOAT_EQ(Look(enemy)->GetFloat("_UseRim"), 0);

    // No frame passes between the event and the checks, so the handlers have to change the
    // material during the call itself.
    game::vx_EventHandler::GadgetActiveEvent(6, true);  // the local player's thermal vision
    EXPECT_FLOAT_EQ(Look(enemy)->GetFloat("_UseRim"), 2);
    EXPECT_FLOAT_EQ(Look(enemy)->GetFloat("_RimSize"), 1.5f);
    EXPECT_TRUE(Look(enemy)->GetColor("_RimColor") == data->Team2Color);
    EXPECT_FLOAT_EQ(Look(mate)->GetFloat("_RimSize"), -3) << "a team-mate keeps its own rim";
    EXPECT_TRUE(Look(mate)->GetColor("_RimColor") == data->Team1Color);

    // An "off" from gadget 4 must not be taken for the end of thermal vision, so the enemy's rim
    // stays at 2.
    game::vx_EventHandler::GadgetActiveEvent(4, false);  // another gadget changes nothing
    EXPECT_FLOAT_EQ(Look(enemy)->GetFloat("_UseRim"), 2);
    game::vx_EventHandler::PlayerLocalDeathEvent();
    EXPECT_FLOAT_EQ(Look(enemy)->GetFloat("_UseRim"), 0) << "off with the local player's death";
    EXPECT_FLOAT_EQ(Look(mate)->GetFloat("_UseRim"), 2);
}

TEST(BotBody, TheLeftHandLetsGoOfTheWeaponWhileTheBotReloads) {
    BotMatch m;
    ASSERT_TRUE(m.Players({"Alice"}, BotMatch::Room())) << m.H().Trace();
    m.Pacify();
    vx_AIShooterAgent* bot = FirstBot(m, 0, Team::Delta);
    ASSERT_TRUE(bot && bot->WeaponAnim());
    engine::Animator& animator = *bot->AIAnim->m_animator;
    m.H().Step(1);
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 1) << "on the grip";
    EXPECT_EQ(bot->AIAnim->LeftHandTarget(), bot->WeaponAnim()->LeftHandTarget.Get());
    {
        engine::World::Scope scope(m.World(0));
        bot->Weapon.Bullets = 0;
        bot->StartCoroutine("Reload");
    }
    m.H().Step(2);
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 0) << "reloading";
    EXPECT_FLOAT_EQ(animator.GetIKRotationWeight(engine::AvatarIKGoal::LeftHand), 0);
    // Two frames of the reload have already run, so a further full ReloadTime ends just after it.
    m.H().RunFor(bot->Weapon.Info.ReloadTime);
    EXPECT_FALSE(bot->isReloading);
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 1) << "back on the grip";
    // A weight of 1 says only that the hand follows its goal, so the goal's place is compared with
    // the grip as well, within half a metre.
    EXPECT_LT(engine::Vector3::Distance(animator.GetIKPosition(engine::AvatarIKGoal::LeftHand),
                                        bot->WeaponAnim()->LeftHandTarget->Position()),
              0.5f);
}

// A distance-curve weapon keeps a reach of 250 and is muffled more the farther off it is: a cutoff
// of 9000 at 10 m, but 10 at 17 m. A normal weapon has no filter and takes its curve value, 120,
// as the reach itself.
TEST(BotBody, AShotIsHeardThroughItsWeaponsDistanceModel) {
    BotMatch m;
    ASSERT_TRUE(m.Players({"Alice"}, BotMatch::Room())) << m.H().Trace();  // no soldier: heard at the room camera
    m.Pacify();
    vx_AIShooterAgent* bot = FirstBot(m, 0, Team::Delta);
    ASSERT_TRUE(bot && bot->WeaponAnim());
    engine::World::Scope scope(m.World(0));
    game::ThirdPersonWeapon& weapon = *bot->WeaponAnim();
    game::ThirdPersonWeaponManager& guns = *weapon.m_Manager;
    engine::Transform* listener = guns.OurPlayer();
    ASSERT_NE(listener, nullptr);
    struct Case {
        game::SoundType type;
        float curve, distance;
        bool filtered;
        float cutoff, maxDistance;
    };
    for (const Case c : {Case{game::SoundType::DistanceCurve, 1300, 10, true, 9000, 250},
                         Case{game::SoundType::DistanceCurve, 1300, 17, true, 10, 250},  // muffled to the least cutoff
                         Case{game::SoundType::Normal, 120, 10, false, 0, 120}}) {
        weapon.m_AudioType = c.type;
        weapon.GunSoundCurve = c.curve;
        weapon.GetTransform().SetPosition(listener->Position() + engine::Vector3{c.distance, 0, 0});
        weapon.PlayFireSound();
        EXPECT_TRUE(guns.m_Source->IsPlaying());
        EXPECT_EQ(guns.m_Source->Clip(), weapon.FireSound);
        // The normal case comes after two filtered ones on the same source, so it also shows that
        // a shot turns the filter off again.
        EXPECT_EQ(guns.LowPassFilter->Enabled(), c.filtered) << c.distance;
        if (c.filtered) {
            EXPECT_NEAR(guns.LowPassFilter->CutoffFrequency(), c.cutoff, 1) << c.distance;
        }
        EXPECT_FLOAT_EQ(guns.m_Source->MaxDistance(), c.maxDistance);
    }
}

TEST(BotBody, ABotsShotKillsEveryPlayerOutright) {
    // The master's own soldier is hit through its own character, another player's through the hit boxes of its
    // copy on the master: either way the lethal hit kills, it does not knock down.
    for (const std::size_t victim : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE("victim " + std::to_string(victim));
        BotMatch m;
        ASSERT_TRUE(m.Players({"Alice", "Bob"}, BotMatch::Room())) << m.H().Trace();
        m.Pacify();
        // At most 40 tries of 0.25 s, 10 s in all, since the menus may need several passes before
        // both players have a soldier.
        for (int tries = 0; tries < 40 && !m.AllPlaying(); ++tries) {
            m.SpawnThroughOpenMenus();
            m.H().RunFor(0.25);
        }
        ASSERT_TRUE(m.AllPlaying());
        // The health is lowered on the victim's own client. Bob's copy on the master is what the
        // bot hits, so that hit has to travel to Bob's client to kill him.
        m.OwnSoldier(victim)->health = 10;  // one hit is lethal
        const Team enemyTeam = m.Manager(victim)->LocalPlayerTeam == Team::Delta ? Team::Recon : Team::Delta;
        vx_AIShooterAgent* bot = FirstBot(m, 0, enemyTeam);
        ASSERT_NE(bot, nullptr);
        {
            engine::World::Scope scope(m.World(0));
            // On the master: the soldier itself, or Bob's copy, 5 m in front of the bot's muzzle.
            game::vx_PlayerDamageManager* target = victim == 0 ? m.OwnSoldier(0) : m.LiveCopy(0, 1);
            ASSERT_NE(target, nullptr);
            const engine::Vector3 aim = victim == 0 ? target->GetTransform().Position()
                                                    : target->PlayerSync->m_PlayerManager->m_CenterPos().Position();
            // 5 m toward the middle of the map, where the spawn points look.
            const float toward = aim.z < 0 ? 1.f : -1.f;
            bot->nma->SetEnabled(false);  // the bot stands where it is put
            // Turned before the muzzle is measured, because the muzzle's offset from the bot turns
            // with it. With a victim at z -60, toward is 1: the muzzle ends up at z -55 and looks
            // along -z, back at the victim.
            bot->GetTransform().SetRotation(engine::Quaternion::LookRotation({0, 0, -toward}));
            const engine::Vector3 muzzle = bot->AIAnim->FirePoint->Position() - bot->GetTransform().Position();
            // Taking off the muzzle's offset puts the muzzle, not the bot's feet, 5 m from the aim
            // point and level with it.
            bot->GetTransform().SetPosition(aim + engine::Vector3{0, 0, toward * 5} - muzzle);
            engine::Physics::SyncTransforms();
            // Pacify set this to 0, which keeps the bot from engaging; at 20 the victim, 5 m away,
            // is well inside.
            bot->closeEnoughToFocusDistance = 20;
            bot->IsAimed = true;
            bot->Fire();
        }
        // Leaves half a second for the hit to reach the victim's client and for the death and its
        // feed line to come back.
        m.H().RunFor(0.5);
        EXPECT_FALSE(m.Alive(victim)) << "killed";
        game::vx_PlayerDamageManager* own = m.OwnSoldier(victim);
        // A dead soldier's object may already be gone, so the flag is read only when one is still
        // there.
        EXPECT_TRUE(!own || !own->Knocked) << "never knocked down";
        EXPECT_EQ(m.LastFeedLine(0), bot->AIName() + " > " + (victim == 0 ? "Alice" : "Bob"));
        EXPECT_EQ(m.Errors(), "");
    }
}

}  // namespace
