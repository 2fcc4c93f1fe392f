#pragma once
// One kill-feed entry handed to the interface: who killed whom with what, and the colours of the two names.
#include <string>

#include "engine/tools/Color.h"

namespace game {

struct KillFeed {
    std::string Killer;
    std::string Killed;
    std::string HowKill;  // weapon name or cause; empty for a notice without icon
    engine::Color KillerColor = engine::Color::white;
    engine::Color KilledColor = engine::Color::white;
};

}  // namespace game
