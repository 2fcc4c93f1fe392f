#pragma once
// A picture drawn into: a colour texture (RGBA, 8 bits) with depth and stencil, of a size that can change.
// The screen's frame is one; every render texture a camera draws into is another, and a raw image showing that
// texture samples its colour.
#include "engine/render/PixelImage.h"

namespace engine::window {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // A new size drops what was drawn.
    void Resize(int width, int height);
    void Bind() const;
    unsigned Texture() const { return m_texture; }
    unsigned Framebuffer() const { return m_fbo; }
    // The picture, rows from the top (GL reads them from the bottom).
    PixelImage Read() const;

private:
    void Create();
    void Release();

    int m_width, m_height;
    unsigned m_fbo = 0, m_texture = 0, m_depth = 0;
};

}  // namespace engine::window
