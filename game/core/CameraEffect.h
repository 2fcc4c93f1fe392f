#pragma once
// The switchboard of the room camera's image effects. Night vision follows the in-match menu's switch; the other
// effects (post-effect levels, camera and drone views, heat vision) come with the camera views.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioLowPassFilter;
class NightVision;
}  // namespace engine

namespace game {

class CameraEffect : public engine::Component {
public:
    engine::Ref<engine::NightVision> NightVision;
    engine::Ref<engine::AudioLowPassFilter> m_LowPassFiler;  // the ringing ears after a nearby blast

    template <class V>
    void Fields(V& v) {
        v("NightVision", NightVision);
        v("m_LowPassFiler", m_LowPassFiler);
    }

    // Night vision on or off.
    void OnNVGActive(bool active);
};

}  // namespace game
