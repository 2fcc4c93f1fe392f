/*
 * Shows a timed notice when a player falls. The public call writes both counts and hands the
 * fallen player's team to a coroutine, which opens the panel, plays that team's clip and closes
 * the panel after the wait.
 */
#include "game/hud/AliveUINotifier.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Registration.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

void AliveUINotifier::ShowAliveNotifier(Team fallen, std::int32_t deltaAlive, std::int32_t reconAlive) {
    if (DeltaAliveText) {
        DeltaAliveText->SetText(std::to_string(deltaAlive));
    }
    if (ReconAliveText) {
        ReconAliveText->SetText(std::to_string(reconAlive));
    }
    // Stopped first so that an earlier wait can't close a newer notice: with falls at 0 s and 2 s,
    // it closes at 5 s, not 3 s.
    StopCoroutine("ShowNotice");
    StartCoroutine("ShowNotice", static_cast<std::int64_t>(fallen));
}

engine::Routine AliveUINotifier::ShowNotice(Team fallen) {
    if (m_RootAnim) {
        m_RootAnim->SetBool("show", true);
        // Started from time 0, so a second fall replays the opening even while "show" is still
        // true.
        m_RootAnim->Play("Show", 0, 0.f);
    }
    if (engine::Animation* clip = (fallen == Team::Delta ? DeltaAlive : ReconAlive).Get()) {
        clip->Play("OnDie");
    }
    co_await engine::WaitForSeconds(3.f);
    if (m_RootAnim) {
        m_RootAnim->SetBool("show", false);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::AliveUINotifier, "AliveUINotifier", 0);
