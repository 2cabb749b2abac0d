// The app's lifecycle, driven by the platform's own events: going to the background (a phone's
// Will/Did pair, a minimised window, the focus moving elsewhere) writes the stored settings at
// once, holds the sound device still and stops game time until the app comes back; low memory
// lets go of textures and sounds, which the next frames make again.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sdl/sdl_audio_backend.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"
#include "tests/app/program_run.hpp"
#include "tests/app/window_fixture.hpp"

namespace app_test {
namespace {

using engine::audio::SdlAudioBackend;

// Two boxes with a texture each in front of the camera.
constexpr const char* kTwoTextures = R"({
  "textures": {
    "Red": {"width": 8, "height": 8, "content": "checker", "color": [1, 0, 0],
            "secondColor": [0.5, 0, 0], "cellSize": 2},
    "Blue": {"width": 8, "height": 8, "content": "checker", "color": [0, 0, 1],
             "secondColor": [0, 0, 0.5], "cellSize": 2}},
  "materials": {"RedBox": {"shader": "Unlit/Texture", "mainTexture": "Red"},
                "BlueBox": {"shader": "Unlit/Texture", "mainTexture": "Blue"}},
  "objects": [
    {"id": "camera", "transform": {"position": [0, 0, -6]}, "components": [{"type": "Camera"}]},
    {"id": "red", "transform": {"position": [-1.5, 0, 0]},
     "components": [{"type": "MeshRenderer", "fields": {"shape": "box", "sharedMaterial": "RedBox"}}]},
    {"id": "blue", "transform": {"position": [1.5, 0, 0]},
     "components": [{"type": "MeshRenderer", "fields": {"shape": "box", "sharedMaterial": "BlueBox"}}]}
  ]})";

// Adds a settings folder, a sound device and helpers that queue SDL events to the window fixture.
// A test calls OpenGame first, as `folder` and `sound` are unset until then. Pushed events take
// effect when a later frame reads the queue, so run a frame before checking their result.
class Lifecycle : public WindowTest {
  protected:
    // The scene with stored settings in a file (their pacing clock stands still, so only a
    // forced write empties the pending keys) and a playing sound device.
    void OpenGame() {
        ASSERT_NO_FATAL_FAILURE(Open(kTwoTextures));
        folder = TempFolder("lifecycle");
        auto& store = world().Service<engine::SettingsStore>();
        store.SetClock([] { return std::chrono::steady_clock::time_point{}; });
        ASSERT_TRUE(store.OpenFolder(folder));
        // Set before the device opens, because SDL reads the variable when it starts its audio
        // driver. The dummy driver needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto device = SdlAudioBackend::Open(error);
        ASSERT_TRUE(device) << "the dummy sound driver opens: " << error;
        // Kept before ownership moves to the audio system, so the tests can still ask the device
        // about its state.
        sound = device.get();
        engine::AudioSystem::Of(world()).SetBackend(std::move(device));
        Frames(2);
    }
    // The base teardown runs first, so anything it still writes finds the folder in place. An
    // empty path means OpenGame never got as far as making one.
    void TearDown() override {
        WindowTest::TearDown();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    // Window events carry this id, which lets the app tell its own window from another.
    uint32_t windowId() {
        return SDL_GetWindowID(static_cast<SDL_Window*>(game->window().sdlWindow()));
    }
    // App events carry nothing but their type, so the rest stays zero. SDL copies the event into
    // its queue, so a local one will do.
    static void PushApp(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    static void PushWindow(uint32_t window, SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window;
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    std::filesystem::path folder;
    // Not owned: the audio system holds the device, and the next OpenGame points this at a new
    // one.
    SdlAudioBackend* sound = nullptr;
};

TEST_F(Lifecycle, AwayTheSettingsAreWrittenTheSoundHoldsAndGameTimeStopsUntilTheAppComesBack) {
    struct Case {
        const char* name;
        bool focusCounts;
        // The window id is passed in when a case runs, as the table is built before OpenGame has
        // been called.
        std::function<void(uint32_t window)> leave, back;
        bool goesAway;
    };
    // The last two cases must change nothing: in one the focus is told not to count, in the other
    // the event names an id 100 above the game's own window.
    const Case cases[] = {
        {"a phone's home button", false,
         [](uint32_t) {
             // Both halves of the pair are queued before a single frame runs, so they are handled
             // together.
             PushApp(SDL_APP_WILLENTERBACKGROUND);
             PushApp(SDL_APP_DIDENTERBACKGROUND);
         },
         [](uint32_t) {
             PushApp(SDL_APP_WILLENTERFOREGROUND);
             PushApp(SDL_APP_DIDENTERFOREGROUND);
         },
         true},
        {"a minimised window", false, [](uint32_t w) { PushWindow(w, SDL_WINDOWEVENT_MINIMIZED); },
         [](uint32_t w) { PushWindow(w, SDL_WINDOWEVENT_RESTORED); }, true},
        {"the focus on another window", true,
         [](uint32_t w) { PushWindow(w, SDL_WINDOWEVENT_FOCUS_LOST); },
         [](uint32_t w) { PushWindow(w, SDL_WINDOWEVENT_FOCUS_GAINED); }, true},
        {"focus while it does not count (screenshots)", false,
         [](uint32_t w) { PushWindow(w, SDL_WINDOWEVENT_FOCUS_LOST); },
         [](uint32_t w) { PushWindow(w, SDL_WINDOWEVENT_FOCUS_GAINED); }, false},
        {"a window closed earlier losing the focus", true,
         [](uint32_t w) { PushWindow(w + 100, SDL_WINDOWEVENT_FOCUS_LOST); },
         [](uint32_t w) { PushWindow(w + 100, SDL_WINDOWEVENT_FOCUS_GAINED); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenGame());
        game->lifecycle().SetFocusCounts(c.focusCounts);
        auto& store = world().Service<engine::SettingsStore>();
        engine::StoredSettings::SetInt("Carro1", 1);
        Frames(1);  // the first change after a quiet spell is written at once
        // This second key stays pending, so the count dropping from 1 to 0 below shows a write
        // forced by going away and not by the passing of time.
        engine::StoredSettings::SetInt("Carro2", 1);
        Frames(1);
        ASSERT_EQ(store.pendingCount(), 1) << "the standing clock holds the write back";
        ASSERT_FALSE(sound->devicePaused());

        c.leave(windowId());
        Frames(1);
        EXPECT_EQ(world().pausedFor(engine::PauseReason::Background), c.goesAway);
        EXPECT_EQ(store.pendingCount(), c.goesAway ? 0 : 1) << "written at once";
        EXPECT_EQ(sound->devicePaused(), c.goesAway);
        // Read after the frame that handled the event, so that frame's own step doesn't count. The
        // comparison below works both ways: in cases that don't go away, time must have moved.
        const int64_t away = world().timeUs();
        Frames(5);
        EXPECT_EQ(world().timeUs() == away, c.goesAway) << "game time stands while away";

        c.back(windowId());
        Frames(1);
        // Checked for all cases, so a return without a departure must not leave the game paused
        // either.
        EXPECT_FALSE(world().paused());
        EXPECT_FALSE(sound->devicePaused());
        // Read after the frame of the return. Five steps of 20'000 us give exactly 100'000, so the
        // time spent away is not caught up.
        const int64_t back = world().timeUs();
        Frames(5);
        EXPECT_EQ(world().timeUs() - back, 100'000) << "five frames of 0.02 s";
    }
}

TEST_F(Lifecycle, LowMemoryLetsGoOfTexturesAndSoundsThatCanBeMadeAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    auto& horn = world().CreateObject("horn").AddComponent<engine::AudioSource>();
    horn.clip = std::make_shared<engine::AudioClip>();
    // The sound is generated, so its samples can be made again after being dropped. Its 5 s
    // outlast the few frames of this test.
    horn.clip->sound = engine::GeneratedSound::Horn;
    horn.clip->length = 5;
    horn.Play();
    Frames(1);
    ASSERT_EQ(game->renderer().cachedTextures(), 2u);
    ASSERT_EQ(sound->cachedClips(), 1u);

    // Hidden before memory runs low, so nothing asks for the blue texture again and the cache ends
    // at one entry, not two.
    world().Find("blue")->SetActive(false);
    // The event only waits in the queue here; it is handled by the time the capture below has its
    // picture.
    PushApp(SDL_APP_LOWMEMORY);
    const Rgb before = PixelOf(Capture(), kWidth / 2 - 75, kHeight / 2);
    EXPECT_EQ(game->renderer().cachedTextures(), 1u) << "only the red box's texture is made again";
    // Unlike the red texture, the clip isn't cached again: the horn goes on with the samples it
    // already holds.
    EXPECT_EQ(sound->cachedClips(), 0u);
    EXPECT_TRUE(horn.isPlaying()) << "the playing sound keeps its samples";
    // The checker's darker cells are half red, about 128 of 255, so either kind of cell passes.
    // The low blue checked next rules out a white box or the wrong texture.
    EXPECT_GT(before.r, 100) << "the red box is drawn with its texture made again";
    EXPECT_LT(before.b, 40);
}

}  // namespace
}  // namespace app_test
