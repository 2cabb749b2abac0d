#pragma once
// Sound on an SDL2 audio device: each audio source's voice is mixed in the device's callback
// (44.1 kHz stereo floats), with its volume and looping. Whether a voice is playing follows game
// time, exactly as the silent backend counts it, so game logic runs the same with or without a
// device; the device stops a voice when its clip's samples run out or it is stopped.
// Its header names no SDL type.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/sdl/clip_pcm.hpp"

namespace engine::audio {

class SdlAudioBackend final : public AudioBackend {
  public:
    static constexpr int kMaxVoices = 32;

    // The default device, playing (`start` false: opened but paused, so only Mix() consumes
    // samples, as tests want). Null with `error` set when no device opens: the caller keeps
    // the silent backend.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error, bool start = true);
    ~SdlAudioBackend() override;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                 int64_t nowUs) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice, int64_t nowUs) const override;
    void Update(int64_t nowUs) override;
    void SetOutputPaused(bool paused) override;
    void DropCaches() override;

    // True while the device is paused (not started, or the output held still).
    bool devicePaused() const;
    // Clips whose samples are kept for the next play.
    std::size_t cachedClips() const { return m_cache.size(); }

    // What the device's callback runs: `frames` stereo frames, interleaved, written to `out`.
    void Mix(float* out, int frames);
    int voicesInUse() const;
    // The device's name for the log ("dummy", a sound card's name, ...).
    const std::string& deviceName() const { return m_deviceName; }

  private:
    SdlAudioBackend() = default;

    struct Voice {
        std::shared_ptr<const ClipPcm> pcm;  // kept alive here; the mixer reads it
        std::size_t position = 0;            // next sample
        float volume = 1;
        bool loop = false;
        bool used = false;
        bool sounding = false;  // the mixer still has samples to play
        uint32_t generation = 1;
        int64_t startUs = 0;
        int64_t lengthUs = 0;
    };
    struct CachedClip {
        std::weak_ptr<const AudioClip> clip;
        float length = 0, frequency = 0;
        GeneratedSound sound = GeneratedSound::Silence;
        bool loop = false;
        std::shared_ptr<const ClipPcm> pcm;
    };

    std::shared_ptr<const ClipPcm> Samples(const std::shared_ptr<const AudioClip>& clip, bool loop);
    const Voice* Find(VoiceId id) const;
    std::size_t FreeSlot() const;
    void Release(Voice& v);
    void Lock() const;
    void Unlock() const;

    uint32_t m_device = 0;
    std::string m_deviceName;
    bool m_started = false;  // Open asked it to play
    std::array<Voice, kMaxVoices> m_voices;
    std::unordered_map<const AudioClip*, CachedClip> m_cache;
};

}  // namespace engine::audio
