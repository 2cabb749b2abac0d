// The physics step of a city where nothing moves: the benchmark city's ground tiles and
// buildings (static colliders), a waypoint trigger at every crossing (static triggers), cars
// parked on the streets (dynamic bodies, asleep once settled) and traffic standing at red lights
// (kinematic bodies whose transforms do not change). Then the same with the static city doubled:
// a second city beside the first, its tiles, buildings and triggers, and no more bodies. Still
// scenery should cost the step nothing, so both figures should be the same.
//   physics/StillCity/1   the city       (5,625 static colliders, 625 static triggers)
//   physics/StillCity/2   doubled        (11,250 static colliders, 1,250 static triggers)
// A frame is one engine frame of 0.02 s: one fixed step, nothing else runs; an iteration is a
// batch of 50 of them. A run's figure is the median of its batches. The two cities are run in
// turn, five times each, and each keeps its quickest run: a run here comes out either near its
// best or some 60 % slower, whichever city it is (the machine is shared), so a single run of
// each could differ by that much with nothing changed. A goal table follows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "bench/physics/city.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace physics_bench {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// As many as the game's city holds at most: its vehicles parked, its traffic at the cap.
constexpr int kParkedCars = 24;
constexpr int kStandingCars = 18;
constexpr int kBatch = 50;  // frames timed together

class StillCity {
  public:
    explicit StillCity(int copies) : m_world(std::make_unique<World>()) {
        const City city(kParkedCars + kStandingCars);
        SceneObject& root = m_world->CreateObject("city");
        const float extent = City::kBlocks * City::kBlock;
        for (int copy = 0; copy < copies; ++copy) {
            const Vec3 offset(copy * extent, 0, 0);
            auto addBox = [&](const CityBox& b, const char* name, bool trigger) {
                SceneObject& o = m_world->CreateObject(name, &root);
                o.transform().SetPosition(b.center + offset);
                auto& box = o.AddComponent<BoxCollider>();
                box.SetSize(b.size);
                box.SetIsTrigger(trigger);
            };
            for (const CityBox& t : city.tiles())
                addBox(t, "tile", false);
            for (const CityBox& b : city.buildings())
                addBox(b, "building", false);
            for (int x = 0; x < City::kBlocks; ++x)
                for (int z = 0; z < City::kBlocks; ++z)
                    addBox({Vec3(x * City::kBlock + 3, 1, z * City::kBlock + 3), Vec3(2)},
                           "waypoint", true);
        }
        // The cars stand where the city's traffic starts, in the first copy only.
        for (int i = 0; i < kParkedCars + kStandingCars; ++i) {
            const bool parked = i < kParkedCars;
            SceneObject& car = m_world->CreateObject(parked ? "parked" : "standing");
            Vec3 p;
            Quat q;
            city.CarPose(i, 0, p, q);
            car.transform().SetPositionAndRotation(p + Vec3(0, parked ? 0.01f : 0, 0), q);
            auto& box = car.AddComponent<BoxCollider>();
            box.SetSize(City::kCarSize);
            box.SetCenter(Vec3(0, City::kCarSize.y / 2, 0));
            auto& body = car.AddComponent<Rigidbody>();
            if (parked)
                body.SetMass(1200);
            else
                body.SetKinematic(true);
            if (parked) m_parked.push_back(&body);
        }
        // Settle: the parked cars come to rest and fall asleep.
        for (int i = 0; i < 300; ++i)
            Step();
    }

    void Step() { m_world->Step(0.02f); }

    int Awake() const {
        int awake = 0;
        for (const Rigidbody* b : m_parked)
            awake += !b->IsSleeping();
        return awake;
    }

  private:
    std::unique_ptr<World> m_world;
    std::vector<Rigidbody*> m_parked;
};

// Each run's median by copies, in the order run. The benchmark library calls a benchmark a few
// times, longer each time, before its figure: a run's last call stands for it.
std::vector<std::pair<int, double>> g_runs;

double Middle(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void StillStep(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    StillCity city(copies);
    std::vector<double> perFrame;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            city.Step();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        perFrame.push_back(s / kBatch);
    }
    const double median = Middle(perFrame) * 1e6;
    if (!g_runs.empty() && g_runs.back().first == copies)
        g_runs.back().second = median;  // the same run, called again for longer
    else
        g_runs.emplace_back(copies, median);
    state.counters["median_us"] = median;
    state.counters["static_colliders"] =
        copies * (City::kBlocks * City::kBlocks * (1 + City::kBuildingsPerBlock));
    state.counters["parked_awake"] = city.Awake();
}

void PrintGoals() {
    std::map<int, std::vector<double>> medians;  // by copies, in the order measured
    for (const auto& [copies, us] : g_runs)
        medians[copies].push_back(us);
    if (medians.empty()) return;
    std::printf("\nStill city step (nothing moves), median per frame of each run:\n");
    for (const auto& [copies, runs] : medians) {
        std::printf("  %s city:", copies == 1 ? "the" : "doubled");
        for (double us : runs)
            std::printf(" %8.2f us", us);
        std::printf("\n");
    }
    const auto quickest = [&](int copies) {
        const std::vector<double>& runs = medians[copies];
        return *std::min_element(runs.begin(), runs.end());
    };
    if (medians.count(1)) {
        const double us = quickest(1);
        std::printf("Goal: the city step with nothing moving under 15 us: %.2f us, %s\n", us,
                    us < 15 ? "met" : "NOT met");
    }
    if (medians.count(1) && medians.count(2)) {
        const double change = quickest(2) / quickest(1) - 1;
        std::printf(
            "Goal: doubling the static city changes the step by under 10%%: %+.1f%%, %s "
            "(each city's quickest of its runs)\n",
            change * 100, change < 0.10 ? "met" : "NOT met");
    }
}

}  // namespace
}  // namespace physics_bench

BENCHMARK(physics_bench::StillStep)
    ->Name("physics/StillCity")
    ->Args({1})
    ->Args({2})
    ->Args({1})
    ->Args({2})
    ->Args({1})
    ->Args({2})
    ->Args({1})
    ->Args({2})
    ->Args({1})
    ->Args({2})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    physics_bench::PrintGoals();
    benchmark::Shutdown();
    return 0;
}
