// The armed match as it is played, on three clients: Bob runs, sprints, slides and vaults across the first map;
// Alice knocks him down by aimed fire with her rifle, Cleo revives him through the press button, and Alice's
// second burst kills him, the hits resolving through the physics and the kill reaching the feed and the scores;
// Alice reloads from her reserve; and her knife takes Cleo down from behind and kills her.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ArmedMatch.h"
#include "NetHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_FeedManager.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

using namespace game;
using playertest::PlayerMatch;
using weapontest::ArmedMatch;

namespace {

constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;
constexpr std::int32_t kQuickMelee = 4;

// Alice fires short bursts at `target`, aiming again before each (the recoil climbs her view), until `done`;
// the rounds fired.
std::int32_t FireUntil(ArmedMatch& armed, int target, const std::function<bool()>& done) {
    vx_Gun& gun = *armed.Drawn(kAlice);
    const std::int32_t before = gun.bulletsLeft;
    for (int burst = 0; burst < 8 && !done() && armed.match.Player(kAlice, target); ++burst) {
        armed.Face(kAlice, armed.CenterOf(kAlice, target));
        armed.match.RunFor(0.1);
        armed.Press(kAlice, "FireButton");
        armed.match.Harness().RunUntil(done, 0.25);
        armed.Release(kAlice);
        armed.match.Harness().RunUntil(done, 0.3);
    }
    return before - gun.bulletsLeft;
}

// The kill-feed line a client's feed channel showed last.
const KillFeed& LastKillFeed(PlayerMatch& m, int client) {
    return m.In(client, [] { return std::cref(MatchReferences::Instance()->m_FeedManager->newKillFeed); });
}

}  // namespace

TEST(WeaponsAcceptance, RunVaultKnockDownReviveKillReloadAndTakedown) {
    ArmedMatch armed;
    ASSERT_TRUE(armed.match.Start()) << armed.match.Harness().Trace();
    PlayerMatch& m = armed.match;
    vx_FirstPersonController& bob = *m.Controller(kBob);
    engine::Transform& bobBody = m.Player(kBob, kBob)->GetTransform();

    // Bob sprints, slides and runs into the south-west wall, and vaults over it.
    m.In(kBob, [] {
        engine::PlayerPrefs::SetInt("mobile.settings.tacticalsprint", 0);
        return 0;
    });
    armed.Place(kBob, {-12, 1.05f, -45}, {-12, 1.75f, -30});
    armed.match.HoldStick(kBob, {0, 1});
    bool sprinted = false, slid = false, vaulted = false;
    for (int frame = 0; frame < 60 * 8 && bobBody.Position().z < -17; ++frame) {
        m.Harness().Step(1);
        sprinted = sprinted || bob.State == PlayerState::Sprinting;
        vaulted = vaulted || bob.State == PlayerState::Vaulting;
        if (frame == 75) {
            armed.Tap(kBob, "StanceButton");
        }
        slid = slid || bob.State == PlayerState::Sliding;
    }
    m.Release(kBob);
    m.RunFor(1.0);
    EXPECT_TRUE(sprinted && slid && vaulted) << sprinted << slid << vaulted;
    EXPECT_GT(bobBody.Position().z, -17.4f);
    EXPECT_NE(bob.State, PlayerState::Vaulting);

    // Alice's aimed rifle knocks him down; his team-mate Cleo revives him.
    const engine::Vector3 spot{-4, 1.05f, -30};
    armed.Place(kBob, spot, spot + engine::Vector3{0, 0.7f, 3});
    armed.Place(kAlice, spot + engine::Vector3{0, 0, -12}, armed.CenterOf(kAlice, kBob));
    armed.WeaponAction(kAlice, 1);  // aim
    m.RunFor(0.5);
    vx_PlayerDamageManager& bobHealth = *m.Damage(kBob, kBob);
    const std::int32_t firstBurst = FireUntil(armed, kBob, [&] { return bobHealth.Knocked; });
    ASSERT_TRUE(bobHealth.Knocked) << "after " << firstBurst << " rounds";
    armed.Place(kCleo, spot + engine::Vector3{0, 0, 2}, armed.CenterOf(kCleo, kBob));
    armed.Interact(kCleo, true);
    m.Harness().RunUntil([&] { return !bobHealth.Knocked; }, 4);
    armed.Interact(kCleo, false);
    ASSERT_FALSE(bobHealth.Knocked);
    EXPECT_FLOAT_EQ(bobHealth.health, 50);

    // Cleo steps away, and a second burst kills Bob.
    armed.Place(kCleo, spot + engine::Vector3{8, 0, 0}, spot + engine::Vector3{8, 0.7f, 3});
    FireUntil(armed, kBob, [&] { return !m.Player(kBob, kBob) || m.Player(kBob, kBob)->PDM->dead; });
    m.RunFor(1.0);
    EXPECT_EQ(m.Player(kBob, kBob), nullptr) << "Bob is dead";
    for (int client : {kAlice, kBob, kCleo}) {
        const KillFeed& line = LastKillFeed(m, client);
        EXPECT_EQ(line.HowKill, "AR15") << m.Name(client) << " sees the kill in the feed";
        EXPECT_NE(line.Killed.find("Bob"), std::string::npos) << line.Killed;
    }
    const relay::RelayClient& relay = harness::NetHarness::Net(m.World(kBob)).Relay();
    EXPECT_EQ(
        PlayerProperties::GetKills(*relay.FindPlayer(harness::NetHarness::Net(m.World(kAlice)).Relay().LocalActor())),
        1);

    // Alice reloads from her reserve.
    vx_Gun& rifle = *armed.Drawn(kAlice);
    const std::int32_t reserve = rifle.numberOfClips;
    ASSERT_LT(rifle.bulletsLeft, 30);
    armed.WeaponAction(kAlice, 2);
    m.RunFor(rifle.Info.ReloadTime + 0.2);
    EXPECT_EQ(rifle.bulletsLeft, 30);
    EXPECT_EQ(rifle.numberOfClips, reserve) << "a team death match spends no reserve";

    // Alice's knife takes Cleo down from behind, and the takedown kills her.
    const engine::Vector3 cleo = spot + engine::Vector3{8, 0, 0};
    armed.Place(kAlice, cleo + engine::Vector3{0, 0, -1.5f}, armed.CenterOf(kAlice, kCleo));
    armed.Gadget(kAlice, kQuickMelee);
    m.RunFor(0.5);
    EXPECT_TRUE(m.Player(kCleo, kCleo)->TakeDown);
    m.Harness().RunUntil([&] { return !m.Player(kCleo, kCleo); }, 4);
    EXPECT_EQ(m.Player(kCleo, kCleo), nullptr) << "Cleo is dead";
    m.RunFor(0.5);
    EXPECT_EQ(LastKillFeed(m, kCleo).HowKill, "Knife");
}
