#pragma once
// Off-screen framebuffers: the sun's shadow map (a depth texture read with comparison, the
// cascades side by side; a second one keeps the static scenery's depth between frames), the colour
// target a 3D view is drawn into when it is not drawn on the window itself (a resolution scale
// below 1, smooth edges resolved from samples, or a map kept between frames), and the
// multisampled target for smooth edges.

namespace engine::gl {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the map `width` x `height` texels (again, when that changed) and binds it for
    // drawing.
    void BeginDraw(int width, int height);
    void BeginDraw(int size) { BeginDraw(size, size); }
    unsigned depthTexture() const { return m_depth; }
    unsigned framebuffer() const { return m_framebuffer; }
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    unsigned m_framebuffer = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
};

class ScaledTarget {
  public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Makes the target `width` x `height` pixels (again, when that changed) and binds it.
    void Bind(int width, int height);
    // Stretches it onto the default framebuffer of `width` x `height`, filtered, and binds that.
    void BlitToWindow(int width, int height) const;
    unsigned framebuffer() const { return m_framebuffer; }
    // The colour, a texture the size of the target (read texel for pixel).
    unsigned colorTexture() const { return m_color; }

  private:
    unsigned m_framebuffer = 0, m_color = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
};

class MultisampleTarget {
  public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Makes the target `width` x `height` pixels of `samples` each (as many as the driver
    // allows), again when that changed, and binds it.
    void Bind(int width, int height, int samples);
    // Averages the samples into `framebuffer` (same size, single-sampled) and binds that.
    void ResolveInto(unsigned framebuffer) const;

  private:
    unsigned m_framebuffer = 0, m_color = 0, m_depth = 0;
    int m_width = 0, m_height = 0, m_samples = 0;
};

}  // namespace engine::gl
