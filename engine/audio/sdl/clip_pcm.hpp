#pragma once
// A clip rendered to samples once, when it is first played: mono floats at the clip's sample
// rate. A looping clip's end is cross-faded into its start, so the engine hum loops without a
// click.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine::audio {

struct ClipPcm {
    std::vector<float> samples;
    bool loopable = false;
};

// The samples of `clip` (`loop`: prepared for seamless looping).
std::shared_ptr<const ClipPcm> RenderClip(const AudioClip& clip, bool loop);

}  // namespace engine::audio
