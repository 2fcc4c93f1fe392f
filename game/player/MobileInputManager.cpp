/*
 * Puts the joystick and the touch pads behind one object that callers fetch through Instance.
 * vx_TouchPad sums the movement of its two pads, MobileInputManager passes it on, and a missing
 * stick or pad counts as zero input.
 */
#include "game/player/MobileInputManager.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/player/FP_TouchPad.h"
#include "game/player/vx_Joystick.h"

namespace game {
namespace {

struct CachedFacade {
    engine::Ref<MobileInputManager> instance;
};

}  // namespace

engine::Vector2 vx_TouchPad::GetInput(float sensitivity) {
    // Starting from zero keeps a second call in the same frame from adding to the first. At
    // sensitivity 2 a drag of 30 pixels gives 30 * 0.2 = 6.
    m_InputVector = engine::Vector2::zero;
    if (Pad) {
        m_InputVector = Pad->LookInput() * (sensitivity * 0.1f);
    }
    if (CCTV_Panel) {
        m_InputVector += CCTV_Panel->LookInput() * (sensitivity * 0.1f);
    }
    return m_InputVector;
}

MobileInputManager* MobileInputManager::Instance() {
    CachedFacade& cached = engine::World::Current().Static<CachedFacade>();
    // The cache belongs to the current world. A failed search is not remembered, so later calls
    // search again until a facade exists.
    if (!cached.instance) {
        cached.instance = engine::FindObjectOfType<MobileInputManager>(true);
    }
    return cached.instance.Get();
}

engine::Vector2 MobileInputManager::GetInput(float sensitivity) {
    return TouchPad ? TouchPad->GetInput(sensitivity) : engine::Vector2::zero;
}

float MobileInputManager::Horizontal() const {
    return Joystick ? Joystick->Horizontal() : 0.0f;
}

float MobileInputManager::Vertical() const {
    return Joystick ? Joystick->Vertical() : 0.0f;
}

FP_TouchPad* MobileInputManager::GetPlayerPad() const {
    return TouchPad ? TouchPad->Pad.Get() : nullptr;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_TouchPad, "vx_TouchPad", 0);
ENGINE_REGISTER_COMPONENT(game::MobileInputManager, "MobileInputManager", 0);
