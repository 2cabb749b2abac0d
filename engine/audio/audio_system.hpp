#pragma once
// The world's sound output: the backend every audio source plays through (silent until the app
// installs a device backend), held still while the app is in the background, and the two
// channels a source plays on, music and effects, each with a volume of its own (the options
// screen's sliders). While the world is paused the effects fall silent and the music plays on.
// Set the backend before the first scene loads; sounds started on an earlier backend read as
// stopped.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/core/world.hpp"

namespace engine {

class AudioSource;

enum class AudioChannel { Effects, Music };
std::span<const EnumEntry> EnumEntriesOf(AudioChannel);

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

    // 0 to 1; a change is heard at once on every sound of the channel.
    float channelVolume(AudioChannel channel) const;
    void SetChannelVolume(AudioChannel channel, float volume);
    // What a sound of the channel is multiplied by now: its volume, or 0 for the effects while
    // the world is paused.
    float Gain(AudioChannel channel) const;

    // Sources that hold a voice, so that a volume change reaches them (AudioSource keeps this).
    void Track(AudioSource& source);
    void Untrack(AudioSource& source);
    // The sources holding a voice now (each in the list once).
    std::size_t soundingCount() const { return m_sounding.size(); }

    void FrameEnd() override;
    void EnterBackground() override;
    void EnterForeground() override;
    void LowMemory() override;
    void PauseChanged(bool paused) override;

  private:
    void RefreshAll();

    std::unique_ptr<AudioBackend> m_backend;
    uint32_t m_serial = 1;
    bool m_outputPaused = false;
    float m_volumes[2] = {1.0f, 1.0f};
    bool m_paused = false;
    std::vector<AudioSource*> m_sounding;
};

}  // namespace engine
