#pragma once
// Where sound goes: the interface the audio sources play through, and the silent backend that
// stands in without a sound device. The silent backend keeps each voice's start in game time, so
// a one-shot counts as playing for exactly its clip's length.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// One playing sound. The generation tells a finished voice from a later one in the same slot.
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts `clip` from its beginning. Times are game microseconds (World::timeUs).
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                         int64_t nowUs) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0 to 1
    virtual bool IsPlaying(VoiceId voice, int64_t nowUs) const = 0;
    // Once a frame, at its end: finished voices are let go.
    virtual void Update(int64_t nowUs) {}
    // Holds the output still (the app is in the background) or lets it play again; voices keep
    // their place.
    virtual void SetOutputPaused(bool paused) {}
    // Lets go of sound data that can be made again (memory is short); playing voices go on.
    virtual void DropCaches() {}
};

class SilentAudioBackend : public AudioBackend {
  public:
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                 int64_t nowUs) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice, int64_t nowUs) const override;
    void Update(int64_t nowUs) override;

    int voicesInUse() const;
    float VolumeOf(VoiceId voice) const;  // 0 for a voice that is gone

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        int64_t startUs = 0;
        int64_t lengthUs = 0;
        float volume = 1;
        bool loop = false;
        bool used = false;
        uint32_t generation = 1;
    };
    const Voice* Find(VoiceId id) const;
    void Release(Voice& v);
    std::vector<Voice> m_voices;
};

}  // namespace engine
