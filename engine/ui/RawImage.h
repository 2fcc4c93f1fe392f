#pragma once
// Shows a texture as it is, typically a render target a camera draws into (the same RenderTexture asset name
// on both).
//
// Scene fields: "Texture" (a RenderTexture asset), "UVRect", plus Graphic's.
#include <memory>

#include "engine/files/AssetRef.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<RenderTexture> Texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { m_texture = std::move(texture); }
    const Rect& UVRect() const { return m_uvRect; }
    void SetUVRect(Rect r) { m_uvRect = r; }

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("Texture", m_textureRef);
        v("UVRect", m_uvRect);
    }

    void Awake() override;

private:
    AssetRef<RenderTexture> m_textureRef;
    std::shared_ptr<RenderTexture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine
