/*
 * Checks a weapon record's authored numbers against fixed inclusive bounds and reports each one
 * outside them to the read context, changing no value.
 */
#include "game/weapons/vx_GunInfo.h"

#include <fmt/format.h>

#include "engine/files/ReadContext.h"

#include <string_view>

namespace game {

namespace {
// Compared and shown in the field's own type, so that an authored bound such as 0.01 is inside.
template <class T>
void Check(engine::ReadContext& ctx, const std::string& weapon, std::string_view field, T value, T min, T max) {
    // Written as a test for being inside, so a NaN fails both comparisons and is reported too.
    if (value >= min && value <= max) {
        return;
    }
    // The push and pop must stay paired, or later errors would carry this field.
    ctx.PushField(field);
    ctx.Error(fmt::format("weapon '{}': {} {} is outside the allowed range {} to {}", weapon, field, value, min, max));
    ctx.PopField();
}
}  // namespace

void vx_GunInfo::ReportRangeFaults(engine::ReadContext& ctx) const {
    Check(ctx, Name, "HeadDamage", HeadDamage, 1, 100);
    Check(ctx, Name, "Damage", Damage, 1, 100);
    Check(ctx, Name, "MinDamage", MinDamage, 1, 100);
    Check(ctx, Name, "LegDamage", LegDamage, 1, 100);
    // Bounds must have the field's exact type, or T cannot be deduced; a FireRate of 5 reports "5
    // is outside the allowed range 0.01 to 4".
    Check(ctx, Name, "FireRate", FireRate, 0.01f, 4.f);
    Check(ctx, Name, "DetailFireRate", DetailFireRate, 0, 100);
    Check(ctx, Name, "ReloadTime", ReloadTime, 0.5f, 10.f);
    Check(ctx, Name, "MinRange", MinRange, 1, 700);
    Check(ctx, Name, "Range", Range, 0.5f, 700.f);
    Check(ctx, Name, "Weight", Weight, 0.f, 2.5f);
    Check(ctx, Name, "BulletsPerClip", BulletsPerClip, 0, 200);
    Check(ctx, Name, "Accuracy", Accuracy, 0, 100);
}

}  // namespace game
