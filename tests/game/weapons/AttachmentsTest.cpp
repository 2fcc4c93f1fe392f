// A rifle model's attachments: its customization string picks them, their summed stat changes go into the gun's
// own copy of the weapon record, and the clamps hold whatever the attachments add, also when they add nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GunRange.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/loadout/CustomizeData.h"
#include "game/weapons/WeaponData.h"

using namespace game;
using weapontest::GunRange;

namespace {

constexpr const char* kRifle = "firstperson/AR15_Default";
// Indices into the catalogue's AllAttachments. The customization string counts differently: it has
// one number per slot, and each number picks an entry of that slot.
constexpr std::int32_t kExtendedMag = 9, kLaser = 6;

// The rifle with the catalogue's extended magazine (the magazine slot's entry 1) and laser (side rail entry 1),
// whose stats a case rewrites first.
vx_Gun& RifleWith(GunRange& range, const std::function<void(AttachWeaponStats&, AttachWeaponStats&)>& stats) {
    // The stats have to be rewritten before MakeModel, because the gun sums them up while it is
    // built. In the string the third number picks the laser and the fifth the magazine.
    CustomizeData* catalogue = CustomizeData::Instance();
    stats(catalogue->AllAttachments[kExtendedMag].m_Stats, catalogue->AllAttachments[kLaser].m_Stats);
    engine::PlayerPrefs::SetString("AR15-0", "0-0-1-0-1-0-0-0-0-0-0");
    return range.MakeModel(kRifle);
}

}  // namespace

TEST(Attachments, AMagazineAttachmentSetsTheMagazineAndTheReserveInMagazines) {
    GunRange range;
    engine::PlayerPrefs::SetString("AR15-0", "0-0-0-0-1-0-0-0-0-0-0");
    vx_Gun& gun = range.MakeModel(kRifle);
    EXPECT_EQ(gun.Info.BulletsPerClip, 40);
    EXPECT_EQ(gun.bulletsLeft, 40);
    // The reserve is counted in rounds: 5 magazines of 40 make 200. With the rifle's usual 30 it
    // would be 150.
    EXPECT_EQ(gun.numberOfClips, 200) << "five authored magazines of the new size";
    EXPECT_FLOAT_EQ(gun.Info.Weight, 0.35f + 0.1f);
}

TEST(Attachments, TheClampsHoldWhateverTheAttachmentsAdd) {
    // One row of the table: `stats` writes the two attachments before the gun is built, `check`
    // reads the finished gun.
    struct Case {
        const char* name;
        std::function<void(AttachWeaponStats& mag, AttachWeaponStats& rail)> stats;
        std::function<void(const vx_Gun&)> check;
    };
    const std::vector<Case> cases = {
        {"nothing added: the rifle keeps its record", [](auto&, auto&) {},
         [](const vx_Gun& g) {
             // All three differ from zero and lie inside their limits, so this row shows that
             // clamping leaves ordinary values alone.
             EXPECT_FLOAT_EQ(g.Info.recoilPerShotMin.x, -0.6f);
             EXPECT_FLOAT_EQ(g.Info.recoilPerShotMax.y, -0.5f);
             EXPECT_FLOAT_EQ(g.Info.KickBackAmount, 0.12f);
         }},
        {"recoil past rest", [](auto& m, auto&) { m.RecoilVerValue = 0.8f, m.RecoilHoriValue = 50; },
         [](const vx_Gun& g) {
             // -0.6 raised by 0.8 would be 0.2, and recoil may not pass 0, so it is held there.
             // The other end, max.x, is still below 0 after the same change and keeps its sum;
             // that one is compared with a tolerance because of float rounding.
             EXPECT_FLOAT_EQ(g.Info.recoilPerShotMin.x, 0);
             EXPECT_NEAR(g.Info.recoilPerShotMax.x, -0.3f, 1e-6);
             EXPECT_FLOAT_EQ(g.Info.recoilPerShotMax.y, 0);
         }},
        {"recoil far up", [](auto& m, auto&) { m.RecoilVerValue = -50, m.RecoilHoriValue = -50; },
         [](const vx_Gun& g) {
             // The other end of the range: 50 downward is held at -10, on the vertical and the
             // horizontal axis alike.
             EXPECT_FLOAT_EQ(g.Info.recoilPerShotMin.x, -10);
             EXPECT_FLOAT_EQ(g.Info.recoilPerShotMax.x, -10);
             EXPECT_FLOAT_EQ(g.Info.recoilPerShotMin.y, -10);
         }},
        {"kick far up", [](auto& m, auto&) { m.KickUpValue = 100, m.KickValue = -100; },
         [](const vx_Gun& g) {
             // The two inputs have opposite signs and yet both amounts rise, so one is added and
             // the other subtracted. Both stop at 30; the next row turns the signs round and
             // reaches the lower limit, 0.
             EXPECT_FLOAT_EQ(g.Info.KickBackAmount, 30);
             EXPECT_FLOAT_EQ(g.Info.ShakeAmount, 30);
         }},
        {"kick far down", [](auto& m, auto&) { m.KickUpValue = -100, m.KickValue = 100; },
         [](const vx_Gun& g) {
             EXPECT_FLOAT_EQ(g.Info.KickBackAmount, 0);
             EXPECT_FLOAT_EQ(g.Info.ShakeAmount, 0);
         }},
        {"times far down", [](auto& m, auto& r) { m.ADSValue = -100, r.SprintToFireValue = 100; },
         [](const vx_Gun& g) {
             // A negative ADSValue shortens the aim time, while a positive SprintToFireValue
             // shortens the sprint time. Neither falls below 0.1 s, and the next row holds both at
             // 5 s. One value sits on each attachment, so both parts must count.
             EXPECT_FLOAT_EQ(g.AimTime, 0.1f);
             EXPECT_FLOAT_EQ(g.SprintToDefaultTime, 0.1f);
         }},
        {"times far up", [](auto& m, auto& r) { m.ADSValue = 100, r.SprintToFireValue = -100; },
         [](const vx_Gun& g) {
             EXPECT_FLOAT_EQ(g.AimTime, 5);
             EXPECT_FLOAT_EQ(g.SprintToDefaultTime, 5);
         }},
        {"a burst trigger", [](auto& m, auto&) { m.SetBurst = true, m.FireRateValue = 0.06f, m.DamageValue = 31; },
         [](const vx_Gun& g) {
             // Rate and damage come out equal to the attachment's own numbers: here they replace
             // the record's values and are not added to them.
             EXPECT_EQ(g.Info.Type, GunType::Burst);
             EXPECT_FLOAT_EQ(g.Info.FireRate, 0.06f);
             EXPECT_EQ(g.Info.Damage, 31);
         }},
        {"spread and range", [](auto& m, auto& r) { r.HipFireValue = 0.3f, m.DamageRangeValue = 15; },
         [](const vx_Gun& g) {
             // Hip fire is subtracted from both spreads, giving 0.9 and 3.7; the range value is
             // added to both distances, giving 55 and 135.
             EXPECT_FLOAT_EQ(g.Info.BaseSpread, 1.2f - 0.3f);
             EXPECT_FLOAT_EQ(g.Info.MaxSpread, 4 - 0.3f);
             EXPECT_EQ(g.Info.MinRange, 40 + 15);
             EXPECT_FLOAT_EQ(g.Info.Range, 120 + 15);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new range for each row, so no gun carries over. It has to outlive the check, which
        // reads the gun made in it.
        GunRange range;
        c.check(RifleWith(range, [&](AttachWeaponStats& mag, AttachWeaponStats& rail) {
            // Both attachments are emptied first, so a row meets just the numbers it sets itself.
            // The magazine size is put back, and the row's own changes come last so that they win.
            mag = AttachWeaponStats{};
            mag.MagValue = 40;
            rail = AttachWeaponStats{};
            c.stats(mag, rail);
        }));
    }
}
