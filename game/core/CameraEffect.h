#pragma once
// The switchboard of the room camera's image effects. Night vision follows the in-match menu's switch; the other
// effects (post-effect levels, camera and drone views, heat vision) come with the camera views.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class NightVision;
}

namespace game {

class CameraEffect : public engine::Component {
public:
    engine::Ref<engine::NightVision> NightVision;

    template <class V>
    void Fields(V& v) {
        v("NightVision", NightVision);
    }

    // Night vision on or off.
    void OnNVGActive(bool active);
};

}  // namespace game
