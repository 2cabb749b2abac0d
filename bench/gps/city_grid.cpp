#include "bench/gps/city_grid.hpp"

#include <map>
#include <random>
#include <utility>

namespace gps_bench {

engine::Array<game::Point> CityGrid(int blocks, float spacing, uint32_t seed) {
    constexpr int kSide = 5;  // point spacings per block side
    const int size = blocks * kSide + 1;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> jitter(-0.25f * spacing, 0.25f * spacing);

    engine::Array<game::Point> points;
    std::map<std::pair<int, int>, int> index;  // lattice (i, j) -> point
    auto add = [&](int i, int j) {
        if (index.count({i, j})) return;
        game::Point p;
        p.position = {i * spacing + jitter(rng), 0, j * spacing + jitter(rng)};
        index[{i, j}] = points.size();
        points.push_back(std::move(p));
    };
    // Street by street, as a map export lists the points of each road in turn: the streets
    // along X first (they own the crossings), then the rest of the streets along Z.
    for (int j = 0; j < size; j += kSide)
        for (int i = 0; i < size; ++i)
            add(i, j);
    for (int i = 0; i < size; i += kSide)
        for (int j = 0; j < size; ++j)
            add(i, j);
    // A street along i (fixed j) or along j (fixed i): its number decides its kind.
    auto link = [&](std::pair<int, int> a, std::pair<int, int> b, int street) {
        const int from = index.at(a), to = index.at(b);
        const bool main = street % (4 * kSide) == 0 || street == size - 1;
        const bool oneWay = !main && (street / kSide) % 3 == 1;
        const bool forward = (street / kSide) % 2 == 0;
        game::Point& pa = points.items()[static_cast<std::size_t>(from)];
        game::Point& pb = points.items()[static_cast<std::size_t>(to)];
        pa.weight = pb.weight = main ? 0 : 1;
        if (!oneWay || forward) pa.neighbours.push_back(to);
        if (!oneWay || !forward) pb.neighbours.push_back(from);
    };
    for (int j = 0; j < size; j += kSide)
        for (int i = 0; i + 1 < size; ++i)
            link({i, j}, {i + 1, j}, j);
    for (int i = 0; i < size; i += kSide)
        for (int j = 0; j + 1 < size; ++j)
            link({i, j}, {i, j + 1}, i);
    // The weights were set by whichever street came last; main roads win at crossings.
    for (int j = 0; j < size; j += kSide)
        for (int i = 0; i < size; i += kSide)
            if (i % (4 * kSide) == 0 || j % (4 * kSide) == 0)
                points.items()[static_cast<std::size_t>(index.at({i, j}))].weight = 0;

    // The island: a ring of four points past the city's corner; one road leads out of it.
    const int first = points.size();
    const float far = size * spacing + 500.0f;
    for (int k = 0; k < 4; ++k) {
        game::Point p;
        p.position = {far + 20.0f * (k % 2), 0, far + 20.0f * (k / 2)};
        p.neighbours.push_back(first + (k + 1) % 4);
        points.push_back(std::move(p));
    }
    points.items()[static_cast<std::size_t>(first)].neighbours.push_back(
        index.at({size - 1, size - 1}));
    return points;
}

}  // namespace gps_bench
