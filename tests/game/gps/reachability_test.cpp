// Which road points reach which: the components of the graph and the reachability between them,
// with the full table and with the walk used for graphs of many components, against a plain
// breadth-first walk on every pair of many small graphs; and a one-way road long enough that a
// recursive walk would run out of stack.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/gps/road_reachability.hpp"

namespace {

using Adjacency = std::vector<std::vector<uint32_t>>;

struct Flat {
    std::vector<uint32_t> firstArc{0};
    std::vector<uint32_t> targets;
};
Flat Flatten(const Adjacency& graph) {
    Flat f;
    for (const auto& out : graph) {
        f.targets.insert(f.targets.end(), out.begin(), out.end());
        f.firstArc.push_back(static_cast<uint32_t>(f.targets.size()));
    }
    return f;
}

bool Walk(const Adjacency& graph, uint32_t from, uint32_t to) {
    std::vector<char> seen(graph.size(), 0);
    std::vector<uint32_t> next{from};
    seen[from] = 1;
    for (std::size_t k = 0; k < next.size(); ++k) {
        if (next[k] == to) return true;
        for (uint32_t n : graph[next[k]])
            if (!seen[n]) {
                seen[n] = 1;
                next.push_back(n);
            }
    }
    return false;
}

std::string Describe(const Adjacency& graph) {
    std::ostringstream s;
    for (std::size_t i = 0; i < graph.size(); ++i) {
        s << "  " << i << " ->";
        for (uint32_t n : graph[i])
            s << ' ' << n;
        s << '\n';
    }
    return s.str();
}

// The first pair on which `reach` and a plain walk disagree, or a component edge that goes up.
std::string FirstFault(const Adjacency& graph, const game::RoadReachability& reach) {
    const uint32_t n = static_cast<uint32_t>(graph.size());
    for (uint32_t a = 0; a < n; ++a)
        for (uint32_t b : graph[a])
            if (reach.ComponentOf(b) > reach.ComponentOf(a))
                return "edge " + std::to_string(a) + "->" + std::to_string(b) +
                       " goes to a higher component";
    for (uint32_t a = 0; a < n; ++a)
        for (uint32_t b = 0; b < n; ++b)
            if (reach.CanReach(a, b) != Walk(graph, a, b))
                return "from " + std::to_string(a) + " to " + std::to_string(b) + ": walk says " +
                       (Walk(graph, a, b) ? "reached" : "not reached");
    return {};
}

TEST(RoadReachability, AgreesWithAPlainWalkOnSmallGraphsWithTableAndWithoutOne) {
    std::mt19937 rng(99);
    auto below = [&](uint32_t k) { return static_cast<uint32_t>(rng() % k); };
    for (int k = 0; k < 3000; ++k) {
        const uint32_t n = 1 + below(14);
        Adjacency graph(n);
        const uint32_t density = below(4);  // out of 10: sparse graphs have many components
        for (uint32_t i = 0; i < n; ++i)
            for (uint32_t j = 0; j < n; ++j)
                if (below(10) < density) {
                    graph[i].push_back(j);
                    if (below(8) == 0) graph[i].push_back(j);  // listed twice
                }
        const Flat flat = Flatten(graph);
        for (uint32_t tableLimit : {game::RoadReachability::kTableLimit, 0u}) {
            game::RoadReachability reach;
            reach.Build(flat.firstArc, flat.targets, tableLimit);
            const std::string fault = FirstFault(graph, reach);
            ASSERT_EQ(fault, "") << "graph " << k << (tableLimit ? " (table)" : " (walk)") << ":\n"
                                 << Describe(graph);
        }
    }
}

TEST(RoadReachability, ALongOneWayRoadIsFollowedWithoutRecursion) {
    // 200,000 points, each leading to the next only: as many components as points, so queries
    // walk the components instead of using a table.
    const uint32_t n = 200000;
    Adjacency graph(n);
    for (uint32_t i = 0; i + 1 < n; ++i)
        graph[i].push_back(i + 1);
    const Flat flat = Flatten(graph);
    game::RoadReachability reach;
    reach.Build(flat.firstArc, flat.targets);
    EXPECT_EQ(reach.componentCount(), n);
    EXPECT_TRUE(reach.CanReach(0, n - 1));
    EXPECT_TRUE(reach.CanReach(n / 2, n / 2 + 7));
    EXPECT_FALSE(reach.CanReach(n - 1, 0));
    EXPECT_FALSE(reach.CanReach(n / 2 + 1, n / 2));

    // Closed into a ring, everything reaches everything.
    graph[n - 1].push_back(0);
    const Flat ring = Flatten(graph);
    reach.Build(ring.firstArc, ring.targets);
    EXPECT_EQ(reach.componentCount(), 1u);
    EXPECT_TRUE(reach.CanReach(n - 1, 0));
}

}  // namespace
