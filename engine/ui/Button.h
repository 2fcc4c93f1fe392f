#pragma once
// A button: a click while interactable raises OnClick.
//
// Scene fields: "OnClick" (an action list), plus Selectable's.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    WidgetEvent<>& OnClick() { return m_onClick; }
    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("OnClick", m_onClick);
    }

private:
    WidgetEvent<> m_onClick;
};

}  // namespace engine
