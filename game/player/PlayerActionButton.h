#pragma once
// The stance and weapon buttons. Stance: a tap shorter than 0.2 s asks for the crouch stance on release, a
// longer hold asks for prone at 0.2 s. Weapon: a release after a swipe of more than about 71 pixels (or every
// release with the separate reload button on) switches weapon, a shorter one reloads.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEvents.h"

namespace game {

enum class ActionType : std::int32_t { Crouching = 0, Weapon = 1 };

constexpr std::array<std::pair<ActionType, std::string_view>, 2> EnumNames(ActionType) {
    return {{{ActionType::Crouching, "Crouching"}, {ActionType::Weapon, "Weapon"}}};
}

class PlayerActionButton : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler {
public:
    static constexpr std::int32_t kNoPointer = -2;
    static constexpr float kProneHoldTime = 0.2f;
    static constexpr float kSwitchSwipeSqr = 5000.0f;

    ActionType m_Type = ActionType::Weapon;
    engine::Vector3 m_DownPos;
    engine::Vector3 PointerUpPos;
    std::int32_t m_PointerID = kNoPointer;
    float PressingTime = 0;

    template <class V>
    void Fields(V& v) {
        v("m_Type", m_Type);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnStateChangeTimer", &PlayerActionButton::OnStateChangeTimer);
    }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    engine::Routine OnStateChangeTimer();
    void OnWeaponRelease();
};

}  // namespace game
