// Sound on an SDL device (the dummy driver, paused, so only the test's own mixing takes
// samples): voices play for their clip's length in game time, loop until stopped, follow their
// volume, and a looping clip's seam is as smooth as the rest of it. Without a device the game
// stays silent.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sdl/clip_pcm.hpp"
#include "engine/audio/sdl/sdl_audio_backend.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::AudioClip;
using engine::GeneratedSound;
using engine::audio::SdlAudioBackend;

std::shared_ptr<AudioClip> Clip(GeneratedSound sound, float length) {
    auto c = std::make_shared<AudioClip>();
    c->sound = sound;
    c->length = length;
    return c;
}

// The loudest sample of `seconds` of mixed sound.
float Peak(SdlAudioBackend& b, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * AudioClip::kSampleRate) * 2);
    b.Mix(out.data(), static_cast<int>(out.size() / 2));
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

class SdlAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = SdlAudioBackend::Open(error, false);
        if (!backend) GTEST_SKIP() << "the dummy sound driver does not open: " << error;
    }
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudio, AOneShotPlaysForItsLengthInGameTimeAndTheDeviceRunsDry) {
    const auto horn = Clip(GeneratedSound::Horn, 0.6f);
    const engine::VoiceId v = backend->Play(horn, 1.0f, false, 0);
    EXPECT_TRUE(backend->IsPlaying(v, 599'999));
    EXPECT_FALSE(backend->IsPlaying(v, 600'000));
    EXPECT_GT(Peak(*backend, 0.5), 0.2f);
    EXPECT_GT(Peak(*backend, 0.1), 0.0f) << "the last tenth of a second";
    EXPECT_EQ(Peak(*backend, 0.2), 0.0f) << "past the clip's end";
    backend->Update(600'000);
    EXPECT_EQ(backend->voicesInUse(), 0);
}

TEST_F(SdlAudio, ALoopPlaysUntilStoppedAtItsVolume) {
    const auto hum = Clip(GeneratedSound::EngineHum, 0.5f);
    const engine::VoiceId v = backend->Play(hum, 1.0f, true, 0);
    const float full = Peak(*backend, 1.5);
    EXPECT_GT(full, 0.3f) << "three times round the clip";
    EXPECT_TRUE(backend->IsPlaying(v, 60'000'000));
    backend->SetVolume(v, 0.25f);
    EXPECT_NEAR(Peak(*backend, 1.0) / full, 0.25f, 0.02f);
    backend->Stop(v);
    EXPECT_FALSE(backend->IsPlaying(v, 1));
    EXPECT_EQ(Peak(*backend, 0.1), 0.0f);
}

TEST_F(SdlAudio, AudioSourcesPlayThroughTheDeviceBackend) {
    engine::World world;
    auto owned = std::move(backend);
    SdlAudioBackend& device = *owned;
    engine::AudioSystem::Of(world).SetBackend(std::move(owned));
    auto& source = world.CreateObject("horn").AddComponent<engine::AudioSource>();
    source.clip = Clip(GeneratedSound::Horn, 0.6f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(Peak(device, 0.1), 0.0f);
    world.Advance(0.6f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device.voicesInUse(), 0) << "let go at the end of the frame";
}

TEST(ClipPcm, ALoopingClipsSeamIsNoSharperThanItsWave) {
    // Half a second of hum holds 27.5 turns of its 55 Hz note: started over as it is, the wave
    // would turn back on itself where the loop begins again.
    const auto hum = Clip(GeneratedSound::EngineHum, 0.5f);
    const auto pcm = engine::audio::RenderClip(*hum, true);
    const std::vector<float>& s = pcm->samples;
    ASSERT_EQ(s.size(), 22050u);
    const std::size_t n = s.size();
    auto bend = [&](std::size_t i) {  // second difference around sample i, round the loop
        return std::fabs(s[(i + 1) % n] - 2 * s[i] + s[(i + n - 1) % n]);
    };
    float sharpest = 0;
    for (std::size_t i = 1; i + 1 < n; ++i)
        sharpest = std::max(sharpest, bend(i));
    EXPECT_LE(bend(n - 1), sharpest * 1.5f);
    EXPECT_LE(bend(0), sharpest * 1.5f);
}

TEST(SdlAudioDevice, WithoutADeviceTheGameStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(SdlAudioBackend::Open(error), nullptr);
    EXPECT_NE(error.find("no sound"), std::string::npos) << error;
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
