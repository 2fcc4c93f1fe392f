#pragma once
// The notice of a fallen player in the elimination modes: both teams' alive numbers, shown for 3 s.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Team.h"

namespace engine {
class Animation;
class Animator;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class AliveUINotifier : public engine::Component {
public:
    engine::Ref<engine::Text> DeltaAliveText;
    engine::Ref<engine::Text> ReconAliveText;
    engine::Ref<engine::CanvasGroup> m_RootGroup;
    engine::Ref<engine::Animation> DeltaAlive;  // clip "OnDie"
    engine::Ref<engine::Animation> ReconAlive;
    engine::Ref<engine::Animator> m_RootAnim;  // a boolean "show" and a state "Show"

    template <class V>
    void Fields(V& v) {
        v("DeltaAliveText", DeltaAliveText);
        v("ReconAliveText", ReconAliveText);
        v("m_RootGroup", m_RootGroup);
        v("DeltaAlive", DeltaAlive);
        v("ReconAlive", ReconAlive);
        v("m_RootAnim", m_RootAnim);
    }
    template <class M>
    static void Methods(M& m) {
        m("ShowNotice", &AliveUINotifier::ShowNotice);
    }

    void ShowAliveNotifier(Team fallen, std::int32_t deltaAlive, std::int32_t reconAlive);

private:
    engine::Routine ShowNotice(Team fallen);
};

}  // namespace game
