// Armed players in a match of three clients: the loadout each spawn builds, switching weapons, and shots that
// resolve through the physics and hurt another client's player.
#include <gtest/gtest.h>

#include "ArmedMatch.h"
#include "engine/core/GameObject.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"

using namespace game;
using playertest::PlayerMatch;
using weapontest::ArmedMatch;

namespace {

constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;

struct Armed : testing::Test {
    void SetUp() override { ASSERT_TRUE(armed.match.Start()) << armed.match.Harness().Trace(); }
    ArmedMatch armed;
};

std::string Shown(const engine::Ref<vx_Gun>& gun) {
    return gun ? gun->Info.Name + (gun->GetGameObject().ActiveSelf() ? "+" : "-") : "none";
}

}  // namespace

TEST_F(Armed, EachSpawnBuildsTheOperatorsLoadoutWithThePrimaryDrawn) {
    vx_GunManager& guns = *armed.Guns(kAlice);
    EXPECT_EQ(Shown(guns.PlayerEquip[0]), "AR15+");
    EXPECT_EQ(Shown(guns.PlayerEquip[1]), "M9-");
    EXPECT_EQ(Shown(guns.PlayerEquip[2]), "none");
    EXPECT_EQ(Shown(guns.Melee), "Knife-");
    EXPECT_EQ(Shown(guns.Grenade), "FragGrenade-");
    EXPECT_TRUE(guns.CanSwich);
    EXPECT_EQ(guns.Display.AmmoText, "30/150");
}

TEST_F(Armed, TheWeaponButtonSwitchesSlotsAndTheOthersSeeTheWeapon) {
    vx_GunManager& guns = *armed.Guns(kAlice);
    auto switchNext = [&] {
        armed.match.In(kAlice, [] {
            vx_TouchHelper::OnSwitchWeapon()();
            return 0;
        });
        armed.match.RunFor(0.5);
    };
    switchNext();
    EXPECT_EQ(guns.m_Current, 1);
    EXPECT_EQ(Shown(guns.PlayerEquip[0]), "AR15-");
    EXPECT_EQ(Shown(guns.PlayerEquip[1]), "M9+");
    EXPECT_EQ(armed.match.Player(kBob, kAlice)->CurNetGun, 1) << "the stream carries the drawn weapon";
    switchNext();
    EXPECT_EQ(guns.m_Current, 0);
    EXPECT_EQ(armed.match.Player(kCleo, kAlice)->CurNetGun, 0);
}

TEST_F(Armed, AimedFireKnocksAnEnemyDownOnItsOwnClient) {
    armed.Face(kAlice, armed.CenterOf(kAlice, kBob));
    armed.match.RunFor(0.2);
    vx_Gun& rifle = *armed.Drawn(kAlice);
    armed.Press(kAlice, "FireButton");
    armed.match.RunFor(0.6);
    armed.Release(kAlice);
    armed.match.RunFor(0.5);
    EXPECT_LT(rifle.bulletsLeft, 30);
    vx_PlayerDamageManager& bob = *armed.match.Damage(kBob, kBob);
    EXPECT_TRUE(bob.Knocked) << "health " << bob.health;
    EXPECT_FALSE(armed.match.Damage(kBob, kCleo)->Knocked) << "a team-mate is not hit";
}
