#pragma once
// What `play --stats` reports when the run ends: each frame's time (the work of the frame, not
// the wait for the next one), split into update, physics, drawing and presenting, and the
// renderer's draw calls and triangles, as medians and the slowest tenth. The first frames,
// which make shaders and upload meshes, are left out.

#include <string>
#include <vector>

namespace app {

struct FrameSample {
    double frame = 0;    // seconds: events, the world's step and the swap
    double update = 0;   // the step without its fixed steps and drawing
    double physics = 0;  // fixed steps: FixedUpdate and the physics step
    double drawing = 0;  // the renderer and the interface building the frame
    double present = 0;  // the swap: a software renderer finishes the picture here
    int drawCalls = 0;
    int triangles = 0;
};

class FrameStats {
  public:
    static constexpr int kWarmUpFrames = 30;

    void Add(const FrameSample& sample);
    int frames() const { return static_cast<int>(m_samples.size()); }
    // The report's lines; `what` names the run ("1280x720, quality High").
    std::string Report(const std::string& what) const;

  private:
    int m_seen = 0;
    std::vector<FrameSample> m_samples;
};

}  // namespace app
