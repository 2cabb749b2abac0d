/*
 * Voices the engine by cross-fading four looping sources that share the scene source's object.
 * Update builds the layers when it is handed a source it has not built for, then sets each layer's
 * volume and starts or stops it. With no source it stops whatever layers exist.
 */
#include "engine/vehicles/engine_sound.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
namespace {

// Pitch of each layer against the scene's clip, and the revs (0..1) where it is loudest.
constexpr float kPitch[] = {1.0f, 1.45f, 2.05f, 2.8f};
constexpr float kCentre[] = {0.0f, 0.33f, 0.66f, 1.0f};
constexpr float kDefaultHumHz = 55.0f;  // the generated hum's own note

}  // namespace

void EngineSound::Build(AudioSource& source) {
    m_builtFor.Reset(&source);
    // Read before Update overwrites it, because layer 0 is the scene's own source.
    m_baseVolume = source.volume();
    m_layers[0].Reset(&source);
    source.loop = true;
    const AudioClip* base = source.clip.get();
    for (int i = 1; i < kLayers; ++i) {
        auto& layer = source.gameObject().AddComponent<AudioSource>();
        layer.loop = true;
        layer.SetVolume(0);
        if (base) {
            // Retuning a copy leaves the scene's clip as it was; a 55 Hz base gives 79.75 Hz on
            // layer 1.
            auto tuned = std::make_shared<AudioClip>(*base);
            const float hz = base->frequency > 0 ? base->frequency : kDefaultHumHz;
            tuned->frequency = hz * kPitch[i];
            layer.clip = AssetRef<AudioClip>(tuned);
        }
        m_layers[i].Reset(&layer);
    }
}

void EngineSound::Update(AudioSource* source, bool running, float revs, float load) {
    if (!source) {
        Stop();
        return;
    }
    if (m_builtFor.get() != source) Build(*source);
    revs = std::clamp(revs, 0.0f, 1.0f);
    load = std::clamp(load, 0.0f, 1.0f);
    for (int i = 0; i < kLayers; ++i) {
        AudioSource* layer = m_layers[i].get();
        if (!layer) continue;
        if (!running) {
            if (layer->isPlaying()) layer->Stop();
            continue;
        }
        // A layer is silent a third of the range from its centre: at revs 0.5, layers 1 and 2
        // weigh 0.49 and 0.52 and the others 0.
        const float weight = std::max(0.0f, 1.0f - std::fabs(revs - kCentre[i]) * 3.0f);
        layer->SetVolume(m_baseVolume * weight * (0.55f + 0.45f * load));
        if (!layer->isPlaying() && layer->isActiveAndEnabled()) layer->Play();
    }
}

void EngineSound::Stop() {
    for (auto& l : m_layers)
        if (AudioSource* layer = l.get())
            if (layer->isPlaying()) layer->Stop();
}

}  // namespace engine
