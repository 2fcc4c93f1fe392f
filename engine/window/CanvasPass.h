#pragma once
// Draws the interface over the picture: every enabled canvas by sorting order, each tree in hierarchy order
// (later on top), a nested canvas that overrides the sorting in its own place. Images (colour, fill amount and
// method), raw images (the render texture a camera drew), texts (rich-text colours and sizes, outline) and the
// parts of sliders, toggles, drop-downs and input fields are their graphics; a slider or toggle authored
// without parts of its own shows its value as a bar or a box. Masks clip what is below them; canvas groups fade
// their subtree.
#include <functional>
#include <optional>

#include "engine/render/Rect.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/UiBatch.h"

namespace engine {
class GameObject;
class RenderTexture;
class World;
}  // namespace engine

namespace engine::window {

class CanvasPass {
public:
    // The GL texture a camera drew a render texture into; 0 while none has.
    using TextureLookup = std::function<unsigned(const RenderTexture*)>;
    CanvasPass(FontAtlas& fonts, TextureLookup textures);

    // Into the bound target of `width` x `height` pixels.
    void Draw(World& world, int width, int height, FrameStats& stats);

private:
    struct Space;
    void DrawObject(GameObject& object, const GameObject& root, const Space& space, std::optional<Rect> clip);
    void DrawGraphics(GameObject& object, const Space& space);

    FontAtlas& m_fonts;
    TextureLookup m_textures;
    UiBatch m_batch;
};

}  // namespace engine::window
