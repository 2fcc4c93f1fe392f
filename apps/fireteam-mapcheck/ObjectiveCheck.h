#pragma once
// The check of a map's game-mode objects: what every mode finds on the map, wired the way it plays.
//
// A map carries every mode's objects, since a room plays any mode on any map: per Delta spawn location two bomb
// anchors under one parent, a hostage point and a secure-area point, all on the navigation mesh; the bomb manager
// with two sites under "Bomb_Object" (plant zone, marker, bomb with its red lights), the device (trigger, marker)
// and the beep, planted by Recon; the hostage manager at the root with its own network view, the hostage (reach
// trigger, animator, marker, hit boxes on the hit-box layer tagged "BodyPart"); the extraction trigger and the
// outside area; the secure area under "Secure_Object" (tinted renderers, trigger, marker, alarm and capture
// sound); three named conquest points; the gun race on the hub (a ladder of firearms that have first-person
// models, a level-up effect and sound); the rules keeper holding each manager.
#include "CheckContext.h"

namespace mapcheck {

void ReportObjectives(Context& c);

}  // namespace mapcheck
