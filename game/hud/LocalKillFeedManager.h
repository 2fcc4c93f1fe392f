#pragma once
// The running total beside the local player's score lines: every score event adds to the target, the shown
// value counts up to it at CountSpeed points per second ("+100"), and two seconds after the last count the total
// fades out and starts again from 0.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class LocalKillFeedManager : public engine::Component {
public:
    engine::Ref<engine::Text> m_TotalPoint;
    engine::Ref<engine::Animation> m_TotalAnim;  // clip "Total_Show"
    engine::Ref<engine::CanvasGroup> m_Alpha;
    float CountSpeed = 200;
    float m_ScoreCache = 0;   // on display
    float m_TargetScore = 0;  // to reach

    template <class V>
    void Fields(V& v) {
        v("m_TotalPoint", m_TotalPoint);
        v("m_TotalAnim", m_TotalAnim);
        v("m_Alpha", m_Alpha);
        v("CountSpeed", CountSpeed);
    }
    template <class M>
    static void Methods(M& m) {
        m("Count", &LocalKillFeedManager::Count);
        m("HideTotal", &LocalKillFeedManager::HideTotal);
    }

    void StartTotalCounter(std::int32_t amount);

private:
    engine::Routine Count(std::int32_t amount);
    engine::Routine HideTotal();
    void Show();
};

}  // namespace game
