/*
 * Mixes one-shot and looping clips from a fixed set of voice slots into an SDL output device. Play
 * fetches rendered samples, claims a slot under the device lock and returns an id made of slot and
 * generation; SDL's audio thread then pulls frames through Callback into Mix. Two clocks run side
 * by side: Mix silences a voice when its samples run out, while IsPlaying and Update go by the
 * caller's nowUs and free the slot. The lock guards the voices, not the clip cache, which Mix
 * never touches.
 */
#include "engine/audio/sdl/sdl_audio_backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace engine::audio {
namespace {

// Runs on SDL's audio thread with the device lock already held, so Mix takes no lock itself. A
// stereo float frame is 8 bytes: 8192 bytes are 1024 frames.
void Callback(void* self, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream), frames);
}

// A null clip or a zero, negative or NaN length gives 0. The cap keeps the product within int64_t
// even for an infinite length; 0.5 s becomes 500000.
int64_t LengthUs(const AudioClip* clip) {
    const double seconds = clip && clip->length > 0 ? static_cast<double>(clip->length) : 0.0;
    return static_cast<int64_t>(std::llround(std::min(seconds, 1e9) * 1e6));
}

// False on a Linux machine with no sound at all: no sound cards and no sound server. Asking SDL
// there only makes the ALSA library print a page of complaints before it fails.
bool MaySound() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A driver named by the user wins over the probing below, since it may need no hardware at
    // all.
    const char* named = SDL_getenv("SDL_AUDIODRIVER");
    if (named && *named) return true;
    // With an error code, exists() answers false on an unreadable path instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* server = SDL_getenv("PULSE_SERVER"); server && *server) return true;
    if (const char* run = SDL_getenv("XDG_RUNTIME_DIR"); run && *run) {
        const std::filesystem::path dir(run);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error, bool start) {
    if (!MaySound()) {
        error = "no sound device (no sound card or sound server on this machine)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Callback;
    // The callback keeps this raw pointer, so the backend must stay at its address until the
    // device is closed.
    want.userdata = b.get();
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the device really takes.
    b->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (b->m_device == 0) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        // The backend's destructor does nothing while m_device is 0, so the subsystem is given
        // back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    b->m_deviceName = driver ? driver : "";
    b->m_started = start;
    // SDL opens a device paused, so no callback runs before this call.
    if (start) SDL_PauseAudioDevice(b->m_device, 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (m_device) {
        // Closing ends the callback before the voices it reads are destroyed.
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Lock() const {
    SDL_LockAudioDevice(m_device);
}

void SdlAudioBackend::Unlock() const {
    SDL_UnlockAudioDevice(m_device);
}

std::shared_ptr<const ClipPcm> SdlAudioBackend::Samples(
    const std::shared_ptr<const AudioClip>& clip, bool loop) {
    CachedClip& c = m_cache[clip.get()];
    // The key is a bare address, which a new clip may get after an old one dies; the weak pointer
    // tells them apart. The other fields catch a clip edited since it was rendered. There is one
    // entry per clip, so switching `loop` renders again.
    const bool same = c.clip.lock() == clip && c.length == clip->length &&
                      c.frequency == clip->frequency && c.sound == clip->sound && c.loop == loop;
    if (!same) {
        c.clip = clip;
        c.length = clip->length;
        c.frequency = clip->frequency;
        c.sound = clip->sound;
        c.loop = loop;
        c.pcm = RenderClip(*clip, loop);
    }
    // Forget clips that are gone, now and then (plays are rare next to frames).
    if (m_cache.size() > 64)
        std::erase_if(m_cache, [](const auto& entry) { return entry.second.clip.expired(); });
    // `c` survives the sweep: the caller's `clip` keeps this entry from expiring, and erasing
    // others leaves the reference valid.
    return c.pcm;
}

std::size_t SdlAudioBackend::FreeSlot() const {
    std::size_t oldest = m_voices.size();
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        const Voice& v = m_voices[i];
        if (!v.used) return i;
        // All in use: the one-shot that started first gives way.
        if (!v.loop && (oldest == m_voices.size() || v.startUs < m_voices[oldest].startUs))
            oldest = i;
    }
    // Still m_voices.size() when every slot holds a loop; Play then starts nothing and returns a
    // default id.
    return oldest;
}

VoiceId SdlAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                              int64_t nowUs) {
    if (!clip) return {};
    std::shared_ptr<const ClipPcm> pcm = Samples(clip, loop);
    // Rendering is done before locking, so a slow first play does not hold up the audio thread.
    Lock();
    const std::size_t slot = FreeSlot();
    VoiceId id;
    if (slot < m_voices.size()) {
        Voice& v = m_voices[slot];
        // Moves the generation on, so the id of the voice that gave way no longer matches this
        // slot.
        if (v.used) Release(v);
        v.pcm = std::move(pcm);
        v.position = 0;
        v.volume = std::clamp(volume, 0.0f, 1.0f);
        v.loop = loop;
        v.used = true;
        v.sounding = !v.pcm->samples.empty();
        v.startUs = nowUs;
        v.lengthUs = LengthUs(clip.get());
        id = {static_cast<uint32_t>(slot), v.generation};
    }
    Unlock();
    return id;
}

const SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId id) const {
    if (!id || id.index >= m_voices.size()) return nullptr;
    const Voice& v = m_voices[id.index];
    return v.used && v.generation == id.generation ? &v : nullptr;
}

// Callers hold the lock, as Mix may be reading `pcm`. The generation skips 0 when it wraps:
// 4294967295 is followed by 1.
void SdlAudioBackend::Release(Voice& v) {
    v.used = false;
    v.sounding = false;
    v.pcm.reset();
    v.generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    Lock();
    if (Find(voice)) Release(m_voices[voice.index]);
    Unlock();
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    Lock();
    if (Find(voice)) m_voices[voice.index].volume = std::clamp(volume, 0.0f, 1.0f);
    Unlock();
}

// Needs no lock against the mixer, which changes only `position` and `sounding`. A one-shot
// started at 1000000 with length 500000 plays at 1499999 and is over at 1500000. A loop of no
// length counts as over, so Update frees it.
bool SdlAudioBackend::IsPlaying(VoiceId voice, int64_t nowUs) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    if (v->loop) return v->lengthUs > 0;
    return nowUs - v->startUs < v->lengthUs;
}

void SdlAudioBackend::Update(int64_t nowUs) {
    Lock();
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        Voice& v = m_voices[i];
        if (v.used && !IsPlaying({static_cast<uint32_t>(i), v.generation}, nowUs)) Release(v);
    }
    Unlock();
}

void SdlAudioBackend::SetOutputPaused(bool paused) {
    // A backend opened with `start` false stays paused even when asked to resume.
    SDL_PauseAudioDevice(m_device, paused || !m_started ? 1 : 0);
}

bool SdlAudioBackend::devicePaused() const {
    return SDL_GetAudioDeviceStatus(m_device) != SDL_AUDIO_PLAYING;
}

void SdlAudioBackend::DropCaches() {
    // Voices hold their own samples, so what is playing goes on.
    m_cache.clear();
}

int SdlAudioBackend::voicesInUse() const {
    int n = 0;
    for (const Voice& v : m_voices)
        n += v.used;
    return n;
}

void SdlAudioBackend::Mix(float* out, int frames) {
    std::memset(out, 0, static_cast<std::size_t>(frames) * 2 * sizeof(float));
    for (Voice& v : m_voices) {
        if (!v.used || !v.sounding) continue;
        const std::vector<float>& s = v.pcm->samples;
        for (int f = 0; f < frames; ++f) {
            // Checked for each frame, so a loop can wrap in mid-buffer. Play marks empty clips as
            // not sounding, so a sample exists at 0 after the wrap.
            if (v.position >= s.size()) {
                if (!v.loop) {
                    v.sounding = false;
                    break;
                }
                v.position = 0;
            }
            const float sample = s[v.position++] * v.volume;
            out[2 * f] += sample;
            out[2 * f + 1] += sample;
        }
    }
    // Clamped only after all voices are summed: two at 0.8 make 1.6, which goes out as 1.0.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::audio
