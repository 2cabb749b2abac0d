// The whole game's frame: the city as it ships, started as the game starts it, the player
// driving laps round the middle blocks in the parked hatchback, the city's own traffic about.
// A frame is 1/60 s of game time (five in six carry a 0.02 s physics step); each is timed in
// parts: the update (input, Start, Update, routines, LateUpdate, removals, the end of frame),
// the physics (FixedUpdate and the physics steps) and the draw preparation without a GPU (the
// renderer's frame plan at 1280x720: cameras, culling, static batches, instancing, shadow
// casters, line ribbons; the interface's own drawing is not in it). After 20 s of warm-up, 40 s
// of frames are timed. The game runs the same frames every time, so the run is made three times
// and each frame keeps its quickest time: what a busy machine's other programs add to a frame
// does not come back at the same frame. Median and 99th percentile, and the slowest frame seen.
//
// Start-up: from an empty world to the end of the first city frame (stored settings opened in
// a new folder, the game's settings, the scene list, the city scene loaded with its models, the
// first frame and its plan, when the static batches are built), in a fresh process each time,
// seven times; the median, with its split, and the process's CPU time beside the wall time (a
// busy machine stretches the one, hardly the other). Goal: under 300 ms.
//
// Every run is made in a child process (fork), so each starts as the game does: nothing loaded,
// no state left by a run before.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/game/city_drive.hpp"
#include "engine/core/log.hpp"
#include "engine/core/quality.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/frame_plan.hpp"

namespace game_bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUpFrames = 20 * 60;
constexpr int kTimedFrames = 40 * 60;
constexpr int kRuns = 3;
constexpr int kStartUps = 7;
constexpr double kStartUpGoalMs = 300;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A new stored-settings folder, as a new player's.
std::string FreshDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "avenida-game-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Runs `work` in a child process and returns what it returned; empty when the child failed.
std::vector<double> InChild(const std::function<std::vector<double>()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(fds[0]);
        const std::vector<double> out = work();
        const char* p = reinterpret_cast<const char*>(out.data());
        std::size_t left = out.size() * sizeof(double);
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) _exit(1);
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(out.empty() ? 1 : 0);
    }
    close(fds[1]);
    std::vector<char> bytes;
    char buffer[1 << 16];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<double> out(bytes.size() / sizeof(double));
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(out.size() * sizeof(double)),
              reinterpret_cast<char*>(out.data()));
    return out;
}

// ---- start-up ---------------------------------------------------------------------------------

struct StartUp {
    double total = 0, setup = 0, firstFrame = 0, firstPlan = 0, cpu = 0;
};

double ProcessCpuMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::vector<double> MeasureStartUp() {
    const std::string dataDir = FreshDataDir();
    engine::LogCapture log;
    const double cpu0 = ProcessCpuMs();
    const auto t0 = Clock::now();
    engine::World world;
    if (!StartCity(world, dataDir)) return {};
    const auto t1 = Clock::now();
    world.Step(kFrame);
    const auto t2 = Clock::now();
    engine::FramePlanner planner;
    engine::FramePlan plan;
    planner.Plan(world, kWidth, kHeight, plan);
    const auto t3 = Clock::now();
    const double cpu = ProcessCpuMs() - cpu0;
    std::filesystem::remove_all(dataDir);
    return {Ms(t0, t3), Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), cpu};
}

// ---- frames -----------------------------------------------------------------------------------

// One frame's milliseconds, by part, and what it drew.
enum Field { kTotal, kUpdate, kPhysics, kPlan, kDrawCalls, kTriangles, kFields };
// After the frames: traffic vehicles (average), corners turned, times put back, errors logged,
// the quality level drawn at and whether it casts shadows.
enum Tail { kTraffic, kCorners, kPutBack, kErrors, kQuality, kShadows, kTails };

std::vector<double> MeasureFrames() {
    const std::string dataDir = FreshDataDir();
    engine::LogCapture log;
    engine::World world;
    if (!StartCity(world, dataDir)) return {};
    CityDriver driver;
    if (!driver.GetIn(world, kFrame)) {
        std::fprintf(stderr, "game bench: the player could not get into the car\n");
        return {};
    }
    engine::FramePlanner planner;
    engine::FramePlan plan;
    auto frame = [&](double* out) {
        driver.Drive(kFrame);
        const auto t0 = Clock::now();
        world.Step(kFrame);
        const auto t1 = Clock::now();
        planner.Plan(world, kWidth, kHeight, plan);
        const auto t2 = Clock::now();
        if (!out) return;
        const engine::FrameTimings& t = world.lastFrameTimings();
        out[kTotal] = Ms(t0, t2);
        out[kPhysics] = t.fixedSteps * 1e3;
        out[kUpdate] = std::max(0.0, Ms(t0, t1) - out[kPhysics]);
        out[kPlan] = Ms(t1, t2);
        out[kDrawCalls] = plan.drawCalls();
        out[kTriangles] = plan.triangles();
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame(nullptr);
    std::vector<double> out(static_cast<std::size_t>(kTimedFrames * kFields + kTails));
    double traffic = 0;
    int samples = 0;
    for (int i = 0; i < kTimedFrames; ++i) {
        frame(&out[static_cast<std::size_t>(i * kFields)]);
        if (i % 60 == 0) {  // outside the timed part
            world.ForEachObject([&](engine::SceneObject& o) {
                if (o.tag() == "AI" && o.activeInHierarchy()) ++traffic;
            });
            ++samples;
        }
    }
    double* tail = &out[static_cast<std::size_t>(kTimedFrames * kFields)];
    tail[kTraffic] = traffic / samples;
    tail[kCorners] = driver.corners();
    tail[kPutBack] = driver.putBack();
    int errors = 0;
    for (const engine::LogLine& line : log.lines())
        errors += line.level == engine::LogLevel::Error;
    tail[kErrors] = errors;
    tail[kQuality] = engine::QualitySettings::GetQualityLevel();
    tail[kShadows] = engine::QualitySettings::current().shadows;
    std::filesystem::remove_all(dataDir);
    return out;
}

// ---- figures ----------------------------------------------------------------------------------

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

struct Figures {
    bool ran = false;
    std::vector<double> parts[kPlan + 1];  // each frame's quickest, per part
    double slowest = 0;                    // of any frame of any run
    double drawCalls = 0, triangles = 0, traffic = 0, corners = 0, putBack = 0, errors = 0;
    int quality = 0;
    bool shadows = false;
    int runs = 0;
};
Figures g_frames;
std::vector<StartUp> g_startUps;

void CityFrame(benchmark::State& state) {
    Figures f;
    for (auto _ : state) {
        for (auto& p : f.parts)
            p.assign(kTimedFrames, 1e30);
        for (int r = 0; r < kRuns; ++r) {
            const std::vector<double> run = InChild(MeasureFrames);
            if (run.size() != static_cast<std::size_t>(kTimedFrames * kFields + kTails)) continue;
            ++f.runs;
            for (int i = 0; i < kTimedFrames; ++i) {
                const double* frame = &run[static_cast<std::size_t>(i * kFields)];
                for (int p = 0; p <= kPlan; ++p)
                    f.parts[p][i] = std::min(f.parts[p][i], frame[p]);
                f.slowest = std::max(f.slowest, frame[kTotal]);
                f.drawCalls += frame[kDrawCalls];
                f.triangles += frame[kTriangles];
            }
            const double* tail = &run[static_cast<std::size_t>(kTimedFrames * kFields)];
            f.traffic = tail[kTraffic];
            f.corners = tail[kCorners];
            f.putBack = tail[kPutBack];
            f.errors = tail[kErrors];
            f.quality = static_cast<int>(tail[kQuality]);
            f.shadows = tail[kShadows] != 0;
        }
        if (f.runs == 0) {
            state.SkipWithError("the city did not run (see the lines above)");
            return;
        }
        f.drawCalls /= static_cast<double>(kTimedFrames) * f.runs;
        f.triangles /= static_cast<double>(kTimedFrames) * f.runs;
        state.SetIterationTime(Quantile(f.parts[kTotal], 0.5) / 1e3);
    }
    f.ran = true;
    state.counters["median_ms"] = Quantile(f.parts[kTotal], 0.5);
    state.counters["p99_ms"] = Quantile(f.parts[kTotal], 0.99);
    state.counters["traffic"] = f.traffic;
    g_frames = std::move(f);
}

void StartUpBench(benchmark::State& state) {
    std::vector<StartUp> all;
    for (auto _ : state) {
        for (int i = 0; i < kStartUps; ++i) {
            const std::vector<double> s = InChild(MeasureStartUp);
            if (s.size() == 5) all.push_back({s[0], s[1], s[2], s[3], s[4]});
        }
        if (all.empty()) {
            state.SkipWithError("the city did not start (see the lines above)");
            return;
        }
        std::sort(all.begin(), all.end(),
                  [](const StartUp& a, const StartUp& b) { return a.total < b.total; });
        state.SetIterationTime(all[all.size() / 2].total / 1e3);
    }
    state.counters["median_ms"] = all[all.size() / 2].total;
    g_startUps = std::move(all);
}

void PrintGoals() {
    if (g_frames.ran) {
        const Figures& f = g_frames;
        std::printf(
            "\nThe game's frame: the city, the player driving, the city's traffic (%.1f vehicles "
            "on average), 60 frames a second, %dx%d, quality level %d (shadows %s); each frame's "
            "quickest of %d runs, ms:\n",
            f.traffic, kWidth, kHeight, f.quality, f.shadows ? "on" : "off", f.runs);
        std::printf("%-22s %8s %8s %8s\n", "part", "median", "p99", "max");
        const char* names[] = {"whole frame", "update", "physics", "draw preparation"};
        for (int p = 0; p <= kPlan; ++p)
            std::printf("%-22s %8.3f %8.3f %8.3f\n", names[p], Quantile(f.parts[p], 0.5),
                        Quantile(f.parts[p], 0.99), Quantile(f.parts[p], 1.0));
        std::printf(
            "slowest frame of any run %.3f ms; %.0f draw calls and %.0f triangles a frame; %.0f "
            "corners turned, put back on the ring %.0f times; %.0f error lines\n",
            f.slowest, f.drawCalls, f.triangles, f.corners, f.putBack, f.errors);
        const double median = Quantile(f.parts[kTotal], 0.5), p99 = Quantile(f.parts[kTotal], 0.99);
        std::printf(
            "Frame (no figure set; a 60 Hz frame is 16.7 ms): median %.3f ms, 99th percentile "
            "%.3f ms (x%.2f the median)\n",
            median, p99, p99 / median);
    }
    if (!g_startUps.empty()) {
        const StartUp& m = g_startUps[g_startUps.size() / 2];
        std::printf(
            "\nStart-up to the first city frame, %zu fresh processes, the median one: setup and "
            "scene load %.1f ms, first frame %.1f ms, its plan %.1f ms; CPU time %.1f ms (range "
            "%.1f to %.1f ms)\n",
            g_startUps.size(), m.setup, m.firstFrame, m.firstPlan, m.cpu, g_startUps.front().total,
            g_startUps.back().total);
        std::printf("Goal start-up under %.0f ms: %.1f ms, %s\n", kStartUpGoalMs, m.total,
                    m.total < kStartUpGoalMs ? "met" : "NOT met");
    }
}

}  // namespace
}  // namespace game_bench

int main(int argc, char** argv) {
    using namespace game_bench;
    benchmark::RegisterBenchmark("game/StartUp", StartUpBench)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseManualTime();
    benchmark::RegisterBenchmark("game/CityFrame", CityFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintGoals();
    benchmark::Shutdown();
    return 0;
}
