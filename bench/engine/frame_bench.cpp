// The frame loop's own cost: one frame of 10,000 objects whose components each have a trivial
// Update. Also counts heap allocations made inside the measured frames (the goal is none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/world.hpp"

namespace {

std::atomic<long> g_allocations{0};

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
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        world.Step(0.02f);
        ++frames;
    }
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
    state.counters["objects"] = 10000;
}
BENCHMARK(FrameOf10000Objects)
    ->Name("engine/FrameOf10000ObjectsWithTrivialUpdate")
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Counting allocator for the whole bench program.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
