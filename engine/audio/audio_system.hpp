#pragma once
// The world's sound output: the backend every audio source plays through (silent until the app
// installs a device backend), held still while the app is in the background. Set the backend before
// the first scene loads; sounds started on an earlier backend read as stopped.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/world.hpp"

namespace engine {

class AudioSystem : public System {
  public:
    AudioSystem();
    static AudioSystem& Of(World& world) { return world.Service<AudioSystem>(); }

    AudioBackend& backend() { return *m_backend; }
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Changes with every SetBackend, so a source can tell its voice belongs to an older one.
    uint32_t backendSerial() const { return m_serial; }

    // True while the app is in the background: the backend's output is held still.
    bool outputPaused() const { return m_outputPaused; }

    void FrameEnd() override;
    void EnterBackground() override;
    void EnterForeground() override;
    void LowMemory() override;

  private:
    std::unique_ptr<AudioBackend> m_backend;
    uint32_t m_serial = 1;
    bool m_outputPaused = false;
};

}  // namespace engine
