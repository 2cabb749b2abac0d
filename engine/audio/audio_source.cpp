/*
 * Ties a component to one backend voice. Play ends the old voice, starts the clip, and keeps the
 * new id with the backend's serial; the source then stays on AudioSystem's list so that channel
 * changes reach it. Later calls go through Backend(), which gives null once the backend was
 * replaced, so an old id never reaches a new backend. Disabling and destroying both end in Stop,
 * which takes the source's raw pointer off the list.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/core/registration.hpp"

namespace engine {

AudioBackend* AudioSource::Backend() const {
    World* w = gameObject().world();
    if (!w) return nullptr;
    AudioSystem& audio = AudioSystem::Of(*w);
    return audio.backendSerial() == m_backendSerial ? &audio.backend() : nullptr;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    World* w = gameObject().world();
    if (!w) return;
    // Must run before m_backendSerial is overwritten: Stop compares it to tell whether the old
    // voice belongs to the current backend.
    Stop();
    AudioSystem& audio = AudioSystem::Of(*w);
    m_backendSerial = audio.backendSerial();
    m_voice = audio.backend().Play(clip.shared(), HeardVolume(), loop, w->timeUs());
    // A backend out of voices gives none: then there is nothing to keep in step.
    if (m_voice) audio.Track(*this);
}

void AudioSource::Stop() {
    if (!m_voice) return;
    if (AudioBackend* b = Backend()) b->Stop(m_voice);
    // Forgetting the voice and untracking happen even if the backend was replaced and had nothing
    // to stop.
    m_voice = {};
    if (World* w = gameObject().world())
        if (AudioSystem* audio = w->FindService<AudioSystem>()) audio->Untrack(*this);
}

bool AudioSource::isPlaying() const {
    if (!m_voice) return false;
    AudioBackend* b = Backend();
    // m_voice stays set after a one-shot ends, so the backend has to be asked.
    return b && b->IsPlaying(m_voice, gameObject().world()->timeUs());
}

float AudioSource::volume() const {
    // Describe binds the "volume" field to m_volume itself, past SetVolume's clamp, so the range
    // is kept here too.
    return std::clamp(m_volume, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float v) {
    m_volume = std::clamp(v, 0.0f, 1.0f);
    RefreshVolume();
}

float AudioSource::HeardVolume() const {
    World* w = gameObject().world();
    // A source at 0.5 on a channel at 0.4 is heard at 0.2.
    return w ? volume() * AudioSystem::Of(*w).Gain(channel) : volume();
}

void AudioSource::RefreshVolume() {
    if (m_voice)
        if (AudioBackend* b = Backend()) b->SetVolume(m_voice, HeardVolume());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Summary(
        "Plays a sound clip from an object, once or looping, on the music or the effects channel.");
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::m_volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("channel", &AudioSource::channel)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("SetVolume", &AudioSource::SetVolume);
}

namespace {
const engine::Registration<AudioSource> kAudioSource("AudioSource");
}

}  // namespace engine
