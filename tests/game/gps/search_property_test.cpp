// The fast search against the list form: the same expansion order and the same route for every
// query, on the real road graphs and on tens of thousands of small graphs built to be hard (equal
// costs, duplicate positions, costs that truncate to zero, weights including negative and huge
// ones, self-loops, repeated and one-way edges, unreachable parts, and points that get a cheaper
// cost while already open). A destination no directed path reaches gets no route and no search
// at all (nothing expanded), where the list form searches everything the start reaches. What a
// search leaves in every point, and the route back from every point, search after search. A heap
// that sends an improved point to the back of the queue must be caught by the same comparison.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/gps/gps_math.hpp"
#include "game/gps/road_graph.hpp"
#include "game/gps/road_graph_json.hpp"
#include "tests/game/gps/gps_test_support.hpp"
#include "tests/game/gps/list_oracle.hpp"

namespace {

using engine::Array;
using engine::Vec3;
using game::Point;

struct Outcome {
    bool found = false;
    std::vector<int> expanded;
    std::vector<int> route;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::string Describe(const Outcome& o) {
    std::ostringstream s;
    s << (o.found ? "route" : "no route") << " [";
    for (int i : o.route)
        s << ' ' << i;
    s << " ] expanded [";
    for (int i : o.expanded)
        s << ' ' << i;
    s << " ]";
    return s.str();
}

std::string DescribeGraph(const Array<Point>& points) {
    std::ostringstream s;
    for (std::size_t i = 0; i < points.items().size(); ++i) {
        const Point& p = points.items()[i];
        s << "  " << i << ": (" << p.position.x << ", " << p.position.y << ", " << p.position.z
          << ") w " << p.weight << " ->";
        for (int n : p.neighbours)
            s << ' ' << n;
        s << '\n';
    }
    return s.str();
}

// A search under test, bound to one graph: (start, destination) -> outcome.
using Search = std::function<Outcome(int, int)>;
using SearchMaker = std::function<Search(const Array<Point>&)>;

// The game's search.
SearchMaker FastSearch() {
    return [](const Array<Point>& points) -> Search {
        auto graph = std::make_shared<game::RoadGraph>();
        graph->Build(points, "test");
        return [graph](int s, int d) {
            Outcome o;
            auto nodes = graph->pontos();
            o.found = graph->FindRoute(nodes[static_cast<std::size_t>(s)],
                                       nodes[static_cast<std::size_t>(d)]);
            for (const game::Ponto* p : graph->listaFechada())
                o.expanded.push_back(graph->IndexOf(*p));
            if (o.found) {
                std::vector<game::Ponto*> route;
                graph->RetornarCaminho(nodes[static_cast<std::size_t>(d)], route);
                o.route = gps_test::Indices(*graph, &route);
            }
            return o;
        };
    };
}

// A deliberately wrong heap search: a point whose cost improves while open is pushed again with
// a new, later entry order (the usual lazy-deletion heap), so it loses ties it should win.
SearchMaker MovedToBackSearch() {
    return [](const Array<Point>& points) -> Search {
        return [&points](int s, int d) {
            const std::size_t n = points.items().size();
            auto pos = [&](int i) { return points.items()[static_cast<std::size_t>(i)].position; };
            auto cost = [&](int a, int b) {
                return game::gps_math::TruncateCost(game::gps_math::SqrDistance(pos(a), pos(b)));
            };
            std::vector<int> g(n, INT_MAX), h(n, 0), from(n, -1);
            std::vector<unsigned> live(n, UINT_MAX);
            std::vector<char> closed(n, 0);
            struct Entry {
                int f;
                unsigned seq;
                int node;
            };
            auto later = [](const Entry& a, const Entry& b) {
                return a.f != b.f ? a.f > b.f : a.seq > b.seq;
            };
            std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
            unsigned seq = 0;
            Outcome o;
            if (!gps_oracle::Reaches(points, s, d)) return o;
            auto push = [&](int i) {
                const int w = points.items()[static_cast<std::size_t>(i)].weight;
                open.push({game::gps_math::WrappingAdd(game::gps_math::WrappingAdd(g[i], h[i]), w),
                           seq, i});
                live[static_cast<std::size_t>(i)] = seq++;
            };
            g[s] = 0;
            h[s] = cost(s, d);
            push(s);
            while (!open.empty()) {
                const Entry e = open.top();
                if (e.seq != live[static_cast<std::size_t>(e.node)]) {
                    open.pop();
                    continue;
                }
                if (e.node == d) {
                    o.found = true;
                    for (int p = d; p >= 0; p = from[static_cast<std::size_t>(p)])
                        o.route.insert(o.route.begin(), p);
                    return o;
                }
                open.pop();
                closed[static_cast<std::size_t>(e.node)] = 1;
                o.expanded.push_back(e.node);
                for (int t : points.items()[static_cast<std::size_t>(e.node)].neighbours) {
                    if (closed[static_cast<std::size_t>(t)]) continue;
                    const int ng = game::gps_math::WrappingAdd(g[e.node], cost(e.node, t));
                    if (ng < g[t]) {
                        from[t] = e.node;
                        g[t] = ng;
                        h[t] = cost(t, d);
                        push(t);
                    }
                }
            }
            return o;
        };
    };
}

// Compares `subject` with the list oracle on every (start, destination) pair of `queries`, in
// order, on one graph (so each search starts from the nodes as the previous search left them).
// A destination the start cannot reach must give no route and nothing expanded. The first
// difference, or an empty string; `unreachable` counts the queries of that kind.
std::string Compare(const Array<Point>& points, const SearchMaker& subject,
                    const std::vector<std::pair<int, int>>& queries, gps_oracle::ListGraph& oracle,
                    long* unreachable = nullptr) {
    const Search search = subject(points);
    Outcome expected;
    for (auto [s, d] : queries) {
        expected.found = oracle.FindRoute(s, d, expected.expanded, expected.route);
        if (!gps_oracle::Reaches(points, s, d)) {
            expected = Outcome{};
            if (unreachable) ++*unreachable;
        }
        const Outcome got = search(s, d);
        if (got != expected) {
            std::ostringstream why;
            why << "from " << s << " to " << d << ": list form gives " << Describe(expected)
                << ", search under test gives " << Describe(got);
            return why.str();
        }
    }
    return {};
}

// What the game's search leaves in the points, query after query on one graph: a point it reached
// holds the list form's gCost, hCost and origem; any other point keeps what it held before. When
// the destination cannot be reached, only the start is reached (gCost 0, its estimate, no origem).
// The first difference, or an empty string.
std::string CostsDifference(const Array<Point>& points,
                            const std::vector<std::pair<int, int>>& queries,
                            gps_oracle::ListGraph& oracle) {
    game::RoadGraph graph;
    graph.Build(points, "test");
    const auto nodes = graph.pontos();
    std::vector<int> expanded, route;
    for (auto [s, d] : queries) {
        const std::vector<game::Ponto> before(nodes.begin(), nodes.end());
        graph.FindRoute(nodes[static_cast<std::size_t>(s)], nodes[static_cast<std::size_t>(d)]);
        const bool reaches = gps_oracle::Reaches(points, s, d);
        if (reaches) oracle.FindRoute(s, d, expanded, route);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const game::Ponto& p = nodes[i];
            gps_oracle::ListGraph::Costs want;
            bool reached = static_cast<int>(i) == s;
            if (reaches) {
                want = oracle.CostsOf(static_cast<int>(i));
                reached = want.gCost != INT_MAX;
            } else if (reached) {
                want = {0,
                        game::RoadGraph::CalcularDistancia(p, nodes[static_cast<std::size_t>(d)]),
                        -1};
            }
            const gps_oracle::ListGraph::Costs got = {p.gCost, p.hCost,
                                                      p.origem ? graph.IndexOf(*p.origem) : -1};
            const game::Ponto& old = before[i];
            std::ostringstream why;
            why << "from " << s << " to " << d << ", point " << i << ": ";
            if (graph.Reached(p) != reached)
                return why.str() +
                       (reached ? "reached by the list form only" : "reached only here");
            if (reached &&
                (got.gCost != want.gCost || got.hCost != want.hCost || got.origem != want.origem)) {
                why << "gCost " << got.gCost << ", hCost " << got.hCost << ", origem " << got.origem
                    << "; the list form gives " << want.gCost << ", " << want.hCost << ", "
                    << want.origem;
                return why.str();
            }
            if (!reached &&
                (p.gCost != old.gCost || p.hCost != old.hCost || p.origem != old.origem))
                return why.str() + "not reached, yet its costs changed";
            // RetornarCaminho follows the origems from any point, whether this search or an
            // earlier one gave them (on a large map only from some points).
            if (nodes.size() <= 64 || i % 997 == static_cast<std::size_t>(d) % 997) {
                std::vector<game::Ponto*> chain, caminho;
                for (game::Ponto* q = &nodes[i]; q; q = q->origem)
                    chain.insert(chain.begin(), q);
                graph.RetornarCaminho(nodes[i], caminho);
                if (caminho != chain) return why.str() + "RetornarCaminho is not its origem chain";
            }
        }
    }
    return {};
}

// Small graphs that stress the tie rules.
class HardGraphs {
  public:
    explicit HardGraphs(uint32_t seed) : m_rng(seed) {}

    Array<Point> Next() {
        const int n = 1 + Below(12);
        Array<Point> points;
        points.resize(static_cast<std::size_t>(n));
        const float scale = Below(3) == 0 ? 0.5f : 1.0f;  // 0.25 squares: costs that truncate to 0
        for (int i = 0; i < n; ++i) {
            Point& p = points.items()[static_cast<std::size_t>(i)];
            if (i > 0 && Below(5) == 0) {
                p.position = points.items()[static_cast<std::size_t>(Below(i))].position;
            } else {
                p.position =
                    Vec3(float(Below(4)), Below(4) == 0 ? float(Below(2)) : 0.0f, float(Below(4))) *
                    scale;
            }
            const int kind = Below(10);
            p.weight = kind < 6 ? 0 : kind < 8 ? Below(4) : kind < 9 ? -Below(6) : Huge();
        }
        const int density = 1 + Below(5);  // out of 10
        for (int i = 0; i < n; ++i) {
            auto& out = points.items()[static_cast<std::size_t>(i)].neighbours;
            for (int j = 0; j < n; ++j) {
                if (Below(10) >= density) continue;
                if (j == i && Below(4) != 0) continue;
                out.push_back(j);
                if (Below(12) == 0) out.push_back(j);  // listed twice
            }
            std::shuffle(out.begin(), out.end(), m_rng);
        }
        return points;
    }

    std::vector<std::pair<int, int>> Queries(int n) {
        std::vector<std::pair<int, int>> q;
        for (int k = 0; k < 6; ++k)
            q.push_back({Below(n), Below(n)});
        return q;
    }

  private:
    int Below(int n) { return static_cast<int>(m_rng() % static_cast<uint32_t>(n)); }
    int Huge() {
        // Near the ends of the int range, so that fCost wraps.
        const int options[] = {INT_MAX, INT_MAX - 3, INT_MIN, 1 << 30, -(1 << 30)};
        return options[Below(5)];
    }
    std::mt19937 m_rng;
};

constexpr int kHardGraphs = 40000;

struct HardGraphCounts {
    long improvedWhileOpen = 0;
    long unreachable = 0;
};

// First difference over the hard graphs, with the graph printed.
std::string FirstDifferenceOnHardGraphs(const SearchMaker& subject, HardGraphCounts* counts) {
    HardGraphs graphs(20240611);
    HardGraphCounts seen;
    std::string found;
    for (int k = 0; k < kHardGraphs && found.empty(); ++k) {
        const Array<Point> points = graphs.Next();
        gps_oracle::ListGraph oracle(points);
        const std::string diff =
            Compare(points, subject, graphs.Queries(oracle.size()), oracle, &seen.unreachable);
        if (!diff.empty())
            found = "graph " + std::to_string(k) + ":\n" + DescribeGraph(points) + diff;
        seen.improvedWhileOpen += oracle.improvedWhileOpen();
    }
    if (counts) *counts = seen;
    return found;
}

// `count` start and destination pairs drawn from the `n` points of a map.
std::vector<std::pair<int, int>> RandomPairs(std::mt19937& rng, int n, int count) {
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < count; ++k)
        pairs.push_back({static_cast<int>(rng() % n), static_cast<int>(rng() % n)});
    return pairs;
}

TEST(SearchProperty, FastSearchMatchesTheListFormOnSmallHardGraphs) {
    HardGraphCounts counts;
    EXPECT_EQ(FirstDifferenceOnHardGraphs(FastSearch(), &counts), "");
    // The graphs must exercise the rules that matter most: a point improved while open, and
    // destinations the start cannot reach.
    EXPECT_GT(counts.improvedWhileOpen, kHardGraphs) << "the generator no longer makes hard graphs";
    EXPECT_GT(counts.unreachable, kHardGraphs / 2) << "too few unreachable destinations";
}

TEST(SearchProperty, EveryPointReachedHoldsTheListFormsCostsAndNoOtherPointChanges) {
    HardGraphs graphs(20240612);
    std::string diff;
    for (int k = 0; k < kHardGraphs / 4 && diff.empty(); ++k) {
        const Array<Point> points = graphs.Next();
        gps_oracle::ListGraph oracle(points);
        diff = CostsDifference(points, graphs.Queries(oracle.size()), oracle);
        if (!diff.empty())
            diff = "graph " + std::to_string(k) + ":\n" + DescribeGraph(points) + diff;
    }
    EXPECT_EQ(diff, "");

    const auto files = gps_test::RoadGraphFiles();
    if (files.empty()) GTEST_SKIP() << "no road graphs in " AVENIDA_ROADS_DIR;
    std::mt19937 rng(11);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Array<Point> points;
        std::string error;
        ASSERT_TRUE(game::ReadRoadGraph(file, points, error)) << error;
        gps_oracle::ListGraph oracle(points);
        EXPECT_EQ(CostsDifference(points, RandomPairs(rng, oracle.size(), 12), oracle), "");
    }
}

TEST(SearchProperty, TheComparisonCatchesAHeapThatMovesImprovedPointsToTheBack) {
    const std::string diff = FirstDifferenceOnHardGraphs(MovedToBackSearch(), nullptr);
    EXPECT_NE(diff, "") << "a wrong heap passed the comparison: the hard graphs are too easy";
    std::cout << "caught the wrong heap on " << diff.substr(0, diff.find('\n')) << '\n';
}

TEST(SearchProperty, FastSearchMatchesTheListFormOnRealRoadGraphs) {
    const auto files = gps_test::RoadGraphFiles();
    if (files.empty()) GTEST_SKIP() << "no road graphs in " AVENIDA_ROADS_DIR;
    std::mt19937 rng(7);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Array<Point> points;
        std::string error;
        ASSERT_TRUE(game::ReadRoadGraph(file, points, error)) << error;
        gps_oracle::ListGraph oracle(points);
        const int n = oracle.size();
        std::vector<std::pair<int, int>> queries = RandomPairs(rng, n, 40);
        // Near neighbours too: short trips, the common re-route case.
        for (int k = 0; k < 40; ++k) {
            const int s = static_cast<int>(rng() % n);
            const auto& next = points.items()[static_cast<std::size_t>(s)].neighbours;
            queries.push_back({s, next.empty() ? s : next.items().back()});
        }
        EXPECT_EQ(Compare(points, FastSearch(), queries, oracle), "");
    }
}

}  // namespace
