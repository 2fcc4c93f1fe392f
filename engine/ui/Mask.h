#pragma once
// Clips the elements below it to its rectangle: pointers outside it do not reach them. "ShowMaskGraphic": whether
// its own graphic is drawn (it still catches pointers either way).
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool ShowMaskGraphic() const { return m_showGraphic; }
    void SetShowMaskGraphic(bool on) { m_showGraphic = on; }
    template <class V>
    void Fields(V& v) {
        v("ShowMaskGraphic", m_showGraphic);
    }

private:
    bool m_showGraphic = true;
};

}  // namespace engine
