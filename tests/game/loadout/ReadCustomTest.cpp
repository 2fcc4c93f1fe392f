// The in-match customization reader: which attachment models a customization string shows, and how the chosen
// attachments' stat changes add up (some values are set by their slot, the rest add over every slot).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../GameTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/loadout/vx_ReadCustom.h"
#include "tests/engine/TempDir.h"

using namespace game;

namespace {

// Attachment 0 changes nothing; every other one changes each stat, so a value that a slot must ignore shows.
constexpr const char* kCatalogue = R"({"AllAttachments": [
  {"Name": "Plain"},
  {"Name": "Barrel", "m_Stats": {"HipFireValue": 0.2, "DamageRangeValue": 2, "RecoilVerValue": -1, "KickValue": 1,
     "MagValue": 99, "AimFog": 99, "SprintToFireValue": 9}},
  {"Name": "Optic", "m_Stats": {"AimFog": 40, "ADSValue": 0.5, "RecoilVerValue": -2, "HipFireValue": 9}},
  {"Name": "Rail", "m_Stats": {"HipFireValue": 0.4, "SprintToFireValue": 0.3, "DamageRangeValue": 100,
     "RecoilHoriValue": -1}},
  {"Name": "Grip", "m_Stats": {"RecoilVerValue": -0.5, "HipFireValue": 9, "MagValue": 99}},
  {"Name": "Mag", "m_Stats": {"MagValue": 40, "DamageValue": 33, "FireRateValue": 0.2, "KickUpValue": 2,
     "SetBurst": true, "DamageRangeValue": 3, "MovementValue": 0.5}},
  {"Name": "Stock", "m_Stats": {"RecoilVerValue": -4, "HipFireValue": 9, "ADSValue": -0.1}}
]})";

// Builds a weapon with two entries in each of seven attachment lists and drives its reader with
// customization strings. A field of the string is a position in a list, and the entry found there
// carries an ID that points into the catalogue, where its stats come from. Read takes the string
// from the preferences by weapon and operator, ReadKey takes it directly; both switch the models
// and rebuild the total. Tests store the string first, read, and then look at the models and the
// sum.
struct ReadCustomFixture : testing::Test {
    ReadCustomFixture() {
        // Written before the reader is added, so the stats come from these seven attachments.
        dir.Write("CustomizeData.json", kCatalogue);
        engine::GameObject& weapon = world.CreateGameObject("AR15");
        reader = &weapon.AddComponent<vx_ReadCustom>();
        reader->UniqueName = "AR15";
        // The id is the attachment's place in the catalogue, counted from 0, and not its place in
        // the list: the second optic sits at position 1 but has id 2. The model belongs to the
        // world, and the entry only points to it.
        auto add = [&](std::vector<vx_AttachInfoMin>& list, std::int32_t id, const std::string& name) {
            vx_AttachInfoMin entry;
            entry.ID = id;
            entry.model = &world.CreateGameObject(name, &weapon.GetTransform());
            list.push_back(entry);
        };
        auto& c = reader->Customizer;
        add(c.Barrel, 0, "Barrel0");
        add(c.Barrel, 1, "Barrel1");
        add(c.Optics, 0, "Optic0");
        add(c.Optics, 2, "Optic1");
        add(c.SideRail, 0, "Rail0");
        add(c.SideRail, 3, "Rail1");
        add(c.UnderRail, 0, "Under0");
        add(c.UnderRail, 4, "Under1");
        add(c.Mag, 0, "Mag0");
        add(c.Mag, 5, "Mag1");
        add(c.Stock, 0, "Stock0");
        add(c.Stock, 6, "Stock1");
        add(c.Charm, 0, "Charm0");
        // Both charms share id 0, the attachment without stats, so choosing the second one changes
        // the model and leaves the sum alone. Equal ids do no harm, since the choice goes by
        // position.
        add(c.Charm, 0, "Charm1");
        c.Barrel[1].FireSound.name = "audio/Suppressed";
        c.Optics[1].HasCustomAimInfo = true;
        c.Optics[1].AimPosition = {0, -0.1f, 0.2f};
        c.Optics[1].AimSize = {0.5f, 0.5f, 0.5f};
    }

    // The shown flags of entries 0 and 1 of each list, barrel to charm.
    std::array<bool, 14> Shown() const {
        std::array<bool, 14> shown{};
        const auto& c = reader->Customizer;
        std::size_t i = 0;
        // List n fills flags 2n and 2n + 1: the magazine, list 4, has 8 and 9, and the charm, list
        // 6, has 12 and 13. Each list must hold two entries, and seven lists fill the 14 flags
        // exactly.
        for (const auto* list : {&c.Barrel, &c.Optics, &c.SideRail, &c.UnderRail, &c.Mag, &c.Stock, &c.Charm}) {
            shown[i++] = (*list)[0].model->ActiveSelf();
            shown[i++] = (*list)[1].model->ActiveSelf();
        }
        return shown;
    }

    enginetest::TempDir dir;
    // The order of these members matters: the world needs the folder's path, and the scope needs
    // the world. They are destroyed in reverse, so the folder outlasts the world.
    engine::World world{gametest::QuietWorld(dir.Path())};
    engine::World::Scope scope{world};
    vx_ReadCustom* reader = nullptr;
};

TEST_F(ReadCustomFixture, NoStoredChoiceShowsTheFirstEntriesAndAddsNothing) {
    reader->Read(2);
    // Nothing is stored for this operator, so the reader falls back to eleven fields of 0.
    EXPECT_EQ(reader->m_Read, "0-0-0-0-0-0-0-0-0-0-0");
    const std::array<bool, 14> firstOnly = {true,  false, true,  false, true,  false, true,
                                            false, true,  false, true,  false, true,  false};
    EXPECT_EQ(Shown(), firstOnly);
    const AttachWeaponStats& sum = reader->m_TotalInfo().m_WeaponStats;
    EXPECT_FLOAT_EQ(sum.RecoilVerValue, 0);
    EXPECT_EQ(sum.MagValue, 0);
    EXPECT_TRUE(reader->m_TotalInfo().FireSound.Empty());
    // The neutral aim size is one on each axis, not zero.
    EXPECT_EQ(reader->m_TotalInfo().AimSize, engine::Vector3::one);
}

TEST_F(ReadCustomFixture, EachSlotSetsOrAddsItsOwnValues) {
    // Fields 0 to 5 pick the second entry of the first six lists and field 7 picks the second
    // charm; field 6 stays 0 and none of the seven lists follows it.
    engine::PlayerPrefs::SetString("AR15-2", "1-1-1-1-1-1-0-1-0-0-0");
    reader->Read(2);
    const std::array<bool, 14> secondOnly = {false, true,  false, true,  false, true,  false,
                                             true,  false, true,  false, true,  false, true};
    EXPECT_EQ(Shown(), secondOnly);
    const vx_AttachInfoMin& total = reader->m_TotalInfo();
    const AttachWeaponStats& sum = total.m_WeaponStats;
    EXPECT_EQ(total.FireSound.name, "audio/Suppressed");
    EXPECT_TRUE(total.HasCustomAimInfo);
    EXPECT_EQ(total.AimSize, engine::Vector3(0.5f, 0.5f, 0.5f));
    // 0.2 from the barrel plus 0.4 from the side rail. Optic, grip and stock each offer 9, which
    // would show at once if their slots were added.
    EXPECT_FLOAT_EQ(sum.HipFireValue, 0.6f);       // barrel and side rail only
    // 2 + 3; the side rail's 100 is left out.
    EXPECT_EQ(sum.DamageRangeValue, 5);            // barrel and magazine only
    EXPECT_FLOAT_EQ(sum.SprintToFireValue, 0.3f);  // side rail only
    EXPECT_FLOAT_EQ(sum.AimFog, 40);               // the optic's
    // Barrel and grip offer 99 each, and neither may replace the magazine's 40 or add to it.
    EXPECT_EQ(sum.MagValue, 40);                   // the magazine's
    EXPECT_EQ(sum.DamageValue, 33);
    EXPECT_FLOAT_EQ(sum.FireRateValue, 0.2f);
    EXPECT_FLOAT_EQ(sum.KickUpValue, 2);
    EXPECT_TRUE(sum.SetBurst);
    // -1 - 2 - 0.5 - 4 = -7.5, from barrel, optic, grip and stock.
    EXPECT_FLOAT_EQ(sum.RecoilVerValue, -7.5f);  // every slot adds
    EXPECT_FLOAT_EQ(sum.RecoilHoriValue, -1);
    EXPECT_FLOAT_EQ(sum.KickValue, 1);
    // 0.5 from the optic and -0.1 from the stock.
    EXPECT_FLOAT_EQ(sum.ADSValue, 0.4f);
    EXPECT_FLOAT_EQ(sum.MovementValue, 0.5f);
}

TEST_F(ReadCustomFixture, EachOperatorHasItsOwnString) {
    engine::PlayerPrefs::SetString("AR15-1", "0-0-0-0-1-0-0-0-0-0-0");
    reader->Read(1);
    EXPECT_EQ(reader->m_TotalInfo().m_WeaponStats.MagValue, 40);
    // Operator 3 has no string of its own. The total must start afresh with each read, or the 40
    // of operator 1 would remain.
    reader->Read(3);
    EXPECT_EQ(reader->m_TotalInfo().m_WeaponStats.MagValue, 0);
}

TEST_F(ReadCustomFixture, AChoiceBeyondItsListShowsNothingOfThatSlot) {
    engine::PlayerPrefs::SetString("AR15-0", "7-0-0-0-x-0-0-9-0-0-0");
    reader->Read(0);
    // A position past the end hides both models of the slot and does not fall back to the first,
    // whereas the unreadable magazine field becomes 0 and shows the first magazine.
    const std::array<bool, 14> shown = Shown();
    EXPECT_FALSE(shown[0] || shown[1]) << "barrel 7 of two";
    EXPECT_TRUE(shown[8]) << "a magazine field that is no number reads as 0";
    EXPECT_FALSE(shown[12] || shown[13]) << "charm 9 of two";
    EXPECT_TRUE(reader->m_TotalInfo().FireSound.Empty());
}

TEST_F(ReadCustomFixture, TheSpectatorFormTakesEightFieldsAndKeepsTheRest) {
    reader->AllID[8] = 2;
    reader->AllID[10] = 1;
    // Nine fields come in, but only 0 to 7 are taken: the ninth is 0 and AllID[8] still keeps its
    // 2. AllID[10] lies past the end of the text and keeps its 1.
    reader->ReadKey("0-0-0-0-1-1-0-1-0");
    EXPECT_EQ(reader->m_TotalInfo().m_WeaponStats.MagValue, 40);
    EXPECT_EQ(reader->AllID[8], 2);
    EXPECT_EQ(reader->AllID[10], 1);
    reader->ReadKey("");
    EXPECT_EQ(reader->m_Read, "0-0-0-0-0-0-0-0-0");
    // The 40 from the call before is gone, so ReadKey also rebuilds the total and does not add to
    // it.
    EXPECT_EQ(reader->m_TotalInfo().m_WeaponStats.MagValue, 0);
}

TEST_F(ReadCustomFixture, TheLaserRailIsHiddenByTheLaserType) {
    for (CustomizeLaserType type : {CustomizeLaserType::SideRail, CustomizeLaserType::UnderRail}) {
        // Shows the first entry of both rails again. Without it the side rail hidden in the first
        // pass would still be hidden in the second, where it is expected to show.
        reader->Read(0);
        reader->Customizer.m_LaserType = type;
        reader->DisableLaser();
        const bool side = type == CustomizeLaserType::SideRail;
        EXPECT_EQ(reader->Customizer.SideRail[0].model->ActiveSelf(), !side);
        EXPECT_EQ(reader->Customizer.UnderRail[0].model->ActiveSelf(), side);
    }
}

}  // namespace
