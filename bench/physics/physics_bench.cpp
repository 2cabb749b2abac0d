// One traffic frame in the city: move every traffic box, one physics step, then five rays per
// traffic box (four of length 5, one of length 50 down). Measured for Bullet out of the box,
// Bullet with the broadphase levers, and the engine, at 200, 1,000 and 2,000 traffic boxes;
// a table with the ratios follows the usual output (the medians, with --benchmark_repetitions).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/physics/bullet_baseline.hpp"
#include "bench/physics/city.hpp"
#include "bench/physics/engine_scene.hpp"
#include "bench/physics/summary_figures.hpp"

namespace physics_bench {
namespace {

// The values index kSetupNames and are produced by casting 0 to 2 in PrintTable and main, so the
// order, the names and those loop bounds must change together.
enum class Setup { OutOfTheBox, TunedBullet, Engine };
const char* const kSetupNames[] = {"OutOfTheBox", "TunedBullet", "Engine"};
// PrintTable also looks up 200, 1000 and 2000 by literal value for its closing lines; a count
// dropped here makes the lines that need it disappear.
const int kCounts[] = {200, 1000, 2000};
constexpr int kWarmUpFrames = 20;

using Clock = std::chrono::steady_clock;

// Works with both scene classes through the three methods they share: MoveCars, Step and CastRays.
template <class Scene>
void RunFrames(benchmark::State& state, Scene& scene, int cars) {
    // The scenes are built at step 0, so motion starts at 1. Warm-up uses steps 1 to 20 and the
    // first measured frame is 21, which keeps the traffic moving without a jump.
    long step = 1;
    for (int i = 0; i < kWarmUpFrames; ++i, ++step) {
        scene.MoveCars(step);
        scene.Step();
        scene.CastRays(step);
    }
    double stepSeconds = 0, raySeconds = 0;
    long hits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.MoveCars(step);
        scene.Step();
        // The step figure includes moving the cars, since some of the cost of a move may only show
        // up in the step that follows.
        const auto t1 = Clock::now();
        hits += scene.CastRays(step);
        const auto t2 = Clock::now();
        ++step;
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        raySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    using benchmark::Counter;
    // kAvgIterations divides the sum by the number of iterations, which turns these totals into
    // figures per frame.
    state.counters["step_ms"] = Counter(stepSeconds * 1e3, Counter::kAvgIterations);
    state.counters["rays_ms"] = Counter(raySeconds * 1e3, Counter::kAvgIterations);
    // With 1,000 cars a frame casts 5,000 rays, so 2 ms of ray time per frame gives 400 ns per
    // ray.
    state.counters["ns_per_ray"] =
        Counter(raySeconds * 1e9 / (cars * City::kRaysPerCar), Counter::kAvgIterations);
    state.counters["hits_per_frame"] = Counter(static_cast<double>(hits), Counter::kAvgIterations);
}

// Builds a new city and scene on each call, before the timed loop starts, so loading is not
// measured. The default seed gives each setup the same city for a given count.
void Frame(benchmark::State& state, Setup setup) {
    const int cars = static_cast<int>(state.range(0));
    // Declared before the scene, which keeps a reference to it, and so destroyed after it.
    const City city(cars);
    if (setup == Setup::Engine) {
        EngineCity scene(city);
        RunFrames(state, scene, cars);
        return;
    }
    BulletSettings settings;
    if (setup == Setup::TunedBullet) {
        settings.deferredCollide = true;
        settings.forceUpdateAllAabbs = false;
        settings.optimizeStaticTree = true;
    }
    BulletCity scene(city, settings);
    RunFrames(state, scene, cars);
}

// Keeps the figures of every benchmark for the table printed at the end.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    using Figures = SummaryFigures::Figures;
    // Calls the base class first so the usual console output still appears, then stores each run
    // for the table.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            m_figures.Add(r);
    }

    void PrintTable() const {
        if (m_figures.empty()) return;
        std::printf("\nOne traffic frame (move, one physics step, 5 rays per traffic box), ms:\n");
        std::printf("%6s  %-12s %8s %8s %8s %9s\n", "boxes", "setup", "frame", "step", "rays",
                    "ns/ray");
        for (int count : kCounts) {
            const Figures* base = Find(Setup::OutOfTheBox, count);
            const Figures* engine = Find(Setup::Engine, count);
            for (int s = 0; s < 3; ++s) {
                const Figures* f = Find(static_cast<Setup>(s), count);
                // A setup has no figures when, for example, a benchmark filter left it out; its
                // row is skipped.
                if (!f) continue;
                std::printf("%6d  %-12s %8.3f %8.3f %8.3f %9.1f\n", count, kSetupNames[s],
                            f->frameMs, f->stepMs, f->raysMs, f->nsPerRay);
            }
            // The ratios are Bullet time over engine time, so above 1 the engine is faster: 12 ms
            // against 4 ms prints x3.00.
            if (base && engine)
                std::printf("%6d  out of the box / engine: frame x%.2f, step x%.2f, rays x%.2f\n",
                            count, base->frameMs / engine->frameMs, base->stepMs / engine->stepMs,
                            base->raysMs / engine->raysMs);
        }
        const Figures* e1000 = Find(Setup::Engine, 1000);
        const Figures* b1000 = Find(Setup::OutOfTheBox, 1000);
        // Both conditions must hold: 9 ms against 4 ms is x2.25 and met, while 15 ms against 6 ms
        // is x2.50 but not met, being over 5 ms.
        if (e1000 && b1000)
            std::printf(
                "Goal for 1,000 boxes: engine at least 2x faster and below 5 ms: %s "
                "(x%.2f, %.3f ms)\n",
                b1000->frameMs / e1000->frameMs >= 2 && e1000->frameMs < 5 ? "met" : "NOT met",
                b1000->frameMs / e1000->frameMs, e1000->frameMs);
        const Figures* e200 = Find(Setup::Engine, 200);
        const Figures* e2000 = Find(Setup::Engine, 2000);
        // Scales each frame time to 1,000 boxes, times 5 for 200 and halved for 2,000. Equal
        // figures mean the cost grows linearly; a rising row means it grows faster than the
        // traffic.
        if (e200 && e1000 && e2000)
            std::printf(
                "Engine cost per 1,000 boxes: %.3f ms at 200, %.3f at 1,000, %.3f at 2,000\n",
                e200->frameMs * 5, e1000->frameMs, e2000->frameMs / 2);
    }

  private:
    // Rebuilds the name main registers, with the count as the library appends it, such as
    // physics/Frame/Engine/1000. A name changed in only one place would leave the table without
    // rows. Callers must handle a null result.
    const Figures* Find(Setup s, int count) const {
        return m_figures.Find(std::string("physics/Frame/") + kSetupNames[static_cast<int>(s)] +
                              "/" + std::to_string(count));
    }
    SummaryFigures m_figures;
};

}  // namespace
}  // namespace physics_bench

int main(int argc, char** argv) {
    using namespace physics_bench;
    for (int s = 0; s < 3; ++s) {
        // The trailing setup value is passed on to Frame after the state; the count arrives
        // separately through state.range(0).
        auto* b = benchmark::RegisterBenchmark(
            (std::string("physics/Frame/") + kSetupNames[s]).c_str(), Frame, static_cast<Setup>(s));
        for (int count : kCounts)
            b->Arg(count);
        b->Unit(benchmark::kMillisecond)->MinTime(0.5);
    }
    // Takes the library's own flags out of argv, so whatever is left afterwards is unknown and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, since the reporter collects its figures only while benchmarks report.
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
