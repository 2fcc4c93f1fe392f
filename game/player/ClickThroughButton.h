#pragma once
// An on-screen button whose finger also steers the view: the press runs the button's actions and, when the look
// pad is free, hands the finger to the pad until it is lifted or a finger on the pad itself takes over.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/files/ActionList.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class ClickThroughButton : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::DragHandler,
                           public engine::PointerUpHandler {
public:
    engine::ActionList OnPointerDownEvent;
    engine::ActionList OnPointerUpEvent;

    template <class V>
    void Fields(V& v) {
        v("OnPointerDownEvent", OnPointerDownEvent);
        v("OnPointerUpEvent", OnPointerUpEvent);
    }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};

}  // namespace game
