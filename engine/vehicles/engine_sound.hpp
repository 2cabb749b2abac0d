#pragma once
// The running engine's note. Our sound sources play at a fixed pitch, so the note is made of a
// few copies of the scene's looping hum, each tuned to a band of revs and cross-faded as the
// revs climb: the note rises with the engine. Owned by a vehicle controller.

#include <array>

#include "engine/core/ref.hpp"

namespace engine {

class AudioSource;

class EngineSound {
  public:
    // `source` is the scene's hum (may be null: silence). revs and load are 0..1. The layers are
    // made beside the source on the first call that has one; later calls allocate nothing.
    void Update(AudioSource* source, bool running, float revs, float load);
    void Stop();

  private:
    static constexpr int kLayers = 4;
    void Build(AudioSource& source);

    std::array<Ref<AudioSource>, kLayers> m_layers;  // [0] is the scene's own source
    Ref<AudioSource> m_builtFor;
    float m_baseVolume = 1.0f;
};

}  // namespace engine
