#pragma once
// Plays a clip from a scene object: play, stop, volume, is-playing. A one-shot plays for its
// clip's length in game time; a looping source plays until stopped. Switching the source or its
// object off stops it. What is heard is the source's volume times its channel's (music or
// effects, see AudioSystem).

#include <cstdint>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSource : public Behaviour {
  public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // true: plays each time the source is switched on
    AudioChannel channel = AudioChannel::Effects;

    // Starts the clip from its beginning (a playing clip starts over). Nothing happens without a
    // clip or while the source or its object is switched off.
    void Play();
    void Stop();
    bool isPlaying() const;

    float volume() const;  // 0 to 1
    void SetVolume(float volume);

    // Hands the backend the volume heard now (after a channel volume changed).
    void RefreshVolume();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<AudioSource>& t);

  private:
    AudioBackend* Backend() const;
    float HeardVolume() const;

    float m_volume = 1.0f;
    VoiceId m_voice;
    uint32_t m_backendSerial = 0;
};

}  // namespace engine
