/*
 * Plays no sound but keeps the books as if it did. Play takes the first free slot, or adds one,
 * and returns its index with the slot's generation; later calls go through Find, which checks
 * both, so an id from a released voice leaves the slot's next sound alone. Whether a voice still
 * plays follows from the game time passed in, and Update frees those that ended.
 */
#include "engine/audio/audio_backend.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                 int64_t nowUs) {
    std::size_t slot = 0;
    while (slot < m_voices.size() && m_voices[slot].used)
        ++slot;
    if (slot == m_voices.size()) m_voices.emplace_back();
    Voice& v = m_voices[slot];
    const double seconds = clip && clip->length > 0 ? double(clip->length) : 0.0;
    // The cap keeps the product at 1e15, well inside int64_t. A 2.5-second clip gives 2,500,000;
    // no clip gives 0, so a one-shot counts as ended from the start.
    v.lengthUs = static_cast<int64_t>(std::llround(std::min(seconds, 1e9) * 1e6));
    v.clip = std::move(clip);
    v.startUs = nowUs;
    v.volume = volume;
    v.loop = loop;
    v.used = true;
    return {static_cast<uint32_t>(slot), v.generation};
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
    if (!id || id.index >= m_voices.size()) return nullptr;
    const Voice& v = m_voices[id.index];
    return v.used && v.generation == id.generation ? &v : nullptr;
}

void SilentAudioBackend::Release(Voice& v) {
    v.used = false;
    v.clip.reset();
    // Zero means no voice in VoiceId, so a count that wraps goes on at 1.
    v.generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (Find(voice)) Release(m_voices[voice.index]);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Find(voice)) m_voices[voice.index].volume = volume;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice, int64_t nowUs) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    if (v->loop) return v->lengthUs > 0;
    return nowUs - v->startUs < v->lengthUs;
}

void SilentAudioBackend::Update(int64_t nowUs) {
    for (Voice& v : m_voices)
        if (v.used &&
            !IsPlaying({static_cast<uint32_t>(&v - m_voices.data()), v.generation}, nowUs))
            Release(v);
}

int SilentAudioBackend::voicesInUse() const {
    int n = 0;
    for (const Voice& v : m_voices)
        n += v.used;
    return n;
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

}  // namespace engine
