// Frame cost of the town's traffic at 100, 500, 1,000 and 2,000 AI vehicles: every vehicle
// moves, snaps to the ground, casts its sensors and steers; the crossings cycle; the spawn
// points and the controller run; physics steps at its fixed rate. A frame is 1/60 s of game
// time, so five frames in six carry a physics step. After 10 s of warm-up, 10 s of frames are
// timed; a table of the figures follows the usual output.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/traffic/town.hpp"

namespace traffic_bench {
namespace {

// The table, the goals and the growth line look their figures up by these counts. A count taken
// out here makes its lines drop out, since Find then returns null.
const int kCounts[] = {100, 500, 1000, 2000};
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 600;
constexpr int kTimedFrames = 600;
// One frame is shorter than one step, so a frame owes one step at most and a single subtraction is
// enough to bring the accumulator back below a step.
constexpr int64_t kFrameUs = 16667, kFixedUs = 20000;  // as the world counts them

using Clock = std::chrono::steady_clock;

// One run for one vehicle count. The town is built and warmed up before the state loop, which the
// library leaves out of its timing. The loop's own clock covers Frame alone, while the library's
// figure also takes in the bookkeeping around it.
void Frames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Town town(count);
    for (int i = 0; i < kWarmUpFrames; ++i)
        town.Frame(kFrame);
    // The world steps physics once the frames add up to 20 ms; the same sums tell which timed
    // frames carry a step.
    int64_t accumulator = (kWarmUpFrames * kFrameUs) % kFixedUs;
    // The warm-up leaves 600 * 16,667 % 20,000 = 200 us. The first timed frame brings that to
    // 16,867, no step; the second to 33,534, a step with 13,534 left over.
    double stepped = 0, plain = 0, worst = 0;
    int steppedFrames = 0, plainFrames = 0;
    long standing = 0;
    // Marked after the warm-up, so that MovedCount below covers the timed frames only.
    town.MarkPositions();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        town.Frame(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        accumulator += kFrameUs;
        const bool withStep = accumulator >= kFixedUs;
        if (withStep) accumulator -= kFixedUs;
        (withStep ? stepped : plain) += ms;
        (withStep ? steppedFrames : plainFrames)++;
        worst = std::max(worst, ms);
        standing += town.standingCount();
    }
    state.counters["vehicles"] = town.vehicleCount();
    state.counters["solids"] = town.staticColliders();
    state.counters["triggers"] = town.triggers();
    // A kind of frame that did not come up reports 0 instead of dividing by zero.
    state.counters["step_frame_ms"] = steppedFrames ? stepped / steppedFrames : 0;
    state.counters["plain_frame_ms"] = plainFrames ? plain / plainFrames : 0;
    state.counters["worst_ms"] = worst;
    // A share from 0 to 1, averaged over the frames: 300,000 standing vehicles summed over 600
    // frames of 1,000 vehicles give 0.5, which the table prints as 50%.
    state.counters["standing"] =
        static_cast<double>(standing) / static_cast<double>(state.iterations()) / count;
    state.counters["moved"] = static_cast<double>(town.MovedCount(20)) / count;
}

// Keeps every run's figures for the table printed at the end.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    struct Figures {
        double frameMs = 0, stepMs = 0, plainMs = 0, worstMs = 0, standing = 0, moved = 0;
        double solids = 0, triggers = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Aggregates over repetitions would end up under the same key as the run itself and
            // overwrite its figures.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            auto counter = [&](const char* name) {
                auto it = r.counters.find(name);
                return it == r.counters.end() ? 0.0 : static_cast<double>(it->second);
            };
            Figures f;
            // Time per iteration in the run's own unit, which is milliseconds because main sets
            // it.
            f.frameMs = r.GetAdjustedRealTime();
            f.stepMs = counter("step_frame_ms");
            f.plainMs = counter("plain_frame_ms");
            f.worstMs = counter("worst_ms");
            f.standing = counter("standing");
            f.moved = counter("moved");
            f.solids = counter("solids");
            f.triggers = counter("triggers");
            // The library's name reads traffic/Frame/1000/iterations:600; cutting the tail leaves
            // the key that Find builds. A repeated run replaces the earlier one.
            std::string name = r.benchmark_name();
            if (auto cut = name.find("/iterations"); cut != std::string::npos) name.resize(cut);
            m_figures[name] = f;
        }
    }

    void PrintTable() const {
        if (m_figures.empty()) return;
        const Figures& any = m_figures.begin()->second;
        std::printf("\nThe town: %d x %d junctions, %.0f static solid colliders, %.0f triggers\n",
                    Town::kJunctions, Town::kJunctions, any.solids, any.triggers);
        std::printf(
            "\nTraffic frame at 60 frames per second (movement, ground snap, sensors, "
            "steering, lights, spawner, physics step), ms:\n");
        std::printf("%8s %9s %12s %11s %11s %9s %9s %9s\n", "vehicles", "frame", "us/vehicle",
                    "with step", "no step", "worst", "standing", "moved");
        // Walks kCounts and not the map, whose keys sort as text and would put 1000 before 500.
        // Counts that were not run print no row.
        for (int count : kCounts)
            if (const Figures* f = Find(count))
                std::printf("%8d %9.3f %12.3f %11.3f %11.3f %9.3f %8.0f%% %8.0f%%\n", count,
                            f->frameMs, f->frameMs * 1000 / count, f->stepMs, f->plainMs,
                            f->worstMs, f->standing * 100, f->moved * 100);
        // Judges the mean over all timed frames, with and without a step, and prints nothing when
        // the count was not run.
        auto goal = [&](int count, double limitMs) {
            if (const Figures* f = Find(count))
                std::printf(
                    "Goal %d vehicles below %.0f ms a frame (frames with a physics step "
                    "%.3f ms): %s (%.3f ms)\n",
                    count, limitMs, f->stepMs, f->frameMs < limitMs ? "met" : "NOT met",
                    f->frameMs);
        };
        goal(1000, 8);
        goal(2000, 16);
        // Both ends are needed for the ratio. With 0.5 ms for 100 vehicles and 12 ms for 2,000 it
        // prints x24.0 and 5.000 -> 6.000 us per vehicle.
        const Figures* small = Find(100);
        const Figures* large = Find(2000);
        if (small && large)
            std::printf(
                "Growth from 100 to 2,000 vehicles: x%.1f the frame for x20 the vehicles "
                "(us per vehicle %.3f -> %.3f)\n",
                large->frameMs / small->frameMs, small->frameMs * 10, large->frameMs * 1000 / 2000);
    }

  private:
    const Figures* Find(int count) const {
        auto it = m_figures.find("traffic/Frame/" + std::to_string(count));
        return it == m_figures.end() ? nullptr : &it->second;
    }
    std::map<std::string, Figures> m_figures;
};

}  // namespace
}  // namespace traffic_bench

int main(int argc, char** argv) {
    using namespace traffic_bench;
    auto* b = benchmark::RegisterBenchmark("traffic/Frame", Frames);
    for (int count : kCounts)
        b->Arg(count);
    // A fixed count keeps the library from searching for one of its own, which would build and
    // warm up the town again for each try.
    b->Unit(benchmark::kMillisecond)->Iterations(kTimedFrames);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
