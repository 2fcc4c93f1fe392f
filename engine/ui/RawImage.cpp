/*
 * Takes the RawImage's texture from its asset reference at Awake, and registers the component.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Registration.h"

namespace engine {

void RawImage::Awake() {
    Graphic::Awake();
    // An empty reference leaves a texture set earlier in place.
    if (!m_textureRef.Empty()) {
        m_texture = m_textureRef.Get();
    }
}

ENGINE_REGISTER_COMPONENT(engine::RawImage, "RawImage", 0);

}  // namespace engine
