// The gun's firing rules over time: the fire gate and interval, bursts, automatic reload, reloads from the reserve
// by game mode, the shell-by-shell reload, drawing and hiding, the under-barrel launcher and the ammunition display.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GunRange.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/weapons/WeaponAnimation.h"

using namespace game;
using weapontest::GunRange;

namespace {

// Weapon IDs, which MakeGun looks up in the weapon table.
constexpr std::int32_t kAR15 = 0, kM9 = 1, kRemington = 4, kKnife = 5, kAWM = 6, kM16 = 8, kDeagle = 9;

// The frames' clock times at which the gun fired, read from its magazine while the fire button is pressed
// every frame for `frames` frames (a shot of a routine counts in the frame it runs in).
std::vector<float> ShotTimes(GunRange& range, vx_Gun& gun, int frames) {
    std::vector<float> times;
    for (int i = 0; i < frames; ++i) {
        const float now = engine::Time::CurrentTime();
        const std::int32_t before = gun.bulletsLeft;
        gun.FireWeapon();
        range.Step();
        // Adds one time per round lost: a fall from 15 to 13 within a frame gives the same time
        // twice. If the magazine ends the frame no lower than it began, nothing is added.
        for (std::int32_t n = gun.bulletsLeft; n < before; ++n) {
            times.push_back(now);
        }
    }
    return times;
}

}  // namespace

TEST(FireGate, OneShotPerIntervalAndNeverAtTheDeadline) {
    GunRange range;
    vx_Gun& gun = range.MakeGun(kM9);
    gun.Info.FireRate = 0.25f;
    range.Step(2);
    // Puts the deadline exactly on the clock, which shows that the comparison is strict: the clock
    // must be past nextFireTime, not merely at it.
    gun.nextFireTime = engine::Time::CurrentTime();
    gun.FireWeapon();
    EXPECT_EQ(gun.bulletsLeft, 15) << "fired while the deadline equals the clock";
    // The first frame still sits on the deadline, so the first shot falls in the second. With
    // about 16 frames between shots, 60 frames hold four.
    const std::vector<float> times = ShotTimes(range, gun, 60);
    ASSERT_EQ(times.size(), 4u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The lower bound forgives only float rounding. The upper one allows a frame and a half
        // more, since a shot can only land on a frame.
        EXPECT_GT(times[i] - times[i - 1], 0.25f - 1e-4f);
        EXPECT_LT(times[i] - times[i - 1], 0.25f + 1.5f / 60);
    }
}

// Each case gets a fresh gun whose gate is first seen open, so the one change made by `close` is
// what shuts it.
TEST(FireGate, ClosedWithoutARoundPermissionOrAFreeAnimation) {
    struct Case {
        const char* name;
        std::function<void(GunRange&, vx_Gun&)> close;
    };
    const std::vector<Case> cases = {
        {"empty magazine", [](GunRange&, vx_Gun& g) { g.bulletsLeft = 0; }},
        {"firing not allowed", [](GunRange&, vx_Gun& g) { g.CanFire = false; }},
        {"reloading", [](GunRange&, vx_Gun& g) { g.isReloading = true; }},
        {"empty launcher selected",
         [](GunRange&, vx_Gun& g) {
             // The main magazine stays loaded here. With the launcher selected, its own empty
             // count must close the gate, and FireWeapon must not fall back on the main rounds.
             g.ActiveUnderBarrel = true;
             g.UBbulletsLeft = 0;
         }},
        {"vaulting",
         [](GunRange&, vx_Gun& g) {
             // The gun was made without animation, so the case adds an animator and a
             // WeaponAnimation, links them, and starts the Vault state on layer 0.
             engine::Animator& animator = g.GetGameObject().AddComponent<engine::Animator>();
             animator.SetController(engine::AssetRef<engine::AnimatorController>{"animation/RifleController"}.Get());
             g.GetGameObject().AddComponent<WeaponAnimation>().m_Animator = &animator;
             g.Animat = g.GetGameObject().GetComponent<WeaponAnimation>();
             animator.Play("Vault", 0, 0);
         }},
        {"automatic aim still raising the sights",
         [](GunRange&, vx_Gun& g) {
             // The case sets both the automatic aim preference and a running aim transition.
             engine::PlayerPrefs::SetInt("mobile.settings.autoaimbutton", 1);
             g.IsAimTransition = true;
         }},
    };
    for (const Case& c : cases) {
        GunRange range;
        vx_Gun& gun = range.MakeGun(kAR15);
        range.Step(2);
        ASSERT_TRUE(gun.m_CanFire()) << c.name << ": open before";
        c.close(range, gun);
        range.Step();
        const std::int32_t before = gun.bulletsLeft;
        gun.FireWeapon();
        EXPECT_FALSE(gun.m_CanFire()) << c.name;
        EXPECT_EQ(gun.bulletsLeft, before) << c.name;
    }
}

TEST(Burst, FewerRoundsThanABurstFireWhatIsLeftThenWaitAndReload) {
    GunRange range;
    vx_Gun& gun = range.MakeGun(kM16);
    range.Step(2);
    // Two rounds are left for a burst of three, so the burst must stop at the empty magazine and
    // not go below zero.
    gun.bulletsLeft = 2;
    gun.FireWeapon();
    EXPECT_TRUE(gun.isBursting);
    // This outlasts two rounds 0.07 s apart but not the 0.5 s pause, so nextFireTime must still
    // lie ahead below.
    range.RunFor(0.3f);
    EXPECT_EQ(gun.bulletsLeft, 0);
    EXPECT_FALSE(gun.isBursting);
    EXPECT_TRUE(gun.isReloading) << "automatic reload after the shortened burst";
    EXPECT_GT(gun.nextFireTime, engine::Time::CurrentTime());
}

TEST(Burst, EachBurstIsRoundsPerBurstThenAPause) {
    GunRange range;
    vx_Gun& gun = range.MakeGun(kM16);  // 3 rounds 0.07 s apart, 0.5 s between bursts
    range.Step(2);
    // One second holds two bursts of three: the first ends near 0.14 s, the second starts more
    // than 0.5 s later, and a third would start after the last frame.
    const std::vector<float> times = ShotTimes(range, gun, 60);
    ASSERT_EQ(times.size(), 6u);
    // Three rounds span two gaps of 0.07 s, about 0.14 s; the rest of the 0.2 s is room for
    // rounding to frames.
    EXPECT_LT(times[2] - times[0], 0.2f);
    EXPECT_GT(times[3] - times[2], gun.Info.BurstFireDelay);
}

TEST(AutomaticReload, FollowsTheOption) {
    for (bool option : {true, false}) {
        GunRange range;
        engine::PlayerPrefs::SetInt("mobile.settings.autoreload", option ? 1 : 0);
        vx_Gun& gun = range.MakeGun(kAWM);
        range.Step(2);
        gun.bulletsLeft = 1;
        gun.FireWeapon();
        EXPECT_EQ(gun.bulletsLeft, 0);
        // No frame is stepped after the shot, so the reload must begin within the FireWeapon call
        // that spends the last round.
        EXPECT_EQ(gun.isReloading, option) << "option " << option;
    }
}

// In TDM the magazine fills and the reserve stays as it was. In SND, HR and CP the rounds come out
// of the reserve: HR with 25 loaded and 10 in reserve takes the 5 missing and keeps 5. CP with
// only 12 in reserve loads 12 and ends at 0.
TEST(Reload, TheReserveIsSpentOnlyInTheObjectiveModes) {
    struct Case {
        const char* mode;
        std::int32_t magazine, reserve;
        std::int32_t magazineAfter, reserveAfter;
    };
    for (const Case c : {Case{"TDM", 0, 30, 30, 30}, Case{"SND", 0, 30, 30, 0}, Case{"TDM", 25, 10, 30, 10},
                         Case{"HR", 25, 10, 30, 5}, Case{"CP", 0, 12, 12, 0}}) {
        GunRange range(std::string(c.mode));
        vx_Gun& gun = range.MakeGun(kAR15);
        range.Step(2);
        gun.bulletsLeft = c.magazine;
        gun.numberOfClips = c.reserve;
        ASSERT_TRUE(gun.m_CanReload());
        gun.OnReload();
        // Stops 0.1 s short of the reload time, and the next run ends 0.1 s past it. Together they
        // show that the rounds arrive at the end of the reload and not at its start.
        range.RunFor(gun.Info.ReloadTime - 0.1f);
        EXPECT_EQ(gun.bulletsLeft, c.magazine) << c.mode << ": rounds before the reload time";
        range.RunFor(0.2f);
        EXPECT_EQ(gun.bulletsLeft, c.magazineAfter) << c.mode;
        EXPECT_EQ(gun.numberOfClips, c.reserveAfter) << c.mode;
        EXPECT_TRUE(gun.CanFire && gun.CanAim && !gun.isReloading) << c.mode;
    }
}

TEST(Reload, RefusedWhenFullEmptyReserveOrAKnife) {
    GunRange range;
    vx_Gun& rifle = range.MakeGun(kAR15);
    vx_Gun& knife = range.MakeGun(kKnife, false);
    range.Step(2);
    EXPECT_FALSE(rifle.m_CanReload()) << "full magazine";
    // With three rounds the magazine is no longer full, so only the empty reserve can refuse the
    // reload.
    rifle.bulletsLeft = 3;
    rifle.numberOfClips = 0;
    EXPECT_FALSE(rifle.m_CanReload()) << "empty reserve";
    // Minus one is below a full magazine and the reserve holds 10, so neither of the two reasons
    // above explains the refusal; being a knife does.
    knife.bulletsLeft = -1;
    knife.numberOfClips = 10;
    EXPECT_FALSE(knife.m_CanReload()) << "a knife";
}

TEST(ShellByShellReload, FiringCutsItShortAndKeepsTheShellsInserted) {
    GunRange range;
    // Made undrawn, so that the split flag and the clips are in place before the gun is first
    // enabled.
    vx_Gun& gun = range.MakeGun(kRemington, false);
    gun.SplitReloadAnimation = true;
    range.GiveClips(gun, "Shotgun");  // start 0.4 s, each shell 0.5 s, end 0.45 s
    gun.GetGameObject().SetActive(true);
    range.RunFor(1);
    gun.bulletsLeft = 1;
    gun.OnReload();
    // 1.5 s covers the 0.4 s start and two shells and ends 0.1 s into the third, so the magazine
    // goes from 1 to 3 while the reload is still running.
    range.RunFor(0.4f + 0.5f * 2 + 0.1f);
    EXPECT_EQ(gun.bulletsLeft, 3);
    EXPECT_TRUE(gun.isReloading);
    gun.FireWeapon();
    EXPECT_FALSE(gun.isReloading);
    EXPECT_EQ(gun.bulletsLeft, 2) << "the volley took one round";
    // Long enough for more shells at 0.5 s each, had the reload gone on after the shot.
    range.RunFor(2);
    EXPECT_EQ(gun.bulletsLeft, 2) << "no shell after the cut";
}

TEST(ShellByShellReload, RunsToTheFullMagazineWhenLeftAlone) {
    GunRange range;
    vx_Gun& gun = range.MakeGun(kRemington, false);
    gun.SplitReloadAnimation = true;
    range.GiveClips(gun, "Shotgun");
    gun.GetGameObject().SetActive(true);
    range.RunFor(1);
    gun.bulletsLeft = 3;
    gun.OnReload();
    // Three shells are missing from six: 0.4 + 1.5 + 0.45 gives 2.35 s, plus 0.1 s of margin.
    range.RunFor(0.4f + 0.5f * 3 + 0.45f + 0.1f);
    EXPECT_EQ(gun.bulletsLeft, 6);
    EXPECT_FALSE(gun.isReloading);
}

TEST(Draw, NoFireOrAimUntilTheDrawClipEndsAndAnEmptyGunReloadsThen) {
    GunRange range;
    vx_Gun& gun = range.MakeGun(kAR15, false);
    range.GiveClips(gun, "Rifle");  // draw 0.9 s
    gun.bulletsLeft = 0;
    gun.GetGameObject().SetActive(true);
    // Ends 0.05 s before the 0.9 s draw clip does; the next run ends 0.05 s after it. The empty
    // magazine must not start a reload before then.
    range.RunFor(0.85f);
    EXPECT_FALSE(gun.CanFire || gun.CanAim);
    EXPECT_FALSE(gun.isReloading);
    range.RunFor(0.1f);
    EXPECT_TRUE(gun.isReloading) << "the empty magazine reloads as the draw ends";
}

TEST(Hide, ABurstOrReloadCutByHidingLeavesTheGunReady) {
    GunRange range;
    vx_Gun& gun = range.MakeGun(kM16);
    range.Step(2);
    gun.FireWeapon();
    ASSERT_TRUE(gun.isBursting);
    gun.GetGameObject().SetActive(false);
    // No frame runs between hiding and this check, so disabling the gun must itself clear the
    // burst flag.
    EXPECT_FALSE(gun.isBursting);
    gun.GetGameObject().SetActive(true);
    // Outlasts the 0.5 s pause between bursts as well as the new draw.
    range.RunFor(0.6f);
    const std::int32_t before = gun.bulletsLeft;
    gun.FireWeapon();
    // Compared with less-than because a burst spends its further rounds over later frames.
    EXPECT_LT(gun.bulletsLeft, before) << "fires again after the draw";

    // Lets that burst finish first, so its remaining rounds do not mix with the reload below.
    range.RunFor(1);
    gun.bulletsLeft = 0;
    gun.numberOfClips = 60;
    gun.OnReload();
    range.RunFor(1);
    gun.GetGameObject().SetActive(false);
    // The gun stays hidden for 3 s to show that the reload neither goes on nor pays out in the
    // background.
    range.RunFor(3);
    EXPECT_EQ(gun.bulletsLeft, 0) << "a cut reload adds nothing";
    gun.GetGameObject().SetActive(true);
    range.Step(2);
    // The magazine is still empty, so drawing the gun starts a reload without a call to OnReload.
    EXPECT_TRUE(gun.isReloading) << "and starts again on the next draw";
}

TEST(UnderBarrel, ReloadsOnlyWhatIsMissingAndNeverBelowAnEmptyReserve) {
    struct Case {
        std::int32_t loaded, reserve;
        std::int32_t loadedAfter, reserveAfter;
    };
    // The launcher takes the smaller of what is missing and what is in reserve. With 1 of 3 loaded
    // and 5 in reserve it takes 2, leaving 3; with 1 in reserve it takes that one and stops at 2.
    // An empty reserve or a full launcher changes nothing.
    for (const Case c : {Case{1, 5, 3, 3}, Case{1, 1, 2, 0}, Case{0, 0, 0, 0}, Case{3, 2, 3, 2}}) {
        GunRange range;
        vx_Gun& gun = range.MakeGun(kAR15, false);
        gun.UseUnderBarrel = true;
        gun.UBAmmoPerClip = 3;
        WeaponAnimation& anim = range.GiveClips(gun, "Rifle");
        anim.LauncherReloadAnim.name = "animation/Launcher_Reload";  // 2 s
        gun.GetGameObject().SetActive(true);
        // Outlasts the 0.9 s draw clip, so the reload below does not start during the draw.
        range.RunFor(1);
        gun.ActiveUnderBarrel = true;
        gun.UBbulletsLeft = c.loaded;
        gun.UnderBarrelAmmo = c.reserve;
        gun.Reload();
        range.RunFor(2.1f);
        EXPECT_EQ(gun.UBbulletsLeft, c.loadedAfter) << c.loaded << " loaded, " << c.reserve << " in reserve";
        EXPECT_EQ(gun.UnderBarrelAmmo, c.reserveAfter) << c.loaded << " loaded, " << c.reserve << " in reserve";
        EXPECT_EQ(gun.bulletsLeft, 30) << "the main magazine is not touched";
    }
}

// The low limit depends on the weapon: 5 for the rifle, 3 for the 7-round pistol, 1 for the
// shotgun. At zero the text becomes NO AMMO; a reload hides the notice but keeps its text.
TEST(AmmoDisplay, CountsAndNotices) {
    struct Case {
        const char* name;
        std::int32_t weapon;
        std::int32_t clip;  // 0: the record's
        std::int32_t left;
        bool reloading;
        AmmoDisplay shown;
    };
    const std::vector<Case> cases = {
        {"rifle", kAR15, 0, 27, false, {"27/150", "", false, "Icon_AR15"}},
        {"rifle low", kAR15, 0, 5, false, {"5/150", "LOW AMMO", true, "Icon_AR15"}},
        {"rifle not low", kAR15, 0, 6, false, {"6/150", "", false, "Icon_AR15"}},
        {"rifle empty", kAR15, 0, 0, false, {"0/150", "NO AMMO", true, "Icon_AR15"}},
        {"rifle empty while reloading", kAR15, 0, 0, true, {"0/150", "NO AMMO", false, "Icon_AR15"}},
        {"7-round pistol at 3", kDeagle, 0, 3, false, {"3/35", "LOW AMMO", true, "Icon_Deagle"}},
        {"7-round pistol at 4", kDeagle, 0, 4, false, {"4/35", "", false, "Icon_Deagle"}},
        {"12-round pistol at 5", kM9, 12, 5, false, {"5/75", "LOW AMMO", true, "Icon_M9"}},
        {"shotgun at 1", kRemington, 0, 1, false, {"1/30", "LOW AMMO", true, "Icon_Remington870"}},
        {"shotgun at 2", kRemington, 0, 2, false, {"2/30", "", false, "Icon_Remington870"}},
        {"knife", kKnife, 0, 0, false, {"--/--", "NO AMMO", true, "Icon_Knife"}},
    };
    for (const Case& c : cases) {
        GunRange range;
        vx_Gun& gun = range.MakeGun(c.weapon);
        if (c.clip) {
            // Changed after MakeGun has initialised the gun, so the smaller clip moves the low
            // limit but the reserve still reads 75.
            gun.Info.BulletsPerClip = c.clip;
        }
        range.Manager().CurrentGun = &gun;
        gun.bulletsLeft = c.left;
        gun.isReloading = c.reloading;
        EXPECT_EQ(range.Manager().GetAmmoDisplay(), c.shown) << c.name;
    }
}

TEST(AmmoDisplay, NoNoticeInTheHardCoreMode) {
    GunRange range(std::string("HCTDM"));
    vx_Gun& gun = range.MakeGun(kAR15);
    range.Manager().CurrentGun = &gun;
    gun.bulletsLeft = 0;
    const AmmoDisplay shown = range.Manager().GetAmmoDisplay();
    EXPECT_EQ(shown.NoticeText, "NO AMMO");
    // The text is still worked out as in other modes; only the flag that shows it is held back.
    EXPECT_FALSE(shown.NoticeShown);
}
