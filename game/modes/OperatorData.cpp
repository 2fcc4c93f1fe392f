/*
 * Checks the authored operator data and reports what is out of range to the read context; it
 * corrects nothing. The catalogue check runs from Fields only when the visitor is a reader. The
 * checks do not stop at the first fault, so one pass names them all.
 */
#include "game/modes/OperatorData.h"

#include <fmt/format.h>

#include "engine/files/ReadContext.h"

namespace game {

namespace {
// The field is pushed only around the error, and the pop must match it, or later errors would
// carry the wrong field.
void Fault(engine::ReadContext& ctx, const std::string& agent, const char* field, const std::string& what) {
    ctx.PushField(field);
    ctx.Error(fmt::format("operator '{}': {} {}", agent, field, what));
    ctx.PopField();
}
}  // namespace

void OperatorData::ReportEmpty(engine::ReadContext& ctx) const {
    if (Agents.empty()) {
        ctx.PushField("Agents");
        ctx.Error("the catalogue needs at least one operator: operator 0 is every player's first");
        ctx.PopField();
    }
}

void AgentInfo::ReportFaults(engine::ReadContext& ctx) const {
    if (Health < 1) {
        Fault(ctx, AgentName, "Health", fmt::format("{} is below 1", Health));
    }
    // Written as a negation so that NaN, which fails every ordered comparison, is reported as
    // well.
    if (!(RunningSpeed > 0)) {
        Fault(ctx, AgentName, "RunningSpeed", fmt::format("{} is not above 0", RunningSpeed));
    }
    // Zero passes here, unlike for Health. The first pair is spelled out because it fixes the
    // element type for the braced pairs after it.
    for (auto [field, value] :
         {std::pair{"ArmorValue", ArmorValue}, {"Speed", Speed}, {"SpecialGadget", SpecialGadget}}) {
        if (value < 0) {
            Fault(ctx, AgentName, field, fmt::format("{} is below 0", value));
        }
    }
    for (auto [field, list] : {std::pair{"PrimaryWeapon", &PrimaryWeapon},
                               {"SecondaryWeapon", &SecondaryWeapon},
                               {"GadgetWeapon", &GadgetWeapon}}) {
        // Each bad entry gets its own error; id 0 is accepted, -1 is not.
        for (const ClassInfo& weapon : *list) {
            if (weapon.ID < 0) {
                Fault(ctx, AgentName, field, fmt::format("holds the weapon id {}", weapon.ID));
            }
        }
    }
}

}  // namespace game
