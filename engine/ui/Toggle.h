#pragma once
// An on/off switch: a click while interactable flips it; a change raises OnValueChanged with the new state. Its
// "Graphic" (the check mark) is shown exactly while it is on.
//
// Scene fields: "IsOn", "Graphic", "OnValueChanged", plus Selectable's.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    WidgetEvent<bool>& OnValueChanged() { return m_onValueChanged; }
    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic) {
        m_graphic = graphic;
        ShowState();
    }
    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("IsOn", m_isOn);
        v("Graphic", m_graphic);
        v("OnValueChanged", m_onValueChanged);
    }

    void OnEnable() override { ShowState(); }

private:
    void ShowState();

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    WidgetEvent<bool> m_onValueChanged;
};

}  // namespace engine
