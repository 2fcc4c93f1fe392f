/*
 * Turns a weapon model's customization string into visible models and one stat total. Read and
 * ReadKey differ in where the string comes from and how many fields they take; both fill AllID and
 * then call Apply, which redoes the whole result from it. Each number in AllID is a position in
 * one slot's list, and the entry found there leads by its ID to the catalogue's stats.
 */
#include "game/loadout/vx_ReadCustom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tools/NumberFormat.h"
#include "game/core/PropertiesKeys.h"
#include "game/lobby/TextFields.h"

ENGINE_REGISTER_COMPONENT(game::vx_ReadCustom, "vx_ReadCustom", 0);

namespace game {

namespace {

// Fills the first `count` fields from the text; a field that is absent or no whole number reads as 0.
void ReadFields(std::string_view text, std::size_t count, std::array<std::int32_t, vx_ReadCustom::kFields>& out) {
    // Entries of out from count onwards are not touched. With a count of 8 and the text "2-x-1",
    // the first eight become 2, 0, 1 and five zeros.
    const std::vector<std::string_view> fields = SplitFields(text, '-');
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<std::int32_t> value = i < fields.size() ? ParseWholeNumber(fields[i]) : std::nullopt;
        out[i] = value.value_or(0);
    }
}

// An entry may have no model, so an empty reference is passed over.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

enum class AttachSlot { Barrel, Optic, SideRail, UnderRail, Mag, Stock };

// Adds one chosen entry to the total: some values are set by the slot, the rest add up over every slot.
void AddToTotal(AttachSlot slot, const vx_AttachInfoMin& entry, const AttachWeaponStats& stats,
                vx_AttachInfoMin& total) {
    // Values set with = belong to one slot, while those added with += can come from several: a
    // barrel's HipFireValue of 2 and a side rail's of -1 give 1. Sound and aim data come from the
    // weapon's own entry, the numbers from the stats passed in.
    AttachWeaponStats& sum = total.m_WeaponStats;
    switch (slot) {
        case AttachSlot::Barrel:
            total.FireSound = entry.FireSound;
            sum.HipFireValue += stats.HipFireValue;
            sum.DamageRangeValue += stats.DamageRangeValue;
            break;
        case AttachSlot::Optic:
            total.HasCustomAimInfo = entry.HasCustomAimInfo;
            total.CanIgnoreNVGAim = entry.CanIgnoreNVGAim;
            total.AimPosition = entry.AimPosition;
            total.AimRot = entry.AimRot;
            total.AimSize = entry.AimSize;
            sum.AimFog = stats.AimFog;
            break;
        case AttachSlot::SideRail:
            sum.HipFireValue += stats.HipFireValue;
            sum.SprintToFireValue += stats.SprintToFireValue;
            break;
        case AttachSlot::Mag:
            sum.MagValue = stats.MagValue;
            sum.DamageRangeValue += stats.DamageRangeValue;
            sum.DamageValue = stats.DamageValue;
            sum.FireRateValue = stats.FireRateValue;
            sum.KickUpValue += stats.KickUpValue;
            sum.SetBurst = stats.SetBurst;
            break;
        // These two slots have no values of their own and add only to the shared sums below.
        case AttachSlot::UnderRail:
        case AttachSlot::Stock:
            break;
    }
    sum.RecoilVerValue += stats.RecoilVerValue;
    sum.RecoilHoriValue += stats.RecoilHoriValue;
    sum.KickValue += stats.KickValue;
    sum.ADSValue += stats.ADSValue;
    sum.MovementValue += stats.MovementValue;
}

}  // namespace

void vx_ReadCustom::Read(std::int32_t operatorId) {
    // The key joins model and operator, so one weapon can be customized differently for each
    // operator.
    const std::string key = engine::Format(PropertiesKeys::CustomizePrefix, UniqueName, operatorId);
    m_Read = engine::PlayerPrefs::GetString(key, std::string(PropertiesKeys::DefaultCustomizeKey));
    ReadFields(m_Read, kFields, AllID);
    Apply();
}

void vx_ReadCustom::ReadKey(std::string_view m_Key) {
    m_Read = m_Key.empty() ? "0-0-0-0-0-0-0-0-0" : std::string(m_Key);
    // The reticle and sticker fields stay as they are.
    ReadFields(m_Read, 8, AllID);
    Apply();
}

void vx_ReadCustom::Apply() {
    // Starting from a fresh total keeps a second read from adding on top of the first.
    m_Total = vx_AttachInfoMin{};
    const CustomizeData* catalogue = CustomizeData::Instance();
    // The row number is the field number in AllID: barrel 0, optic 1, side rail 2, under rail 3,
    // magazine 4, stock 5. Moving a row would give stored strings another meaning.
    const struct {
        AttachSlot slot;
        std::vector<vx_AttachInfoMin>* list;
    } slots[] = {{AttachSlot::Barrel, &Customizer.Barrel},     {AttachSlot::Optic, &Customizer.Optics},
                 {AttachSlot::SideRail, &Customizer.SideRail}, {AttachSlot::UnderRail, &Customizer.UnderRail},
                 {AttachSlot::Mag, &Customizer.Mag},           {AttachSlot::Stock, &Customizer.Stock}};
    for (std::size_t field = 0; field < std::size(slots); ++field) {
        std::vector<vx_AttachInfoMin>& list = *slots[field].list;
        for (std::size_t i = 0; i < list.size(); ++i) {
            vx_AttachInfoMin& entry = list[i];
            // A number outside the list matches no entry: with three entries, a 5 hides all three
            // models and adds nothing.
            const bool chosen = static_cast<std::int32_t>(i) == AllID[field];
            SetShown(entry.model, chosen);
            if (!chosen) {
                continue;
            }
            if (slots[field].slot == AttachSlot::Barrel) {
                SetShown(entry.ParticleToDisable, false);
            }
            // Without a catalogue or a matching item the entry adds default stats, yet its sound
            // or aim data still count.
            const vx_AttachInfo* item = catalogue ? catalogue->GetAttachment(entry.ID) : nullptr;
            AddToTotal(slots[field].slot, entry, item ? item->m_Stats : AttachWeaponStats{}, m_Total);
        }
    }
    // Field 7 picks the charm, which is only shown or hidden and has no part in the total.
    for (std::size_t i = 0; i < Customizer.Charm.size(); ++i) {
        SetShown(Customizer.Charm[i].model, static_cast<std::int32_t>(i) == AllID[7]);
    }
}

void vx_ReadCustom::DisableLaser() {
    const auto& rail =
        Customizer.m_LaserType == CustomizeLaserType::SideRail ? Customizer.SideRail : Customizer.UnderRail;
    // Every entry of the rail is hidden, not just the chosen one; the next Apply shows the chosen
    // model again.
    for (const vx_AttachInfoMin& entry : rail) {
        SetShown(entry.model, false);
    }
}

}  // namespace game
