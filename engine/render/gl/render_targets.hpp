#pragma once
// Off-screen framebuffers: the sun's shadow map (a depth texture read with comparison) and the
// lower-resolution colour target that quality levels with a resolution scale below 1 draw the
// 3D view into before it is stretched onto the window.

namespace engine::gl {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the map `size` texels square (again, when the size changed) and binds it for drawing.
    void BeginDraw(int size);
    unsigned depthTexture() const { return m_depth; }
    int size() const { return m_size; }

  private:
    unsigned m_framebuffer = 0, m_depth = 0;
    int m_size = 0;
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

  private:
    unsigned m_framebuffer = 0, m_color = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
};

}  // namespace engine::gl
