#include "engine/audio/sdl/clip_pcm.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio {

std::shared_ptr<const ClipPcm> RenderClip(const AudioClip& clip, bool loop) {
    auto pcm = std::make_shared<ClipPcm>();
    const double rate = AudioClip::kSampleRate;
    // At most ten minutes of samples: longer clips are cut (they are generated tones anyway).
    const double seconds = std::clamp(static_cast<double>(clip.length), 0.0, 600.0);
    const auto count = static_cast<std::size_t>(std::llround(seconds * rate));
    pcm->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        pcm->samples[i] = clip.Sample(static_cast<double>(i) / rate);
    pcm->loopable = loop;
    if (!loop || count < 4) return pcm;
    // The first samples fade from where the wave would go on past the end into the start, so
    // the step from the last sample back to the first is as smooth as any other.
    const std::size_t fade =
        std::min<std::size_t>(count / 4, static_cast<std::size_t>(rate * 0.03));
    AudioClip longer = clip;
    longer.length = static_cast<float>(seconds + static_cast<double>(fade) / rate + 0.01);
    for (std::size_t k = 0; k < fade; ++k) {
        const double t = static_cast<double>(k) / rate;
        const float past = longer.Sample(seconds + t);
        const float w = static_cast<float>(k) / static_cast<float>(fade);
        pcm->samples[k] = past * (1 - w) + pcm->samples[k] * w;
    }
    return pcm;
}

}  // namespace engine::audio
