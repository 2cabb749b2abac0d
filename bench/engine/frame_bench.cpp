// The frame loop's own cost: one frame of 10,000 objects whose components each have a trivial
// Update. Also counts heap allocations made inside the measured frames (the goal is none).

#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"
#include "tests/support/allocation_counter.hpp"

namespace {

class Trivial : public engine::Behaviour {
  public:
    int frames = 0;
    void Update() override { ++frames; }
};

void FrameOf10000Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i)
        world.CreateObject("o").AddComponent<Trivial>();
    for (int i = 0; i < 3; ++i)
        world.Step(0.02f);  // warm: Start has run, lists are built
    const long before = avenida_testing::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        world.Step(0.02f);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(avenida_testing::AllocationCount() - before) /
                           static_cast<double>(frames));
    state.counters["objects"] = 10000;
}
BENCHMARK(FrameOf10000Objects)
    ->Name("engine/FrameOf10000ObjectsWithTrivialUpdate")
    ->Unit(benchmark::kMillisecond);

}  // namespace
