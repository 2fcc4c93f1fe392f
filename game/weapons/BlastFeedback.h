#pragma once
// What a blast makes the local player feel, as events: the damage feedback on the player's screen and in its
// ears listens to them. Raised only for the local player, on the device that sees the blast.
//
//     BlastFeedback::OnEyeRinging() += Slot(&MyOverlay::Muffle);
#include <cstdint>

#include "engine/core/Event.h"

namespace game {

class BlastFeedback {
public:
    BlastFeedback() = delete;

    using Ringing = engine::Event<>;
    using Dirt = engine::Event<>;
    using Flash = engine::Event<std::int32_t>;  // (strength: the blast's falloff at the player)

    static Ringing& OnEyeRinging();
    static Dirt& OnDirtEffect();
    static Flash& OnFlashBang();
};

}  // namespace game
