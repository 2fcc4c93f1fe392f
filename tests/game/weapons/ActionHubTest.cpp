// The action hub in a match of three clients: the heal and its cooldown, the revive through the press button,
// the knife strike and the takedown from behind, the lean, and the target scan that never catches up.
#include <gtest/gtest.h>

#include "ArmedMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/player/HeadManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"
#include "game/weapons/HandAnim.h"

using namespace game;
using playertest::PlayerMatch;
using weapontest::ArmedMatch;

namespace {

// Presses the action buttons in an armed match and checks the outcome after set stretches of match
// time. The fixture starts the match and passes placing, gadgets and interaction on to the armed
// match, so the tests mostly place two players, trigger an action, let time run and read the
// state. Health is read on the owner's client, which means that damage and revives must have
// reached it first. The takedown rule alone is tested without a match, as a plain function of its
// inputs.
constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;
constexpr std::int32_t kQuickMelee = 4, kHeal = 5, kLeanLeft = 6, kLeanRight = 7;

struct Hub : testing::Test {
    void SetUp() override { ASSERT_TRUE(armed.match.Start()) << armed.match.Harness().Trace(); }

    void Gadget(int client, std::int32_t id) { armed.Gadget(client, id); }
    void Interact(int client, bool pressed) { armed.Interact(client, pressed); }
    void Place(int client, engine::Vector3 position, engine::Vector3 at) { armed.Place(client, position, at); }
    float Health(int owner) { return armed.match.Damage(owner, owner)->health; }

    ArmedMatch armed;
};

}  // namespace

TEST_F(Hub, HealingNeedsAWoundAndTenSecondsAfterTheLastHealsClip) {
    vx_GunManager& guns = *armed.Guns(kAlice);
    Gadget(kAlice, kHeal);
    armed.match.RunFor(0.1);
    // A heal refused at full health must not start the cooldown, or the real heal below would be
    // refused too.
    EXPECT_TRUE(guns.IsHealReady()) << "nothing to heal at full health";

    armed.match.SetHealth(kAlice, 60);
    Gadget(kAlice, kHeal);
    armed.match.RunFor(0.1);
    EXPECT_FALSE(guns.IsHealReady());
    EXPECT_FALSE(armed.Drawn(kAlice)->GetGameObject().ActiveSelf()) << "the hands take the place of the gun";
    // The length is read from the hand's own clip, so the timing follows the animation if it
    // changes.
    const float clip = guns.Hand->GetAnimLenght(guns.Hand->Heal);
    // With the 0.1 s already run, this ends 0.1 s after the clip, and the cooldown times below
    // count from there.
    armed.match.RunFor(clip);
    EXPECT_TRUE(armed.Drawn(kAlice)->GetGameObject().ActiveSelf()) << "the gun is back after the clip";
    EXPECT_GT(Health(kAlice), 60) << "the clip's event started the regeneration";

    armed.match.SetHealth(kAlice, 50);
    // The button is pressed 9.8 s after the clip and checked at 9.9 s; another 0.3 s makes 10.2 s,
    // past the cooldown. The heal that then succeeds shows that a wound was still there, so the
    // refusal came from the cooldown.
    armed.match.RunFor(9.7f);
    Gadget(kAlice, kHeal);
    armed.match.RunFor(0.1);
    EXPECT_FALSE(guns.Hand->GetGameObject().ActiveSelf()) << "9.9 s after the clip: still cooling down";
    armed.match.RunFor(0.3);
    EXPECT_TRUE(guns.IsHealReady());
    Gadget(kAlice, kHeal);
    armed.match.RunFor(0.1);
    EXPECT_TRUE(guns.Hand->GetGameObject().ActiveSelf()) << "10 s after: heals again";
}

TEST_F(Hub, ATeamMateRevivesAKnockedPlayerThroughThePressButton) {
    const engine::Vector3 spot{-4, 1.05f, -30};
    Place(kBob, spot, spot + engine::Vector3{0, 0.7f, 3});
    // 150 is more than full health, yet the hit knocks Bob down and does not kill him, which the
    // revive needs.
    armed.match.Hit(kAlice, kBob, 150);
    armed.match.RunFor(0.5);
    ASSERT_TRUE(armed.match.Damage(kBob, kBob)->Knocked);
    Place(kCleo, spot + engine::Vector3{0, 0, -2}, armed.CenterOf(kCleo, kBob));
    vx_GunManager& cleo = *armed.Guns(kCleo);
    // Checked before the press, so a failure here points to the scan or the placing and not to the
    // revive.
    ASSERT_TRUE(cleo.m_CacheReviveTarget) << "the reach scan offers the knocked team-mate";
    // Held for 1 s and then let go. Bob is still down 2 s after the press and up after 3 s, so the
    // revive runs on by itself and ends somewhere between the two.
    Interact(kCleo, true);
    armed.match.RunFor(1.0);
    Interact(kCleo, false);
    EXPECT_TRUE(cleo.IsReviving) << "letting go does not stop a revive";
    armed.match.RunFor(1.0);
    EXPECT_TRUE(armed.match.Damage(kBob, kBob)->Knocked) << "not yet after 2 s";
    armed.match.RunFor(1.0);
    EXPECT_FALSE(armed.match.Damage(kBob, kBob)->Knocked);
    EXPECT_FLOAT_EQ(Health(kBob), 50);
    EXPECT_FALSE(cleo.IsReviving);
}

TEST_F(Hub, AKnifeStrikeHurtsFromTheFrontAndTakesDownFromBehind) {
    const engine::Vector3 spot{-4, 1.05f, -30};
    // Bob looks at Alice: the strike deals 200 and knocks him down.
    Place(kBob, spot, spot + engine::Vector3{0, 0.7f, -3});
    // Alice stands on the side Bob is looking towards, 1.5 units away, so their forward directions
    // are opposed and the takedown rule does not apply.
    Place(kAlice, spot + engine::Vector3{0, 0, -1.5f}, armed.CenterOf(kAlice, kBob));
    Gadget(kAlice, kQuickMelee);
    armed.match.RunFor(1.0);
    EXPECT_TRUE(armed.match.Damage(kBob, kBob)->Knocked);
    EXPECT_TRUE(armed.Drawn(kAlice)->GetGameObject().ActiveSelf()) << "the quick melee hands the rifle back";

    // Cleo turns her back on Alice: the strike takes her down, and the takedown clip kills her.
    Place(kCleo, spot + engine::Vector3{6, 0, 0}, spot + engine::Vector3{6, 0.7f, 3});
    // Alice now looks the same way as Cleo, an angle of about 0 degrees, which makes the same
    // strike a takedown.
    Place(kAlice, spot + engine::Vector3{6, 0, -1.5f}, armed.CenterOf(kAlice, kCleo));
    Gadget(kAlice, kQuickMelee);
    armed.match.RunFor(0.5);
    EXPECT_TRUE(armed.match.Player(kAlice, kAlice)->TakeDown);
    EXPECT_TRUE(armed.match.Player(kCleo, kCleo)->TakeDown);
    EXPECT_FALSE(armed.match.Damage(kCleo, kCleo)->Knocked) << "a takedown deals nothing at the strike";
    armed.match.RunFor(3.0);
    // Cleo was at full health and never knocked, so this also shows that a takedown skips the
    // knocked state that the 200 damage led to for Bob.
    EXPECT_EQ(armed.match.Player(kCleo, kCleo), nullptr) << "killed, not knocked down: her object is gone";
    const std::vector<std::string>& feed = armed.match.Scores(kAlice).feed;
    ASSERT_FALSE(feed.empty());
    EXPECT_NE(feed.back().find("|Knife|"), std::string::npos) << feed.back();
    EXPECT_FALSE(armed.match.Player(kAlice, kAlice)->TakeDown) << "the clip's end lets the attacker go";
}

TEST_F(Hub, TheLeanButtonsToggleAndSwitchSides) {
    HeadManager& head = *armed.Guns(kAlice)->HeadAnim;
    Gadget(kAlice, kLeanLeft);
    // Long enough for the lean to reach its end, so the amount can be compared with exactly -1, 1
    // or 0 in each step.
    armed.match.RunFor(0.4);
    EXPECT_TRUE(head.LeaningLeft);
    EXPECT_FLOAT_EQ(head.LeaningAmount, -1);
    // The other side is pressed while still leaning: it switches straight over, without a press to
    // stand upright first. Only a second press on the same side ends the lean.
    Gadget(kAlice, kLeanRight);
    armed.match.RunFor(0.4);
    EXPECT_TRUE(head.LeaningRight && !head.LeaningLeft);
    EXPECT_FLOAT_EQ(head.LeaningAmount, 1);
    // The last stream may have left a frame before the lean settled.
    EXPECT_NEAR(armed.match.Player(kBob, kAlice)->Leaning, 1, 1e-5) << "the stream carries the lean";
    Gadget(kAlice, kLeanRight);
    armed.match.RunFor(0.4);
    EXPECT_FALSE(head.LeaningLeft || head.LeaningRight);
    EXPECT_FLOAT_EQ(head.LeaningAmount, 0);
}

TEST_F(Hub, TheTargetScanRunsOnceAfterAHitch) {
    vx_GunManager& guns = *armed.Guns(kAlice);
    armed.match.RunFor(1.0);
    armed.match.In(kAlice, [&] {
        // Only Alice's world takes this step. If the scan time advanced by one period per scan, it
        // would now lie far behind and a scan would run on every frame until it caught up.
        armed.match.World(kAlice).Step(1.0);  // one long frame
        return 0;
    });
    armed.match.RunFor(1.0 / 60);
    const float now = armed.match.In(kAlice, [] { return engine::Time::CurrentTime(); });
    // LastScan holds the time at which the next scan is due, so after a scan it lies ahead of the
    // current time, by less than one period.
    EXPECT_GT(guns.LastScan, now) << "one scan, and the next one a period later";
    EXPECT_LT(guns.LastScan, now + guns.ScanRate);
}

TEST(TakeDown, OnlyAHealthyEnemyStandingStruckFromBehind) {
    struct Case {
        float health;
        bool knocked;
        float angle;  // between the attacker's and the victim's forward directions
        bool takedown;
    };
    // The cases close in on each limit: 64 degrees still counts as behind and 65 does not, a
    // cosine of about 0.438 against 0.423. A health of exactly 10 is too little while 10.5 is
    // enough, and a knocked victim never qualifies.
    for (const Case c : {Case{100, false, 0, true}, Case{100, false, 64, true}, Case{100, false, 65, false},
                         Case{100, false, 180, false}, Case{10, false, 0, false}, Case{10.5f, false, 0, true},
                         Case{100, true, 0, false}}) {
        // Turns the victim about the vertical axis while the attacker keeps looking forward, so
        // the case's angle is exactly the angle between the two.
        const engine::Vector3 victim = engine::Quaternion::Euler(0, c.angle, 0) * engine::Vector3::forward;
        EXPECT_EQ(vx_Gun::IsTakeDownTarget(c.health, c.knocked, engine::Vector3::forward, victim), c.takedown)
            << c.health << " health, knocked " << c.knocked << ", " << c.angle << " degrees";
    }
}

TEST_F(Hub, AFlamerBurnsAUnitOfFuelPerIntervalAndHurtsTheEnemyInReachEachTick) {
    const engine::Vector3 spot{-4, 1.05f, -30};
    Place(kBob, spot, spot + engine::Vector3{0, 0.7f, -3});
    Place(kAlice, spot + engine::Vector3{0, 0, -5}, armed.CenterOf(kAlice, kBob));
    vx_GunManager& guns = *armed.Guns(kAlice);
    armed.match.In(kAlice, [&] {
        guns.ChangeTo(18);  // the flamethrower: 8 per tick, one tick per 0.1 s
        return 0;
    });
    // The change of weapon takes time, and the drawn gun is looked up only afterwards. The type
    // check below stops the test if it is still another weapon.
    armed.match.RunFor(1.5);
    vx_Gun& flamer = *armed.Drawn(kAlice);
    ASSERT_EQ(flamer.Info.Type, GunType::Flamer);
    const std::int32_t fuel = flamer.bulletsLeft;
    armed.Press(kAlice, "FireButton");
    armed.match.RunFor(1.0);
    armed.Release(kAlice);
    // Gives the last tick time to reach Bob's client, where his health is read.
    armed.match.RunFor(0.5);
    const std::int32_t used = fuel - flamer.bulletsLeft;
    // One second at one tick per 0.1 s is 10 units; one more or less is allowed, since press and
    // release fall on frame borders.
    EXPECT_NEAR(used, 10, 1);
    // Computed from the fuel really used: 10 units leave 20 health, and even 11 leave 12, so Bob
    // is not knocked down and every tick can be counted.
    EXPECT_FLOAT_EQ(Health(kBob), 100 - 8.f * static_cast<float>(used)) << "every tick reaches the enemy";
}
