// Damage to bots: what a hit box passes on, the hard-core multipliers of players' bullets and of bots' shots,
// one death for two lethal hits of one frame, and calls a sender may not make.
#include <gtest/gtest.h>

#include "BotMatch.h"
#include "GunRange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/files/EnumNames.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/physics/Physics.h"
#include "game/bots/vx_AIAnimation.h"
#include "game/bots/vx_AIHitBox.h"
#include "game/bots/vx_AIMananger.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/weapons/WeaponData.h"

namespace {

using bottest::BotMatch;
using game::Team;

// World i's copy of the bot's hit box that is (or is not) the head.
game::vx_AIHitBox* Box(BotMatch& m, std::size_t client, const std::string& bot, bool head) {
    game::vx_AIShooterAgent* agent = m.Agent(client, bot);
    if (!agent || !agent->AIAnim) {
        return nullptr;
    }
    for (const engine::Ref<game::vx_AIHitBox>& box : agent->AIAnim->HitBoxes) {
        if (box && box->isHead == head) {
            return box.Get();
        }
    }
    return nullptr;
}

std::string FirstOf(BotMatch& m, Team team) {
    const std::int32_t index = m.Bots(0)->GetStatIDByTeam(team);
    return m.Bots(0)->BotsStatistics[static_cast<std::size_t>(index)].Name;
}

class BotDamage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, BotMatch::Room())) << m.H().Trace();  // Delta, Recon, Delta
        m.Pacify();
        bot = FirstOf(m, Team::Delta);
    }
    // Bob's hit of `damage` on a box of the Delta bot, as his bullet passes it on; the bot's health on each client.
    std::vector<std::int32_t> HitAsBob(bool head, std::int32_t damage, Team as = Team::Recon) {
        {
            engine::World::Scope scope(m.World(1));
            game::vx_AIHitBox* box = Box(m, 1, bot, head);
            EXPECT_NE(box, nullptr);
            if (box) {
                box->DoDamage(damage, "AK47", engine::Vector3::zero, game::vx_GameManager::m_view(), false, as);
            }
        }
        m.H().RunFor(0.1);
        return Health();
    }
    std::vector<std::int32_t> Health() {
        std::vector<std::int32_t> health;
        for (std::size_t i = 0; i < m.Count(); ++i) {
            game::vx_AIShooterAgent* agent = m.Agent(i, bot);
            health.push_back(agent ? agent->Health : -1);
        }
        return health;
    }

    BotMatch m;
    std::string bot;
};

TEST_F(BotDamage, AHitBoxPassesItsDamageOnAndTheHeadMakesIt100) {
    const engine::Ref<game::vx_AIAnimation> body = m.Agent(1, bot)->AIAnim;
    EXPECT_EQ(HitAsBob(false, 30), (std::vector<std::int32_t>{70, 70, 70})) << "a body box: the damage given";
    EXPECT_EQ(HitAsBob(false, 30, Team::Delta), (std::vector<std::int32_t>{70, 70, 70})) << "the bot's own team";
    EXPECT_EQ(HitAsBob(true, 5), (std::vector<std::int32_t>{-30, -30, -30})) << "the head: 100";
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_TRUE(m.Agent(i, bot)->death) << "client " << i;
    }
    {
        // The dead body's boxes and the bot itself take nothing more.
        engine::World::Scope scope(m.World(1));
        m.Agent(1, bot)->DoDamage(30, "AK47", engine::Vector3::zero, game::vx_GameManager::m_view(), false,
                                  Team::Recon);
        for (const engine::Ref<game::vx_AIHitBox>& box : body->HitBoxes) {
            box->DoDamage(30, "AK47", engine::Vector3::zero, game::vx_GameManager::m_view(), false, Team::Recon);
        }
    }
    m.H().RunFor(0.05);
    EXPECT_EQ(Health(), (std::vector<std::int32_t>{-30, -30, -30})) << "a dead bot takes nothing";
    EXPECT_EQ(game::PlayerProperties::GetKills(*m.PlayerIn(0, 1)), 1);
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(BotDamage, TwoLethalHitsInOneFrameMakeOneDeathAndOneKill) {
    // Alice (the master) and Cleo, both on Delta, hit the same Recon bot in the same frame.
    const std::string recon = FirstOf(m, Team::Recon);
    for (std::size_t shooter : {std::size_t{0}, std::size_t{2}}) {
        engine::World::Scope scope(m.World(shooter));
        Box(m, shooter, recon, false)
            ->DoDamage(500, "AK47", engine::Vector3::zero, game::vx_GameManager::m_view(), false, Team::Delta);
    }
    m.H().RunFor(0.5);
    EXPECT_EQ(m.Bots(0)->SpawningBots.size(), 1u) << "one re-spawn";
    EXPECT_EQ(game::PlayerProperties::GetKills(*m.PlayerIn(0, 0)) + game::PlayerProperties::GetKills(*m.PlayerIn(0, 2)),
              1)
        << "every client agrees on the one lethal hit";
    EXPECT_EQ(game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), Team::Delta), 1);
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(BotDamage, CallsASenderMayNotMakeChangeNothing) {
    game::vx_AIShooterAgent* bobs = m.Agent(1, bot);
    game::vx_AIShooterAgent* cleos = m.Agent(2, bot);
    ASSERT_TRUE(bobs && cleos);
    {
        engine::World::Scope scope(m.World(1));
        // Bob is no master: a bot's hit, or the bot's data, from him is forged.
        bobs->View()->RPC("RpcDoDamage", relay::RpcTarget::All, 60, std::string("AK47"), engine::Vector3::zero, 5,
                          true);
        bobs->View()->RPC("RpcSyncData", relay::RpcTarget::All, std::string("Mallory"), 1, 0);
        // A heal is no hit.
        bobs->View()->RPC("RpcDoDamage", relay::RpcTarget::All, -60, std::string("AK47"), engine::Vector3::zero, 5,
                          false);
    }
    {
        // Cleo plays on the bot's own team.
        engine::World::Scope scope(m.World(2));
        cleos->View()->RPC("RpcDoDamage", relay::RpcTarget::All, 60, std::string("AK47"), engine::Vector3::zero, 5,
                           false);
    }
    m.H().RunFor(0.5);
    EXPECT_EQ(Health(), (std::vector<std::int32_t>{100, 100, 100}));
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_NE(m.Agent(i, bot), nullptr) << "still named " << bot << " on client " << i;
    }
    // A hit larger than any weapon's is held to the most a hit may take.
    {
        engine::World::Scope scope(m.World(1));
        bobs->View()->RPC("RpcDoDamage", relay::RpcTarget::All, 100000, std::string("AK47"), engine::Vector3::zero, 5,
                          false);
    }
    m.H().RunFor(0.05);
    EXPECT_EQ(Health(), (std::vector<std::int32_t>{-400, -400, -400}));
}

TEST_F(BotDamage, ARepeatingDamageHurtsAtOnceAndEverySecondUntilCancelled) {
    game::vx_AIShooterAgent* bobs = m.Agent(1, bot);
    ASSERT_NE(bobs, nullptr);
    game::vx_OnDamageInfo fire;
    fire.mDamage = 10;
    fire.mWeapon = "Fire";
    {
        engine::World::Scope scope(m.World(1));
        bobs->DoRepeatingDamage(fire);
    }
    m.H().RunFor(0.1);
    EXPECT_EQ(Health(), (std::vector<std::int32_t>{90, 90, 90})) << "the first tick at once";
    m.H().RunFor(2);
    EXPECT_EQ(Health(), (std::vector<std::int32_t>{70, 70, 70})) << "then one a second";
    {
        engine::World::Scope scope(m.World(1));
        bobs->CancelRepeatingDamage();
    }
    m.H().RunFor(2);
    EXPECT_EQ(Health(), (std::vector<std::int32_t>{70, 70, 70}));
}

TEST(BotDamageModes, PlayersBulletsOnBotBoxesAreWorth2Point5AndBotsShots2InTheHardCoreMode) {
    // A player's bullet: the falloff damage at the box, times 2.5 in HCTDM.
    struct Case {
        const char* mode;
        float damage;
    };
    for (const Case c : {Case{"TDM", 28}, Case{"HCTDM", 70}}) {
        weapontest::GunRange range(c.mode);
        game::vx_Gun& gun = range.MakeGun(0);  // AR15: 28 up to 40 m
        engine::GameObject& box = range.Box("Bot", 10, "HitBox", "AI", 0.4f);
        box.AddComponent<game::vx_AIHitBox>();
        range.Step();
        gun.spread = 0;
        gun.FireOneShot();
        ASSERT_EQ(gun.m_GunShotList.size(), 1u) << c.mode;
        EXPECT_EQ(gun.m_GunShotList[0].kind, game::BulletHitKind::BotHitBox) << c.mode;
        EXPECT_FLOAT_EQ(gun.m_GunShotList[0].damage, c.damage) << c.mode;
    }
    // A bot's shot into an enemy bot's chest: its weapon's damage, twice in HCTDM.
    for (const game::GameMode mode : {game::GameMode::TDM, game::GameMode::HCTDM}) {
        BotMatch m;
        game::MatchRoomSettings room = BotMatch::Room(mode);
        ASSERT_TRUE(m.Players({"Alice"}, room)) << m.H().Trace();
        m.Pacify();
        game::vx_AIShooterAgent* shooter = m.Agent(0, FirstOf(m, Team::Delta));
        game::vx_AIShooterAgent* target = m.Agent(0, FirstOf(m, Team::Recon));
        ASSERT_TRUE(shooter && target);
        {
            engine::World::Scope scope(m.World(0));
            // Face to face in the open, 5 m apart.
            const engine::Vector3 at{0, 0, -45};
            shooter->GetTransform().SetPositionAndRotation(at, engine::Quaternion::LookRotation({1, 0, 0}));
            target->GetTransform().SetPositionAndRotation(at + engine::Vector3{5, 0, 0},
                                                          engine::Quaternion::LookRotation({-1, 0, 0}));
            engine::Physics::SyncTransforms();
            shooter->closeEnoughToFocusDistance = 20;  // the reach of its shots again
            shooter->IsAimed = true;
            shooter->Fire();
        }
        m.H().RunFor(0.1);
        const std::int32_t weapon = shooter->Weapon.Info.Damage;
        EXPECT_EQ(target->Health, 100 - weapon * (mode == game::GameMode::HCTDM ? 2 : 1))
            << engine::EnumToName(mode) << " with " << shooter->WeaponID;
    }
}

}  // namespace
