/*
 * Keeps an offscreen framebuffer with a colour texture and a depth-stencil buffer, and reads its
 * picture back to memory. Create and Release handle the three GL objects as a set, and Resize runs
 * one after the other when the size really changes. Draw after Bind, which also sets the viewport;
 * Read can follow at any time while the context is current.
 */
#include "engine/window/RenderTarget.h"

#include <algorithm>
#include <cstring>

#include "engine/window/Gl.h"

namespace engine::window {

// A size of zero or less becomes 1, so the framebuffer has real storage even when a window
// collapses.
RenderTarget::RenderTarget(int width, int height) : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    Create();
}

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Create() {
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    // Fresh storage has undefined contents, so it is cleared to opaque black. The new framebuffer
    // stays bound afterwards, both here and after a Resize that rebuilds.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderTarget::Release() {
    glDeleteFramebuffers(1, &m_fbo);
    glDeleteRenderbuffers(1, &m_depth);
    glDeleteTextures(1, &m_texture);
    m_fbo = m_depth = m_texture = 0;
}

void RenderTarget::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_width && height == m_height) {
        return;
    }
    // The old picture is lost and the texture may get a new name, so users must fetch it again
    // after a resize.
    Release();
    m_width = width;
    m_height = height;
    Create();
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_width, m_height);
}

PixelImage RenderTarget::Read() const {
    PixelImage image;
    image.width = m_width;
    image.height = m_height;
    image.rgba.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    // Only the read binding changes, so drawing continues into the current target.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y) {
        // GL returns the bottom row first while the image starts at the top: with a height of 4,
        // row 0 is copied from row 3 and row 3 from row 0.
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(m_height - 1 - y) * row], row);
    }
    return image;
}

}  // namespace engine::window
