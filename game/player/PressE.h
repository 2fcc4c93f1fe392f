#pragma once
// The interact prompt's guard: showing or hiding the prompt lets go of the interact button without an event.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class vx_TouchHelper;

class PressE : public engine::Component {
public:
    engine::Ref<vx_TouchHelper> TouchHelper;

    template <class V>
    void Fields(V& v) {
        v("TouchHelper", TouchHelper);
    }

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
