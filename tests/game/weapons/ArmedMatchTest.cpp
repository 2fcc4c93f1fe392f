// Armed players in a match of three clients: the loadout each spawn builds, switching weapons, and shots that
// resolve through the physics and hurt another client's player.
#include <gtest/gtest.h>

#include "ArmedMatch.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/GunRaceLadder.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"

using namespace game;
using playertest::PlayerMatch;
using weapontest::ArmedMatch;

namespace {

constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;

// Each test gets a match of its own. A failed start ends the test before its body runs, with the
// harness trace as the message.
struct Armed : testing::Test {
    void SetUp() override { ASSERT_TRUE(armed.match.Start()) << armed.match.Harness().Trace(); }
    ArmedMatch armed;
};

// Puts a slot's weapon and state into one string: "AR15+" for an active object, "M9-" for an
// inactive one, "none" for an empty slot.
std::string Shown(const engine::Ref<vx_Gun>& gun) {
    return gun ? gun->Info.Name + (gun->GetGameObject().ActiveSelf() ? "+" : "-") : "none";
}

}  // namespace

// Exactly one of the strings ends in a plus: the primary's object is active while the other
// weapons exist but are switched off.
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
    // The half second lets the switch finish and the stream reach the other clients; read straight
    // after the event, CurNetGun could still hold the previous weapon.
    auto switchNext = [&] {
        armed.SwitchWeapon(kAlice);
        armed.match.RunFor(0.5);
    };
    switchNext();
    EXPECT_EQ(guns.m_Current, 1);
    EXPECT_EQ(Shown(guns.PlayerEquip[0]), "AR15-");
    EXPECT_EQ(Shown(guns.PlayerEquip[1]), "M9+");
    // CurNetGun carries the weapon's id, not its slot. The M9 has 1 for both, so they look alike
    // here; the gun game test below tells them apart, with id 6 in slot 0.
    EXPECT_EQ(armed.match.Player(kBob, kAlice)->CurNetGun, 1) << "the stream carries the drawn weapon";
    switchNext();
    EXPECT_EQ(guns.m_Current, 0);
    EXPECT_EQ(armed.match.Player(kCleo, kAlice)->CurNetGun, 0);
}

// Alice shoots at the copy of Bob in her own world, and the outcome is read from the damage
// manager on Bob's client, so the hit has to cross from one to the other.
TEST_F(Armed, AimedFireDownsAnEnemyOnItsOwnClient) {
    vx_Gun& rifle = *armed.Drawn(kAlice);
    MouseLook& look = armed.match.Controller(kAlice)->m_MouseLook;
    // The lethal hit knocks down, or kills when the damage protocol rolls an insta-kill for it (the dead player's
    // object then goes).
    auto down = [&] {
        // A missing manager or a missing copy in Alice's world counts as down, since a killed
        // player's object is removed. The null test comes first because the later ones read
        // through the pointer.
        const vx_PlayerDamageManager* bob = armed.match.Damage(kBob, kBob);
        return !bob || bob->Knocked || bob->dead || !armed.match.Player(kAlice, kBob);
    };
    float kick = 0;
    // Short bursts, each aimed again: the recoil climbs the view between them.
    for (int burst = 0; burst < 8 && !down(); ++burst) {
        // The target is Bob's centre as Alice's world has it, because her shot is resolved against
        // that copy, which may differ from his place on his own client.
        armed.Face(kAlice, armed.CenterOf(kAlice, kBob));
        armed.match.RunFor(0.1);
        armed.Press(kAlice, "FireButton");
        // Stepping frame by frame catches the peak of the recoil. It returns to rest by itself, so
        // one reading after the burst could miss it.
        for (int frame = 0; frame < 15; ++frame) {
            armed.match.Harness().Step(1);
            kick = std::max(kick, engine::Quaternion::Angle(look.RecoilValue, engine::Quaternion::identity));
        }
        armed.Release(kAlice);
        armed.match.RunFor(0.3);
    }
    EXPECT_LT(rifle.bulletsLeft, 30);
    EXPECT_GT(kick, 0.1f) << "each shot turns the look's recoil";
    EXPECT_TRUE(down());
    EXPECT_FALSE(armed.match.Damage(kBob, kCleo)->Knocked) << "a team-mate is not hit";
    // With the button up nothing adds to the recoil, and 1.5 s is enough for it to come back to
    // within a hundredth of a degree.
    armed.match.RunFor(1.5);
    EXPECT_LT(engine::Quaternion::Angle(look.RecoilValue, engine::Quaternion::identity), 0.01f) << "and it returns";
}

// The loadout is built at the spawn, so the order matters: remove the old player, choose the
// operator, then spawn again. A change of CurrentAgent alone would leave the old weapons in place.
TEST_F(Armed, TheOperatorWithoutASecondaryKeepsItsPrimaryDrawn) {
    armed.match.In(kAlice, [&] {
        armed.match.Manager(kAlice)->DestroyPlayer();
        return 0;
    });
    armed.match.RunFor(0.5);
    armed.match.Manager(kAlice)->CurrentAgent = vx_GunManager::kNoSecondaryOperator;
    ASSERT_TRUE(armed.match.Spawn(kAlice, {-4, 1.05f, -44}));
    // Fetched after the respawn, because the earlier gun manager went with the destroyed player.
    vx_GunManager& guns = *armed.Guns(kAlice);
    EXPECT_EQ(Shown(guns.PlayerEquip[1]), "none");
    armed.match.In(kAlice, [&] {
        // Slot 1 is empty, so the switch finds nothing to change to and reports slot 0 again.
        EXPECT_EQ(guns.SwitchNext(), 0);
        return 0;
    });
    EXPECT_TRUE(guns.PlayerEquip[0]->GetGameObject().ActiveSelf());
}

TEST(ArmedGunGame, OneWeaponFromTheLadderNoGrenadeAndALevelUpReplacesItInPlace) {
    ArmedMatch armed(playertest::PlayerMatch::Options{.gameMode = GameMode::GR});
    ASSERT_TRUE(armed.match.Start()) << armed.match.Harness().Trace();
    armed.match.In(kAlice, [&] {
        // The ladder is written before the respawn, which takes its first entry: 8 is the M16A4.
        // The player that Start spawned was armed before this order existed, so it is destroyed.
        GunRaceLadder::Instance()->GunOrderList = {8, 6, 1, 0};
        armed.match.Manager(kAlice)->DestroyPlayer();
        return 0;
    });
    armed.match.RunFor(0.5);
    ASSERT_TRUE(armed.match.Spawn(kAlice, {-4, 1.05f, -44}));
    vx_GunManager& guns = *armed.Guns(kAlice);
    EXPECT_EQ(Shown(guns.PlayerEquip[0]), "M16A4+");
    EXPECT_EQ(Shown(guns.PlayerEquip[1]), "none");
    EXPECT_EQ(Shown(guns.Grenade), "none");
    std::vector<std::int32_t> changes;
    armed.match.In(kAlice, [&] {
        // Records every change event from here on. The list has to end as exactly {6}, which shows
        // that the refused SwitchNext raises none and ChangeTo raises one.
        vx_EventHandler::OnChangeWeapon() +=
            engine::Listener<std::int32_t>(&guns, [&](std::int32_t id) { changes.push_back(id); });
        EXPECT_EQ(guns.SwitchNext(), 0);
        guns.ChangeTo(6);
        return 0;
    });
    armed.match.RunFor(0.5);
    // The new weapon stands in slot 0, where the M16A4 was, so a level-up takes up no second slot.
    EXPECT_EQ(Shown(guns.PlayerEquip[0]), "AWM+");
    EXPECT_EQ(changes, std::vector<std::int32_t>{6});
    EXPECT_EQ(armed.match.Player(kBob, kAlice)->CurNetGun, 6);
}

TEST_F(Armed, TheCrosshairFollowsTheDrawnWeaponAndTakesTheColourOfWhatItPointsAt) {
    vx_UCrosshair* crosshair = armed.match.In(kAlice, [] { return vx_UIReferences::CrosshairOfMatch(); });
    ASSERT_NE(crosshair, nullptr);
    EXPECT_TRUE(crosshair->RootContent->GetGameObject().ActiveSelf()) << "shown with the drawn rifle";
    EXPECT_EQ(crosshair->currentCross, 0);
    EXPECT_EQ(crosshair->CurrentGunSize, armed.Drawn(kAlice)->CrosshairSize);

    // Asks for the current crosshair at each call, so the colour is that of the one in use at that
    // moment.
    auto colour = [&] { return crosshair->Current()->m_Graphics.front()->VisibleColor(); };
    const engine::Vector3 spot{-4, 1.05f, -30};
    armed.Place(kBob, spot, spot + engine::Vector3{0, 0.7f, 3});
    // Bob is placed first, since this call's aim reads his centre in Alice's world. She stands 8
    // behind the spot on z and looks along +z at him.
    armed.Place(kAlice, spot + engine::Vector3{0, 0, -8}, armed.CenterOf(kAlice, kBob));
    armed.match.RunFor(0.6);
    EXPECT_EQ(colour().r, 1);
    EXPECT_EQ(colour().g, 0) << "red on an enemy";
    // From 8 away, a point 8 above the spot turns the view up by roughly 45 degrees, well over
    // Bob's head. Red has r at 1 just as white does, so g and b tell the two apart.
    armed.Face(kAlice, spot + engine::Vector3{0, 8, 0});
    armed.match.RunFor(0.6);
    EXPECT_EQ(colour().g, 1) << "white again on nothing";
    EXPECT_EQ(colour().b, 1);
}
