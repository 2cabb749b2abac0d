// Traffic that flows: the benchmark town with every light green and every vehicle circling its
// block (Town::Layout::GreenLoops), at 1,000 and 2,000 AI vehicles. Everything the game runs per
// frame runs: movement, ground snap, sensors, steering, the lights, the spawner, physics at its
// fixed rate. A frame is 1/60 s of game time. After 10 s of warm-up, 10 s of frames are timed one
// by one, wall time and the thread's own CPU time. The town runs the same way every time, so the
// whole run is made five times and each frame keeps its quickest time: what a busy machine's
// other programs add to a frame does not come back at the same frame, what the frame itself costs
// does. From those come the median and the worst frame. After each run, 4 s more with the ray
// casts and box checks timed (less what reading the clock adds) give their share of the frame,
// the median of the five kept; and the share of vehicles driving. A goal table follows.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/traffic/town.hpp"
#include "engine/physics/physics.hpp"

namespace traffic_bench {
namespace {

const int kCounts[] = {1000, 2000};
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 600;
constexpr int kTimedFrames = 600;
constexpr int kRayFrames = 240;
constexpr int kRuns = 5;

using Clock = std::chrono::steady_clock;

double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

struct Figures {
    double medianMs = 0, worstMs = 0, medianCpuMs = 0, worstCpuMs = 0, rawWorstMs = 0;
    double driving = 0, moved = 0, rayShare = 0, raysPerFrame = 0;
};
std::map<int, Figures> g_figures;

// One run: a fresh town, warmed up, then each timed frame's wall and CPU milliseconds.
struct Run {
    std::vector<double> wall, cpu;
    long standing = 0;
    double moved = 0;
};
Run OneRun(Town& town, int count) {
    for (int i = 0; i < kWarmUpFrames; ++i)
        town.Frame(kFrame);
    town.MarkPositions();
    Run run;
    for (int i = 0; i < kTimedFrames; ++i) {
        const double c0 = ThreadSeconds();
        const auto t0 = Clock::now();
        town.Frame(kFrame);
        run.wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        run.cpu.push_back((ThreadSeconds() - c0) * 1e3);
        run.standing += town.standingCount();
    }
    run.moved = static_cast<double>(town.MovedCount(20)) / count;
    return run;
}

void FreeFlow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<double> wall(kTimedFrames, 1e30), cpu(kTimedFrames, 1e30);
    Figures f;
    int vehicles = 0;
    std::vector<double> shares;
    for (auto _ : state) {
        for (int r = 0; r < kRuns; ++r) {
            Town town(count, 1, Town::Layout::GreenLoops);
            const Run run = OneRun(town, count);
            for (int i = 0; i < kTimedFrames; ++i) {
                wall[i] = std::min(wall[i], run.wall[i]);
                cpu[i] = std::min(cpu[i], run.cpu[i]);
                f.rawWorstMs = std::max(f.rawWorstMs, run.wall[i]);
            }
            f.driving = 1 - static_cast<double>(run.standing) / kTimedFrames / count;
            f.moved = run.moved;
            vehicles = town.vehicleCount();
            // The rays' share, measured apart after each run (the median of the runs is kept).
            engine::Physics::MeasureQueries(true);
            const auto r0 = Clock::now();
            for (int i = 0; i < kRayFrames; ++i)
                town.Frame(kFrame);
            const double frames = std::chrono::duration<double>(Clock::now() - r0).count();
            // Less what reading the clock added: one reading's cost inside each query's time,
            // two readings to the frame around it.
            const long queries = engine::Physics::measuredQueryCount();
            const double clock = queries * engine::Physics::measuringCostPerQuery();
            shares.push_back((engine::Physics::measuredQuerySeconds() - clock) /
                             (frames - 2 * clock));
            f.raysPerFrame = static_cast<double>(queries) / kRayFrames;
            engine::Physics::MeasureQueries(false);
        }
        f.rayShare = Median(shares);
        f.medianMs = Median(wall);
        f.worstMs = *std::max_element(wall.begin(), wall.end());
        f.medianCpuMs = Median(cpu);
        f.worstCpuMs = *std::max_element(cpu.begin(), cpu.end());
        state.SetIterationTime(f.medianMs / 1e3);
    }
    g_figures[count] = f;
    state.counters["vehicles"] = vehicles;
    state.counters["median_ms"] = f.medianMs;
    state.counters["worst_ms"] = f.worstMs;
    state.counters["driving"] = f.driving;
    state.counters["ray_share"] = f.rayShare;
}

void PrintGoals() {
    if (g_figures.empty()) return;
    std::printf(
        "\nFree-flowing traffic (every light green, vehicles round their blocks), 60 frames a "
        "second, ms:\n");
    std::printf("(each frame's quickest of %d runs; 'any run' is the slowest frame seen at all)\n",
                kRuns);
    std::printf("%8s %8s %8s %10s %10s %9s %9s %8s %12s %10s\n", "vehicles", "median", "worst",
                "cpu median", "cpu worst", "any run", "driving", "moved", "queries/frame",
                "ray share");
    for (const auto& [count, f] : g_figures)
        std::printf("%8d %8.3f %8.3f %10.3f %10.3f %9.3f %8.0f%% %7.0f%% %12.0f %9.1f%%\n", count,
                    f.medianMs, f.worstMs, f.medianCpuMs, f.worstCpuMs, f.rawWorstMs,
                    f.driving * 100, f.moved * 100, f.raysPerFrame, f.rayShare * 100);
    const double limits[] = {4, 8};
    for (int k = 0; k < 2; ++k) {
        auto it = g_figures.find(kCounts[k]);
        if (it == g_figures.end()) continue;
        const Figures& f = it->second;
        std::printf("Goal %d vehicles driving (at least 90%%): %.0f%%, %s\n", kCounts[k],
                    f.driving * 100, f.driving >= 0.9 ? "met" : "NOT met");
        std::printf("Goal %d vehicles under %.0f ms a frame (median): %.3f ms, %s\n", kCounts[k],
                    limits[k], f.medianMs, f.medianMs < limits[k] ? "met" : "NOT met");
        std::printf(
            "Goal %d vehicles worst frame under 2x the median: %.3f ms (x%.2f), %s; cpu %.3f ms "
            "(x%.2f)\n",
            kCounts[k], f.worstMs, f.worstMs / f.medianMs,
            f.worstMs < 2 * f.medianMs ? "met" : "NOT met", f.worstCpuMs,
            f.worstCpuMs / f.medianCpuMs);
        std::printf("Goal %d vehicles ray casts under 20%% of the frame: %.1f%%, %s\n", kCounts[k],
                    f.rayShare * 100, f.rayShare < 0.2 ? "met" : "NOT met");
    }
}

}  // namespace
}  // namespace traffic_bench

int main(int argc, char** argv) {
    using namespace traffic_bench;
    auto* b = benchmark::RegisterBenchmark("traffic/FreeFlow", FreeFlow);
    for (int count : kCounts)
        b->Arg(count);
    b->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintGoals();
    benchmark::Shutdown();
    return 0;
}
