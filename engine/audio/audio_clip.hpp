#pragma once
// A sound: its length and what it sounds like. The game's sounds are generated (an engine hum,
// a horn, a starter, a tune for the music), so every machine has them without sound files.

#include <span>

#include "engine/core/asset.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

enum class GeneratedSound { Silence, EngineHum, Horn, StartSound, Tone, Tune };
std::span<const EnumEntry> EnumEntriesOf(GeneratedSound);

class AudioClip : public Asset {
  public:
    static constexpr int kSampleRate = 44100;  // samples per second

    float length = 1.0f;  // seconds, one play of the clip
    GeneratedSound sound = GeneratedSound::Silence;
    float frequency = 0;  // Hz; 0: the sound's own pitch

    // The wave at `seconds` from the clip's start, -1 to 1 (0 outside the clip).
    float Sample(double seconds) const;
};

}  // namespace engine
