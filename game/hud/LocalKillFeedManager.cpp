/*
 * Runs the score total as two coroutines: Count raises the shown value to the target and then
 * starts HideTotal, which waits, fades and clears both values.
 */
#include "game/hud/LocalKillFeedManager.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/tools/NumberFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

void LocalKillFeedManager::StartTotalCounter(std::int32_t amount) {
    // Both are stopped by name, so no old fade or count works against the new one. The scores are
    // left alone: a new event during the wait or fade adds to the total still held.
    StopCoroutine("HideTotal");
    StopCoroutine("Count");
    StartCoroutine("Count", amount);
}

void LocalKillFeedManager::Show() {
    if (m_TotalPoint) {
        const auto whole = static_cast<std::int32_t>(std::floor(m_ScoreCache));
        m_TotalPoint->SetText(std::string(m_ScoreCache > 0 ? "+" : "") + engine::ToString(whole, "000"));
    }
}

engine::Routine LocalKillFeedManager::Count(std::int32_t amount) {
    if (m_TotalAnim) {
        m_TotalAnim->Play("Total_Show");
    }
    if (m_Alpha) {
        m_Alpha->SetAlpha(1);
    }
    m_TargetScore += static_cast<float>(amount);
    while (m_ScoreCache < m_TargetScore) {
        m_ScoreCache += engine::Time::DeltaTime() * CountSpeed;
        Show();
        co_await engine::WaitForEndOfFrame{};
    }
    // The last step may overshoot, so the exact target is restored; a negative amount skips the
    // loop and lands here directly.
    m_ScoreCache = m_TargetScore;
    Show();
    StartCoroutine("HideTotal");
}

engine::Routine LocalKillFeedManager::HideTotal() {
    co_await engine::WaitForSeconds(2.f);
    float alpha = m_Alpha ? m_Alpha->Alpha() : 0.f;
    while (alpha > 0) {
        co_await engine::WaitForEndOfFrame{};
        alpha -= engine::Time::DeltaTime();
        if (m_Alpha) {
            m_Alpha->SetAlpha(alpha);
        }
    }
    m_ScoreCache = 0;
    m_TargetScore = 0;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::LocalKillFeedManager, "LocalKillFeedManager", 0);
