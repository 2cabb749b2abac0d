// The GPS's fast forms side by side with the plain list forms, on the real road graphs and on
// generated city grids of about 1,000, 10,000 and 100,000 points:
//   gps/FindNearestPoint/...    k-d index against the linear scan (median per call)
//   gps/FindRoute/far/...       heap search with search stamps against the list form, between
//                               far points that a route joins (median per call)
//   gps/FindRoute/unreachable/  a destination nothing reaches, from a start that reaches most of
//                               the map: the game answers from the graph's components, the list
//                               form searches everything the start reaches (median per call)
//   gps/Step/...                the GPS's per-frame step while driving trips on the largest real
//                               graph, re-route checks included (mean per frame)
// A summary table with point counts and list/fast ratios follows the benchmark output.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench/gps/city_grid.hpp"
#include "engine/core/world.hpp"
#include "game/gps/GPS.hpp"
#include "game/gps/RouteDrawer.hpp"
#include "game/gps/road_graph.hpp"
#include "game/gps/road_graph_json.hpp"
#include "tests/game/gps/list_oracle.hpp"
#include "tests/support/allocation_counter.hpp"

namespace {

using engine::Array;
using engine::Vec3;
using game::Point;
using Clock = std::chrono::steady_clock;

// The list form's unreachable search is quadratic: beyond this many points one call takes
// minutes, so it is left out there.
constexpr int kListUnreachableLimit = 20000;

// One road graph in both forms, built from the same points, with the queries Prepare draws for it.
// The queries are point indices and positions, so the fast form and the list form answer exactly
// the same questions.
struct Map {
    std::string name;
    Array<Point> points;
    std::unique_ptr<game::RoadGraph> fast = std::make_unique<game::RoadGraph>();
    std::unique_ptr<gps_oracle::ListGraph> list;
    std::vector<Vec3> nearQueries;
    std::vector<std::pair<int, int>> far;
    std::vector<std::pair<int, int>> unreachable;
    bool island = false;  // a generated grid: its last four points are the island
    int size() const { return points.size(); }
};

// Held by pointer because the registered benchmarks keep the Map's address, and the addresses of
// its query lists, until they run. A vector of plain Maps would move them as it grew.
std::vector<std::unique_ptr<Map>> g_maps;

// Median seconds per call, by (measurement, map, form).
std::map<std::tuple<std::string, std::string, std::string>, double> g_results;

// Reorders `perCall` to find the median. With an even count it takes the upper of the two middle
// samples: of 4 samples, index 2, the third smallest. The library may call a benchmark several
// times while it settles the iteration count, and a later call overwrites the earlier result.
void Record(benchmark::State& state, const std::string& measurement, const Map& map,
            const std::string& form, std::vector<double>& perCall) {
    // No samples means no entry in g_results, which Result reports as 0 and the summary as not
    // run.
    if (perCall.empty()) return;
    std::nth_element(perCall.begin(), perCall.begin() + perCall.size() / 2, perCall.end());
    const double median = perCall[perCall.size() / 2];
    g_results[{measurement, map.name, form}] = median;
    state.counters["points"] = map.size();
    state.counters["median_us"] = median * 1e6;
}

// Runs `call(k)` for k = 0, 1, ... in batches of `batch` per iteration, each batch timed alone.
template <class F>
void TimeCalls(benchmark::State& state, int batch, const std::string& measurement, const Map& map,
               const std::string& form, F&& call) {
    // `k` runs on from batch to batch, so the queries rotate instead of repeating the first few,
    // and starts again at 0 when the library calls the benchmark anew.
    std::vector<double> perCall;
    int k = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int b = 0; b < batch; ++b)
            call(k++);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        // The library gets the time of the whole batch, which it reads because these benchmarks
        // are registered with UseManualTime. The samples are per call: 64 calls in 6.4 us give an
        // iteration of 6.4 us and a sample of 0.1 us.
        state.SetIterationTime(s);
        perCall.push_back(s / batch);
    }
    Record(state, measurement, map, form, perCall);
}

// ---- the maps ---------------------------------------------------------------------------------

// How many points a directed path leads to from `from`, itself included.
int ReachableCount(const Array<Point>& points, int from) {
    // Breadth-first search in which `next` is both the queue and the result. A point is marked
    // when it is queued, not when it is visited, so a cycle or a second road to it cannot count it
    // twice.
    std::vector<char> seen(points.items().size(), 0);
    std::vector<int> next{from};
    seen[static_cast<std::size_t>(from)] = 1;
    // By index, because the push_back below may reallocate `next` while it is being walked.
    for (std::size_t k = 0; k < next.size(); ++k)
        for (int to : points.items()[static_cast<std::size_t>(next[k])].neighbours)
            if (!seen[static_cast<std::size_t>(to)]) {
                seen[static_cast<std::size_t>(to)] = 1;
                next.push_back(to);
            }
    return static_cast<int>(next.size());
}

// Builds both forms and draws the queries. The points, the name and `island` must be set before
// the call. The generator is seeded by the caller, so the same map and seed give the same sequence
// of draws.
void Prepare(Map& m, uint32_t seed) {
    m.fast->Build(m.points, m.name);
    m.list = std::make_unique<gps_oracle::ListGraph>(m.points);
    std::mt19937 rng(seed);
    // The box starts inside out, so the first point sets both corners.
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Point& p : m.points) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    // Queries may fall up to 5% outside the box on each side: for x from 0 to 1000, between -50
    // and 1050. That covers positions off the edge of the map as well.
    const Vec3 margin = (hi - lo) * 0.05f;
    std::uniform_real_distribution<float> ux(lo.x - margin.x, hi.x + margin.x);
    std::uniform_real_distribution<float> uz(lo.z - margin.z, hi.z + margin.z);
    // The two nearest-point benchmarks wrap their call number at 1024, so this count and theirs
    // must change together.
    for (int k = 0; k < 1024; ++k)
        m.nearQueries.push_back({ux(rng), 0, uz(rng)});

    auto nodes = m.fast->pontos();
    const float diagonal2 = game::gps_math::SqrDistance(lo, hi);
    const int n = m.size();
    // The cap on tries ends the search on a map with few such pairs. The list may then hold fewer
    // than 64 or stay empty, and main registers no far benchmark for an empty one.
    for (int tries = 0; tries < 200000 && m.far.size() < 64; ++tries) {
        const int s = static_cast<int>(rng() % n), d = static_cast<int>(rng() % n);
        // Both sides are squared, so a quarter here means half the diagonal: with a diagonal of
        // 1000 m the limit is 250,000, or 500 m. The distance test comes first because it is far
        // cheaper than a route search.
        if (game::gps_math::SqrDistance(nodes[s].posicao, nodes[d].posicao) < 0.25f * diagonal2)
            continue;
        if (m.fast->FindRoute(nodes[s], nodes[d])) m.far.push_back({s, d});
    }
    // Unreachable: a start that reaches most of the map, a destination it never reaches (on
    // the grids, a point of the island).
    for (int tries = 0; tries < 400 && m.unreachable.size() < 4; ++tries) {
        const int s = static_cast<int>(rng() % n);
        // On a grid the destination is one of the indices n - 4 to n - 1, the island's ring. A
        // start drawn on the ring itself is dropped by the CanReach test, since the ring leads
        // round to each of its points.
        const int d = m.island ? n - 1 - static_cast<int>(rng() % 4) : static_cast<int>(rng() % n);
        // ReachableCount walks the graph, so it runs only for pairs already known to have no
        // route. Without it a start in a small dead end would give the list form almost nothing to
        // search.
        if (!m.fast->CanReach(nodes[s], nodes[d]) && ReachableCount(m.points, s) > n / 2)
            m.unreachable.push_back({s, d});
    }
}

void LoadMaps() {
    const char* env = std::getenv("AVENIDA_ROADS_DIR");
    // The environment variable overrides the folder compiled in under the same name; an empty
    // value counts as unset.
    const std::filesystem::path dir = env && *env ? env : AVENIDA_ROADS_DIR;
    std::vector<std::string> files;
    // With an error code, a missing folder gives an empty loop instead of an exception. The
    // program then prints the message below and goes on with the generated grids.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().string().ends_with(".roads.json")) files.push_back(e.path().string());
    // Directory order is unspecified and seeds are handed out in file order, so sorting keeps a
    // map's queries the same from run to run.
    std::sort(files.begin(), files.end());
    if (files.empty()) std::fprintf(stderr, "gps_bench: no road graphs in %s\n", dir.c_str());
    uint32_t seed = 1;
    for (const std::string& f : files) {
        auto m = std::make_unique<Map>();
        m->name = std::filesystem::path(f).filename().string();
        // Cut at the first dot: "town.roads.json" becomes "town". The name goes into the benchmark
        // names and the result keys. The prefix "grid-" is reserved for generated maps, which main
        // and PrintGoals tell apart by it.
        m->name = m->name.substr(0, m->name.find('.'));
        std::string error;
        if (!game::ReadRoadGraph(f, m->points, error)) {
            std::fprintf(stderr, "gps_bench: %s\n", error.c_str());
            // A file that cannot be read is reported and skipped without using up a seed, so the
            // maps after it, grids included, take the seed before the one they would have had.
            continue;
        }
        Prepare(*m, seed++);
        g_maps.push_back(std::move(m));
    }
    const std::pair<const char*, int> grids[] = {
        {"grid-1k", 10}, {"grid-10k", 33}, {"grid-100k", 105}};
    for (auto [name, blocks] : grids) {
        auto m = std::make_unique<Map>();
        m->name = name;
        m->points = gps_bench::CityGrid(blocks, 8.0f, 42);
        // Set before Prepare, which picks the unreachable destinations by it.
        m->island = true;
        Prepare(*m, seed++);
        g_maps.push_back(std::move(m));
    }
}

// ---- nearest point, route search ------------------------------------------------------------

void NearestIndex(benchmark::State& state, Map* m) {
    // The volatile sum uses each answer, so the compiler cannot drop the calls as having no
    // effect.
    volatile long sink = 0;
    TimeCalls(state, 64, "FindNearestPoint", *m, "fast", [&](int k) {
        sink = sink + (m->fast->FindNearestPoint(m->nearQueries[k % 1024]) != nullptr);
    });
}
void NearestScan(benchmark::State& state, Map* m) {
    volatile long sink = 0;
    // A linear scan takes long enough that 4 calls make a batch, against 64 for the index.
    TimeCalls(state, 4, "FindNearestPoint", *m, "list",
              [&](int k) { sink = sink + m->list->FindNearestPoint(m->nearQueries[k % 1024]); });
}

// `batch` calls are timed together: a "no route" answer is too short to time one by one.
void RouteHeap(benchmark::State& state, Map* m, const std::vector<std::pair<int, int>>* queries,
               const char* measurement, int batch) {
    auto nodes = m->fast->pontos();
    std::vector<game::Ponto*> route;
    // Room for as many entries as the map has points, so a route up to that length does not make
    // the vector grow inside the timed part.
    route.reserve(nodes.size());
    TimeCalls(state, batch, measurement, *m, "fast", [&](int k) {
        auto [s, d] = (*queries)[static_cast<std::size_t>(k) % queries->size()];
        // The route is read out only after a search that found one, so the far figures include
        // building the path and the unreachable ones are the search call alone. RetornarCaminho
        // gets just the destination: it reads what the search before it left in the graph.
        if (m->fast->FindRoute(nodes[s], nodes[d])) m->fast->RetornarCaminho(nodes[d], route);
    });
}
void RouteList(benchmark::State& state, Map* m, const std::vector<std::pair<int, int>>* queries,
               const char* measurement) {
    // Kept outside the timed calls so that their storage is reused from one search to the next.
    std::vector<int> expanded, route;
    TimeCalls(state, 1, measurement, *m, "list", [&](int k) {
        auto [s, d] = (*queries)[static_cast<std::size_t>(k) % queries->size()];
        m->list->FindRoute(s, d, expanded, route);
    });
}

// ---- the per-frame step ---------------------------------------------------------------------

// Drives along a path of positions at a steady speed.
struct Driver {
    // Borrowed: the path must outlive the drive and have at least two points, since Begin takes
    // the first heading from p[1] - p[0]. Trips keeps no route under 150 points.
    const std::vector<Vec3>* path = nullptr;
    std::size_t next = 1;
    Vec3 position{0}, forward{0, 0, 1};
    void Begin(const std::vector<Vec3>& p) {
        path = &p;
        next = 1;
        position = p[0];
        forward = engine::math::Normalized(p[1] - p[0]);
    }
    // False once the end is reached.
    bool Advance(float distance) {
        // Spends the distance along the path, carrying what is left past each point. With 0.28 m
        // to go and the next point 0.1 m ahead, it lands on that point and drives the other 0.18 m
        // towards the one after.
        while (distance > 0 && next < path->size()) {
            const Vec3 to = (*path)[next] - position;
            const float len = engine::math::Magnitude(to);
            // Two points at the same place give a length of 0, which ends up here because
            // `distance` is above 0, so the division below never sees a zero length.
            if (len <= distance) {
                position = (*path)[next++];
                distance -= len;
            } else {
                forward = to / len;
                position += forward * distance;
                distance = 0;
            }
        }
        // False comes from the same call that lands on the last point, with `position` already
        // there.
        return next < path->size();
    }
};

// At kFrame this is 0.28 m a frame.
constexpr float kSpeed = 14.0f;  // metres a second, about 50 km/h
constexpr float kFrame = 0.02f;

// Long trips (over 150 points) that a route joins, with their route positions to drive along.
struct Trip {
    int from, to;
    std::vector<Vec3> path;
};
// The fixed seed gives the same trips for the same map, so StepGame and StepList, which each call
// this before their timed loop, drive the same roads.
std::vector<Trip> Trips(Map& m) {
    std::vector<Trip> trips;
    std::mt19937 rng(5);
    auto nodes = m.fast->pontos();
    std::vector<game::Ponto*> route;
    for (int tries = 0; tries < 100000 && trips.size() < 16; ++tries) {
        const int s = static_cast<int>(rng() % m.size()), d = static_cast<int>(rng() % m.size());
        if (!m.fast->FindRoute(nodes[s], nodes[d])) continue;
        m.fast->RetornarCaminho(nodes[d], route);
        if (route.size() < 150) continue;
        Trip t{s, d, {}};
        for (const game::Ponto* p : route)
            t.path.push_back(p->posicao);
        trips.push_back(std::move(t));
    }
    return trips;
}

void StepGame(benchmark::State& state, Map* m) {
    const std::vector<Trip> trips = Trips(*m);
    engine::World world;
    engine::SceneObject& gpsObject = world.CreateObject("gps");
    gpsObject.AddComponent<game::RouteDrawer>();
    game::GPS& gps = gpsObject.AddComponent<game::GPS>();
    engine::SceneObject& player = world.CreateObject("player");
    engine::SceneObject& destination = world.CreateObject("destination");
    gps.playerReal = &player.transform();
    gps.playerIcone = &world.CreateObject("icon").transform();
    gps.points = m->points;
    world.Step(kFrame);

    Driver driver;
    std::size_t trip = 0;
    // Takes the trips in turn, going back to the first after the last. The player and the
    // destination are placed before the GPS is switched on, so that it starts from the new trip's
    // ends and not the old one's.
    auto begin = [&] {
        const Trip& t = trips[trip++ % trips.size()];
        driver.Begin(t.path);
        player.transform().SetPositionAndRotation(driver.position,
                                                  engine::math::LookRotation(driver.forward));
        destination.transform().SetPosition(t.path.back());
        gps.LigarGPS(&player, &destination);
    };
    begin();
    for (int i = 0; i < 500; ++i) {  // warm: every buffer at its size
        driver.Advance(kSpeed * kFrame);
        world.Step(kFrame);
    }
    // Counted from here, so building the world and the warm-up stay out of the figure. Allocations
    // made by starting a new trip inside the timed loop are in it.
    const long allocations = avenida_testing::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        // A trip ends when the path does or when the GPS has switched itself off. The new start is
        // inside the timed loop, so its route search is part of the mean per frame.
        if (!driver.Advance(kSpeed * kFrame) || !gps.GpsAtivado()) begin();
        // Before the world's step, so that the GPS works with this frame's position.
        player.transform().SetPositionAndRotation(driver.position,
                                                  engine::math::LookRotation(driver.forward));
        world.Step(kFrame);
        ++frames;
    }
    state.counters["points"] = m->size();
    state.counters["trips"] = static_cast<double>(trip);
    state.counters["allocations_per_frame"] =
        static_cast<double>(avenida_testing::AllocationCount() - allocations) /
        static_cast<double>(frames);
}

// The list form of the same step: the icon at the player, the connector, arrival, and every
// 0.1 s the nearest-point scan and, when the point ahead changed, a list-form search.
struct ListNavigator {
    Map* m = nullptr;
    // `rota` is the rest of the route as point indices, its front the point the connector leads
    // to. `found` takes a search's result first, so a search that fails leaves the current route
    // as it was.
    std::vector<int> rota, expanded, found;
    std::vector<Vec3> drawn;
    Vec3 connector[2];
    float tempo = 0;
    bool on = false;

    Vec3 At(int i) const { return m->points.items()[static_cast<std::size_t>(i)].position; }
    void Search(int a, int b) {
        // A negative index stands for no point found, and there is nothing to search from or to.
        if (a < 0 || b < 0 || !m->list->FindRoute(a, b, expanded, found)) return;
        rota = found;
        if (rota.size() >= 2) Draw();
    }
    void Draw() {
        drawn.clear();
        for (int i : rota)
            drawn.push_back(At(i));
    }
    void Ligar(Vec3 origin, Vec3 destination) {
        Search(m->list->FindNearestPoint(origin), m->list->FindNearestPoint(destination));
        // On even when no route was found. Step then takes its short-route branch and switches off
        // once the destination is near.
        on = true;
    }
    void Step(Vec3 origin, engine::Quat rotation, Vec3 destination) {
        const Vec3 icon = origin;
        const Vec3 forward = rotation * engine::math::kForward;
        if (!on) return;
        connector[0] = origin;
        connector[1] = rota.empty() ? origin : At(rota.front());
        tempo += kFrame;
        // With fewer than two points left there is nothing to follow, so what remains is the
        // arrival test: 400 is 20 m squared. The early return also means no new search is made
        // from here, and that rota[1] exists below.
        if (rota.size() < 2) {
            if (game::gps_math::SqrDistance(origin, destination) < 400.0f) on = false;
            return;
        }
        // At 0.02 s a frame the scan below runs about once in five frames; the other frames end
        // here.
        if (tempo < 0.1f) return;
        tempo = 0;
        const int ahead = m->list->FindNearestPoint(origin);
        const Vec3 d = engine::math::Normalized(At(ahead) - icon);
        // Both vectors have unit length, so above 0.5 means less than 60 degrees off the heading.
        // A nearest point behind the player is not taken as a new start, and one that is already
        // the route's front needs no new search.
        if (glm::dot(d, forward) > 0.5f && ahead != rota.front()) {
            Search(ahead, m->list->FindNearestPoint(destination));
            return;
        }
        // The front point is passed once the player is nearer to the second point than the front
        // is. With the two 8 m apart, a player 7 m from the second gives 49 < 64, and the front is
        // dropped.
        if (game::gps_math::SqrDistance(icon, At(rota[1])) <
            game::gps_math::SqrDistance(At(rota[1]), At(rota[0]))) {
            rota.erase(rota.begin());
            Draw();
        }
    }
};

// Drives with no world or scene objects: the driver's position and heading go straight to the
// navigator. As in StepGame, starting the next trip is inside the timed loop.
void StepList(benchmark::State& state, Map* m) {
    const std::vector<Trip> trips = Trips(*m);
    ListNavigator nav;
    nav.m = m;
    Driver driver;
    Vec3 destination{0};
    std::size_t trip = 0;
    auto begin = [&] {
        const Trip& t = trips[trip++ % trips.size()];
        driver.Begin(t.path);
        destination = t.path.back();
        nav.Ligar(driver.position, destination);
    };
    begin();
    for (auto _ : state) {
        if (!driver.Advance(kSpeed * kFrame) || !nav.on) begin();
        nav.Step(driver.position, engine::math::LookRotation(driver.forward), destination);
    }
    state.counters["points"] = m->size();
    state.counters["trips"] = static_cast<double>(trip);
}

// ---- summary --------------------------------------------------------------------------------

double Result(const std::string& measurement, const std::string& map, const std::string& form) {
    auto it = g_results.find({measurement, map, form});
    // 0 stands for a measurement that was not made, as with a benchmark filter or a map that gave
    // no queries.
    return it == g_results.end() ? 0 : it->second;
}

// One line per goal: the goal, the figure measured, met or not.
void PrintGoals(const std::map<std::string, double>& stepMeans) {
    std::printf("\nGPS goals\n");
    auto line = [](const std::string& goal, double value, const char* unit, bool met) {
        // Tested before `met`, because a missing figure is 0 and would otherwise pass the "less
        // than" goals.
        if (value <= 0)
            std::printf("  %-58s %14s\n", goal.c_str(), "(not run)");
        else
            std::printf("  %-58s %10.3f %-3s %s\n", goal.c_str(), value, unit,
                        met ? "met" : "MISSED");
    };
    const double nearest = Result("FindNearestPoint", "grid-100k", "fast") * 1e6;
    line("FindNearestPoint at 100k points < 1 us", nearest, "us", nearest < 1);
    const double far100k = Result("FindRoute/far", "grid-100k", "fast") * 1e6;
    line("FindRoute/far at 100k points < 30 us", far100k, "us", far100k < 30);
    for (const auto& m : g_maps) {
        // The grids have goal lines of their own; this loop is for the real maps.
        if (m->name.rfind("grid-", 0) == 0) continue;
        const double far = Result("FindRoute/far", m->name, "fast") * 1e6;
        line("FindRoute/far on " + m->name + " < 20 us (median)", far, "us", far < 20);
    }
    const double unreachable = Result("FindRoute/unreachable", "grid-100k", "fast") * 1e6;
    line("FindRoute/unreachable at 100k points < 10 us", unreachable, "us", unreachable < 10);
    const double fast10k = Result("FindRoute/unreachable", "grid-10k", "fast");
    const double list10k = Result("FindRoute/unreachable", "grid-10k", "list");
    // Taken at 10k points because the list form is not run on unreachable queries above
    // kListUnreachableLimit. A missing side gives 0, which prints as not run, and avoids dividing
    // by 0.
    const double ratio = fast10k > 0 && list10k > 0 ? list10k / fast10k : 0;
    line("FindRoute/unreachable at 10k points >= 1,000x the list form", ratio, "x", ratio >= 1000);
    double step = 0;
    // The step is registered for one map, the largest real one, so at most one key matches.
    for (const auto& [key, mean] : stepMeans)
        if (key.ends_with("/fast")) step = mean * 1e6;
    line("Step on the largest real map < 5 us a frame", step, "us", step < 5);
}

void PrintSummary(const std::map<std::string, double>& stepMeans) {
    // Nothing was measured, for example because the filter matched no benchmark, so the goals are
    // left out as well.
    if (g_results.empty() && stepMeans.empty()) return;
    std::printf("\nGPS summary: fast form against list form\n");
    std::printf("%-22s %-16s %8s %14s %14s %10s\n", "measurement", "map", "points", "fast", "list",
                "list/fast");
    auto human = [](double s) {
        char buf[32];
        // Results are in seconds: 0.0005 prints as 500.000 us, 0.002 as 2.000 ms.
        if (s < 1e-3)
            std::snprintf(buf, sizeof buf, "%.3f us", s * 1e6);
        else
            std::snprintf(buf, sizeof buf, "%.3f ms", s * 1e3);
        return std::string(buf);
    };
    const char* measurements[] = {"FindNearestPoint", "FindRoute/far", "FindRoute/unreachable",
                                  "Step (mean/frame)"};
    for (const char* measurement : measurements)
        for (const auto& m : g_maps) {
            double fast = 0, list = 0;
            // The step's figures are means collected by the reporter; the others are medians that
            // Record stored in g_results.
            if (std::string(measurement) == "Step (mean/frame)") {
                auto f = stepMeans.find(m->name + "/fast"), l = stepMeans.find(m->name + "/list");
                if (f != stepMeans.end()) fast = f->second;
                if (l != stepMeans.end()) list = l->second;
            } else {
                auto f = g_results.find({measurement, m->name, "fast"});
                auto l = g_results.find({measurement, m->name, "list"});
                if (f != g_results.end()) fast = f->second;
                if (l != g_results.end()) list = l->second;
            }
            // Leaves out pairs of measurement and map that ran in neither form, such as the step
            // on all maps but one.
            if (fast == 0 && list == 0) continue;
            char ratio[32] = "-";
            if (fast > 0 && list > 0) std::snprintf(ratio, sizeof ratio, "%.0fx", list / fast);
            std::printf("%-22s %-16s %8d %14s %14s %10s\n", measurement, m->name.c_str(), m->size(),
                        fast > 0 ? human(fast).c_str() : "-",
                        list > 0 ? human(list).c_str() : "(not run)", ratio);
        }
    PrintGoals(stepMeans);
}

// Collects the per-frame means of the step benchmarks for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> stepMeans;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            // Repetitions also produce aggregate rows (mean, median and so on) under the same
            // name; those are skipped so that they do not overwrite a measured run.
            if (name.rfind("gps/Step/", 0) != 0 || r.run_type != Run::RT_Iteration) continue;
            // 9 is the length of "gps/Step/". From "gps/Step/town/game/min_time:1.000" this leaves
            // "town/game/min_time:1.000", whose first part is the map. The library's suffix is why
            // the form is searched for and not read from the end; "/game" counts as "fast".
            const std::string rest = name.substr(9);
            const std::string map = rest.substr(0, rest.find('/'));
            const std::string form = rest.find("/list") != std::string::npos ? "list" : "fast";
            // The time is per iteration in the run's own unit, and the multiplier is that unit's
            // count in a second: 5 us / 1e6 gives 5e-6 s.
            stepMeans[map + "/" + form] =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
        // Passed on so that the usual console table still appears.
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Before registering, since the maps decide the benchmark names and which benchmarks exist,
    // and after the argument check, so that a mistyped flag ends the program without the long
    // load.
    LoadMaps();

    Map* largestReal = nullptr;
    for (auto& mp : g_maps) {
        Map* m = mp.get();
        const std::string& n = m->name;
        benchmark::RegisterBenchmark(("gps/FindNearestPoint/" + n + "/index").c_str(), NearestIndex,
                                     m)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.2);
        benchmark::RegisterBenchmark(("gps/FindNearestPoint/" + n + "/scan").c_str(), NearestScan,
                                     m)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.2);
        // Without queries there is nothing to time, and the call number is taken modulo their
        // count, which must not be 0.
        if (!m->far.empty()) {
            benchmark::RegisterBenchmark(("gps/FindRoute/far/" + n + "/heap").c_str(), RouteHeap, m,
                                         &m->far, "FindRoute/far", 1)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.2);
            benchmark::RegisterBenchmark(("gps/FindRoute/far/" + n + "/list").c_str(), RouteList, m,
                                         &m->far, "FindRoute/far")
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.2);
        }
        if (!m->unreachable.empty()) {
            benchmark::RegisterBenchmark(("gps/FindRoute/unreachable/" + n + "/heap").c_str(),
                                         RouteHeap, m, &m->unreachable, "FindRoute/unreachable",
                                         256)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.2);
            // Lets the 10k grid through and keeps the 100k grid out.
            if (m->size() <= kListUnreachableLimit)
                benchmark::RegisterBenchmark(("gps/FindRoute/unreachable/" + n + "/list").c_str(),
                                             RouteList, m, &m->unreachable, "FindRoute/unreachable")
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(0.2);
        }
        // Real maps only; of two the same size the first stays.
        if (n.rfind("grid-", 0) != 0 && (!largestReal || m->size() > largestReal->size()))
            largestReal = m;
    }
    // Null when no real graph was loaded, and then there is no step benchmark. These two are not
    // registered with manual time: the library times the whole loop and reports the mean per
    // frame.
    if (largestReal) {
        benchmark::RegisterBenchmark(("gps/Step/" + largestReal->name + "/game").c_str(), StepGame,
                                     largestReal)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(("gps/Step/" + largestReal->name + "/list").c_str(), StepList,
                                     largestReal)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1.0);
    }

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // After the run, when both the medians and the reporter's step means are complete.
    PrintSummary(reporter.stepMeans);
    benchmark::Shutdown();
    return 0;
}
