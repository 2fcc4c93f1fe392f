/*
 * Runs one pooled text line through its life: SetUp writes the text, makes it opaque and restarts
 * the Hide routine, which waits, fades the line and hands its object back to the pool.
 */
#include "game/hud/vx_ChatUI.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/UIPoolManager.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

void vx_ChatUI::SetUp(const std::string& line) {
    if (m_Text) {
        m_Text->SetText(line);
    }
    if (m_Alpha) {
        m_Alpha->SetAlpha(1);
    }
    // A line set up again while still showing gets its full hold, not the rest of the earlier
    // countdown.
    StopCoroutine("Hide");
    StartCoroutine("Hide");
}

void vx_ChatUI::OnDisable() {
    StopAllCoroutines();
}

engine::Routine vx_ChatUI::Hide() {
    co_await engine::WaitForSeconds(HoldSeconds());
    float alpha = 1;
    while (alpha > 0) {
        co_await engine::WaitForEndOfFrame{};
        alpha -= engine::Time::DeltaTime();
        if (m_Alpha) {
            m_Alpha->SetAlpha(alpha);
        }
    }
    ReturnToPool();
}

void vx_ChatUI::ReturnToPool() {
    if (UI && UI->PoolManager) {
        UI->PoolManager->DespawnObject(*this);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_ChatUI, "vx_ChatUI", 0);
