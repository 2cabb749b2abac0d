/*
 * Holds the backend and what decides loudness besides a source's own volume: the channel volumes
 * and the world's pause. A change to either runs RefreshAll, where each tracked source works out
 * its volume again through Gain and hands it to the backend. The list doesn't own its sources;
 * they enter and leave it as they take and give up a voice.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cassert>

#include "engine/audio/audio_source.hpp"

namespace engine {
namespace {
constexpr EnumEntry kChannelNames[] = {
    {"effects", static_cast<int>(AudioChannel::Effects)},
    {"music", static_cast<int>(AudioChannel::Music)},
};
}  // namespace

std::span<const EnumEntry> EnumEntriesOf(AudioChannel) {
    return kChannelNames;
}

AudioSystem::AudioSystem() : m_backend(std::make_unique<SilentAudioBackend>()) {
    // A system made while the world is already paused starts with its effects silent.
    if (World* w = World::TryCurrent()) m_paused = w->paused();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    assert(backend && "SetBackend: give a backend (SilentAudioBackend for no sound)");
    m_backend = std::move(backend);
    // The new backend hasn't been told of an earlier EnterBackground; without this it could sound
    // while the app is hidden.
    m_backend->SetOutputPaused(m_outputPaused);
    ++m_serial;
}

float AudioSystem::channelVolume(AudioChannel channel) const {
    // The enum's values index m_volumes, so a new channel needs an entry there too.
    return m_volumes[static_cast<int>(channel)];
}

void AudioSystem::SetChannelVolume(AudioChannel channel, float volume) {
    m_volumes[static_cast<int>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    RefreshAll();
}

float AudioSystem::Gain(AudioChannel channel) const {
    if (m_paused && channel == AudioChannel::Effects) return 0.0f;
    return channelVolume(channel);
}

void AudioSystem::Track(AudioSource& source) {
    if (std::find(m_sounding.begin(), m_sounding.end(), &source) == m_sounding.end())
        m_sounding.push_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) {
    std::erase(m_sounding, &source);
}

void AudioSystem::RefreshAll() {
    // RefreshVolume must not track or untrack a source, as that would change the vector during
    // this loop.
    for (AudioSource* source : m_sounding)
        source->RefreshVolume();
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

void AudioSystem::PauseChanged(bool paused) {
    m_paused = paused;
    RefreshAll();
}

}  // namespace engine
