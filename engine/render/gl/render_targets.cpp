/*
 * Makes and binds three kinds of framebuffer, each allocated lazily: a bind whose size (or sample
 * count) differs from the stored one makes new storage, and later binds with the same values only
 * bind. Binding clears nothing, so new storage has undefined contents until the caller clears or
 * fills it. Multisampled colour lives in a renderbuffer that no shader can sample, so it has to
 * pass through ResolveInto first; a scaled target can be sampled as it is or stretched with
 * BlitToWindow. Binds, blits and destructors all need the GL context current.
 */
#include "engine/render/gl/render_targets.hpp"

#include "engine/render/gl/gl_api.hpp"

namespace engine::gl {

ShadowMap::~ShadowMap() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depth) glDeleteTextures(1, &m_depth);
}

void ShadowMap::BeginDraw(int width, int height) {
    if (width != m_width || height != m_height) {
        if (!m_framebuffer) glGenFramebuffers(1, &m_framebuffer);
        // The texture is replaced while the framebuffer is kept, so the name from depthTexture()
        // may differ after a resize: fetch it again after BeginDraw.
        if (m_depth) glDeleteTextures(1, &m_depth);
        glGenTextures(1, &m_depth);
        glBindTexture(GL_TEXTURE_2D, m_depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A sampler2DShadow lookup now gives 1 where the point's depth is at most the stored depth
        // and 0 where it is greater; linear filtering blends those results.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
        const GLenum none = GL_NONE;
        // Nothing is attached for colour, so the framebuffer must not name a colour buffer to draw
        // to or read from.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        m_width = width;
        m_height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // The viewport is set here to the whole map; the Bind methods of the other two targets leave
    // it to the caller.
    glViewport(0, 0, m_width, m_height);
}

ScaledTarget::~ScaledTarget() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_color) glDeleteTextures(1, &m_color);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
}

void ScaledTarget::Bind(int width, int height) {
    if (width != m_width || height != m_height) {
        if (!m_framebuffer) {
            glGenFramebuffers(1, &m_framebuffer);
            glGenTextures(1, &m_color);
            glGenRenderbuffers(1, &m_depth);
        }
        // The same names get new storage, so colorTexture() stays valid across a resize.
        glBindTexture(GL_TEXTURE_2D, m_color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depth);
        m_width = width;
        m_height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void ScaledTarget::BlitToWindow(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The blit has its own filter, so GL_LINEAR smooths the stretch (960 x 540 onto 1920 x 1080,
    // say) although the texture itself is set to GL_NEAREST. Depth is not copied.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

MultisampleTarget::~MultisampleTarget() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_color) glDeleteRenderbuffers(1, &m_color);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
}

void MultisampleTarget::Bind(int width, int height, int samples) {
    if (width != m_width || height != m_height || samples != m_samples) {
        if (!m_framebuffer) {
            glGenFramebuffers(1, &m_framebuffer);
            glGenRenderbuffers(1, &m_color);
            glGenRenderbuffers(1, &m_depth);
        }
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        const int use = samples < most ? samples : most;
        glBindRenderbuffer(GL_RENDERBUFFER, m_color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depth);
        m_width = width;
        m_height = height;
        // Keeps the count asked for, not the clamped one. If 8 is asked and the driver allows 4,
        // storing 4 would make the next call with 8 look like a change and allocate again every
        // time.
        m_samples = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void MultisampleTarget::ResolveInto(unsigned framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // A multisample resolve cannot scale, hence the equal rectangles.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace engine::gl
