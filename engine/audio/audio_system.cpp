#include "engine/audio/audio_system.hpp"

#include <cassert>

namespace engine {

AudioSystem::AudioSystem() : m_backend(std::make_unique<SilentAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    assert(backend && "SetBackend: give a backend (SilentAudioBackend for no sound)");
    m_backend = std::move(backend);
    m_backend->SetOutputPaused(m_outputPaused);
    ++m_serial;
}

void AudioSystem::FrameEnd() {
    if (World* w = World::TryCurrent()) m_backend->Update(w->timeUs());
}

void AudioSystem::EnterBackground() {
    m_outputPaused = true;
    m_backend->SetOutputPaused(true);
}

void AudioSystem::EnterForeground() {
    m_outputPaused = false;
    m_backend->SetOutputPaused(false);
}

void AudioSystem::LowMemory() {
    m_backend->DropCaches();
}

}  // namespace engine
