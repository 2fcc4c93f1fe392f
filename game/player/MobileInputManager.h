#pragma once
// The input facade: the movement stick and the look pads as the values the match pulls every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace game {

class FP_TouchPad;
class vx_Joystick;

// The look combiner: the player pad's movement plus the camera viewer's pad, when there is one.
class vx_TouchPad : public engine::Component {
public:
    engine::Ref<FP_TouchPad> Pad;
    engine::Ref<FP_TouchPad> CCTV_Panel;
    engine::Vector2 m_InputVector;

    template <class V>
    void Fields(V& v) {
        v("Pad", Pad);
        v("CCTV_Panel", CCTV_Panel);
    }

    engine::Vector2 GetInput(float sensitivity);
};

class MobileInputManager : public engine::Component {
public:
    engine::Ref<vx_Joystick> Joystick;
    engine::Ref<vx_TouchPad> TouchPad;

    template <class V>
    void Fields(V& v) {
        v("Joystick", Joystick);
        v("TouchPad", TouchPad);
    }

    // The facade of the loaded interface, cached once found; null when there is none.
    static MobileInputManager* Instance();

    // This frame's look delta scaled by the sensitivity (times 0.1).
    engine::Vector2 GetInput(float sensitivity);
    float Horizontal() const;
    float Vertical() const;
    FP_TouchPad* GetPlayerPad() const;
};

}  // namespace game
