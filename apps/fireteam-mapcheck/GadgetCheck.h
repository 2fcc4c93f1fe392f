#pragma once
// The check of a map's gadget objects: the match's ring pools hold a ready projectile ring for every projectile
// the weapon table launches and a blast ring (or, for smoke, a free-list pool) for what each of them explodes
// into, every ring entry carries its ring's name and is wired to the reference hub, and the item registry has a network
// view of its own.
#include "CheckContext.h"

namespace mapcheck {

void ReportGadgets(Context& c);

}  // namespace mapcheck
