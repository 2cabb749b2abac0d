#include "app/windowed.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/frame_stats.hpp"
#include "app/game_setup.hpp"
#include "app/game_window.hpp"
#include "app/headless.hpp"
#include "app/input_script.hpp"
#include "app/key_map_settings.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sdl/sdl_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/core/quality.hpp"
#include "engine/core/world.hpp"
#include "engine/render/gl/context_info.hpp"

namespace app {
namespace {

constexpr double kPacedFrameSeconds = 1.0 / 60.0;    // without vsync
constexpr double kScriptedRedrawSeconds = 1.0 / 15;  // real seconds between a script's frames drawn

// One turn of the loop, measured for --stats when `stats` is given.
bool TimedFrame(GameWindow& game, float dt, FrameStats* stats) {
    if (!stats) return game.Frame(dt);
    engine::platform::Window& window = game.window();
    const double start = window.Seconds();
    const bool open = game.Frame(dt);
    FrameSample s;
    s.frame = window.Seconds() - start;
    const engine::FrameTimings& t = game.world().lastFrameTimings();
    s.physics = t.fixedSteps;
    // A late swap, made inside the world's drawing (see GameWindow), counts as presenting.
    s.drawing = t.drawing - game.swapInDrawing();
    s.update = std::max(0.0, t.total - t.fixedSteps - t.drawing);
    s.present = std::max(0.0, s.frame - t.total) + game.swapInDrawing();
    s.drawCalls = game.renderer().stats().drawCalls;
    s.triangles = game.renderer().stats().triangles;
    stats->Add(s);
    return open;
}

void PrintStats(const FrameStats& stats, GameWindow& game) {
    const engine::platform::PixelSize size = game.window().drawableSize();
    const engine::QualityLevel& q = engine::QualitySettings::current();
    std::printf("%s", stats
                          .Report(std::to_string(size.width) + "x" + std::to_string(size.height) +
                                  ", quality \"" + q.name + "\"")
                          .c_str());
}
constexpr double kBackgroundFrameSeconds = 0.05;  // in the background: the interface only

void InstallSound(engine::World& world) {
    std::string error;
    if (auto device = engine::audio::SdlAudioBackend::Open(error))
        engine::AudioSystem::Of(world).SetBackend(std::move(device));
    else
        engine::Log::Info("avenida: " + error + "; playing without sound");
}

// One line naming the context the window got: which API, version and renderer.
void PrintContext(const engine::platform::Window& window) {
    const engine::gl::ContextInfo gl = engine::gl::ReadContextInfo();
    const char* asked = window.api() == engine::platform::GraphicsApi::OpenGLES30
                            ? "OpenGL ES 3.0"
                            : "OpenGL 3.3 core";
    engine::Log::Info("avenida: GL version \"" + gl.version + "\" (asked for " + asked +
                      "), renderer \"" + gl.renderer + "\"");
}

// The screenshot mode: `seconds` of game time in fixed steps, the last frame saved.
int RunScreenshot(engine::World& world, GameWindow& game, const PlayOptions& options,
                  FrameStats* stats) {
    game.lifecycle().SetFocusCounts(false);  // exactly the game time asked for
    const float dt = engine::World::kFixedDeltaTime;
    const long frames =
        std::max(1L, static_cast<long>(std::lround(options.seconds / static_cast<double>(dt))));
    for (long i = 0; i < frames; ++i) {
        if (i == frames - 1) game.CaptureNextFrame();
        if (!TimedFrame(game, options.seconds > 0 ? dt : 0.0f, stats)) break;
    }
    const engine::gl::Image& image = game.capture();
    std::string error;
    if (!engine::gl::WritePng(options.screenshot, image, error)) {
        std::fprintf(stderr, "avenida play: screenshot not saved: %s\n", error.c_str());
        return 1;
    }
    std::printf("screenshot: %s (%dx%d, %.2f game seconds, scene '%s', %s video)\n",
                options.screenshot.c_str(), image.width, image.height,
                static_cast<double>(world.timeUs()) / 1e6, world.scenes().active.name.c_str(),
                std::string(game.window().videoDriver()).c_str());
    return 0;
}

// A script in the window: the headless runner's fixed steps, as fast as the machine steps them,
// drawn a few times a second of real time (a frame takes far longer to draw than to step on a
// software renderer) and always for a `shot FILE`, which saves the next frame; the end as for
// the headless runner. What is drawn never changes what is played.
int RunScripted(engine::World& world, GameWindow& game, const PlayOptions& options,
                InputScript& script, FrameStats* stats) {
    std::string shot;
    int shotsFailed = 0;
    script.takeShot = [&](const std::string& file) {
        shot = file;
        game.CaptureNextFrame();
    };
    const float dt = engine::World::kFixedDeltaTime;
    const long frames = std::lround((options.seconds > 0 ? options.seconds : 10.0f) / dt);
    long after = std::lround(1.0 / dt);
    double lastDrawn = -1e9;  // when the last drawn frame was done, in real seconds
    for (long f = 0;; ++f) {
        if (options.seconds <= 0 ? script.finished() && after-- <= 0 : f >= frames) break;
        script.Run(world);
        if (!options.screenshot.empty() && options.seconds > 0 && f == frames - 1) {
            if (!shot.empty()) {
                // The last frame is both a scripted shot and the screenshot: keep the shot.
            } else {
                shot = options.screenshot;
                game.CaptureNextFrame();
            }
        }
        game.SkipDrawing(shot.empty() &&
                         game.window().Seconds() - lastDrawn < kScriptedRedrawSeconds);
        const bool open = TimedFrame(game, dt, stats);
        if (game.drewLastFrame()) lastDrawn = game.window().Seconds();
        if (!shot.empty()) {
            std::string error;
            if (engine::gl::WritePng(shot, game.capture(), error)) {
                engine::Log::Info("shot: " + shot);
            } else {
                engine::Log::Error("shot " + shot + " not saved: " + error);
                ++shotsFailed;
            }
            shot.clear();
        }
        if (!open) break;
    }
    return shotsFailed ? 1 : 0;
}

int RunLoop(engine::World& world, GameWindow& game, const PlayOptions& options, FrameStats* stats) {
    const int64_t endUs =
        options.seconds > 0 ? static_cast<int64_t>(std::llround(options.seconds * 1e6)) : INT64_MAX;
    engine::platform::Window& window = game.window();
    double last = window.Seconds();
    while (world.timeUs() < endUs) {
        const double now = window.Seconds();
        const float dt = static_cast<float>(now - last);
        last = now;
        if (!TimedFrame(game, dt, stats)) break;
        if (game.lifecycle().inBackground())
            window.Sleep(kBackgroundFrameSeconds);  // a hidden window's swap may not wait
        else if (!window.vsync())
            window.Sleep(kPacedFrameSeconds - (window.Seconds() - now));
    }
    return 0;
}

}  // namespace

int RunWindowed(const PlayOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    std::optional<InputScript> script;
    if (!options.script.empty() && !(script = LoadInputScript(options.script))) return 2;
    // The screenshot mode and scripts run as fast as they can, and with no display at all.
    const bool fixedSteps = screenshot || script;
    engine::platform::WindowOptions windowOptions;
    windowOptions.vsync = !fixedSteps;
    std::string error;
    auto window = engine::platform::Window::Open(windowOptions, error);
    if (!window && fixedSteps) {
        // No display: SDL's offscreen video draws without one.
        windowOptions.videoDriver = "offscreen";
        std::string offscreenError;
        window = engine::platform::Window::Open(windowOptions, offscreenError);
        if (!window) error += "; offscreen video: " + offscreenError;
    }
    if (!window) {
        if (fixedSteps) {
            std::fprintf(stderr,
                         "avenida play: cannot open a window for the %s: %s (run it under "
                         "xvfb-run)\n",
                         screenshot ? "screenshot" : "script", error.c_str());
            return 1;
        }
        std::printf("avenida: %s: running the headless runner instead\n", error.c_str());
        PlayOptions headless = options;
        headless.headless = true;
        return RunHeadless(headless);
    }

    engine::World world;
    InstallSound(world);
    if (!SetupGame(world, options)) return 1;
    auto game = GameWindow::Attach(world, std::move(window), error);
    if (!game) {
        std::fprintf(stderr, "avenida play: %s\n", error.c_str());
        return 1;
    }
    PrintContext(game->window());
    game->events().SetKeyMap(KeyMapFromSettings());
    FrameStats frameStats;
    FrameStats* stats = options.stats ? &frameStats : nullptr;
    const int status = script       ? RunScripted(world, *game, options, *script, stats)
                       : screenshot ? RunScreenshot(world, *game, options, stats)
                                    : RunLoop(world, *game, options, stats);
    if (stats) PrintStats(frameStats, *game);
    world.Quit();
    return status;
}

}  // namespace app
