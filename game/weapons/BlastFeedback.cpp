/*
 * Keeps the three blast events in storage of the current world, so a subscription made in one
 * world does not receive events raised in another.
 */
#include "game/weapons/BlastFeedback.h"

#include "engine/core/World.h"

namespace game {

namespace {
struct FeedbackEvents {
    BlastFeedback::Ringing ringing;
    BlastFeedback::Dirt dirt;
    BlastFeedback::Flash flash;
};

FeedbackEvents& Events() {
    return engine::World::Current().Static<FeedbackEvents>();
}
}  // namespace

BlastFeedback::Ringing& BlastFeedback::OnEyeRinging() {
    return Events().ringing;
}
BlastFeedback::Dirt& BlastFeedback::OnDirtEffect() {
    return Events().dirt;
}
BlastFeedback::Flash& BlastFeedback::OnFlashBang() {
    return Events().flash;
}

}  // namespace game
