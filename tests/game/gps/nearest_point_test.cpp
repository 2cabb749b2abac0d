// The nearest-point index against the linear scan: the same point for every position, ties to
// the lowest index, full 3D distance, and no point when none is at a finite squared distance.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/gps/nearest_point_index.hpp"
#include "game/gps/road_graph_json.hpp"
#include "tests/game/gps/gps_test_support.hpp"
#include "tests/game/gps/list_oracle.hpp"

namespace {

using engine::Array;
using engine::Vec3;

// The tests put the same queries to two finders: the index, built from bare positions, and a scan
// built from the points themselves. Both answer with a place in the point list, or -1 for none, so
// the conversions between points and positions must keep the order for the answers to be
// comparable. FirstDisagreement is the shared check; it returns text instead of asserting, so that
// each caller can add its own round, case or file to the failure.
Array<game::Point> PointsAt(const std::vector<Vec3>& positions) {
    Array<game::Point> points;
    for (Vec3 p : positions) {
        game::Point point;
        point.position = p;
        points.push_back(point);
    }
    return points;
}

std::vector<Vec3> PositionsOf(const Array<game::Point>& points) {
    std::vector<Vec3> out;
    for (const game::Point& p : points)
        out.push_back(p.position);
    return out;
}

// Index and scan on `queries`; the first position where they disagree, or "".
std::string FirstDisagreement(const Array<game::Point>& points, const std::vector<Vec3>& queries) {
    game::NearestPointIndex index;
    index.Build(PositionsOf(points));
    const gps_oracle::ListGraph scan(points);
    for (Vec3 q : queries) {
        const int want = scan.FindNearestPoint(q);
        const int got = index.Nearest(q);
        // Comparing indices rather than distances makes a tie settled on a different point count
        // as a disagreement, though both points are equally near.
        if (want != got)
            return "at (" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " +
                   std::to_string(q.z) + "): scan " + std::to_string(want) + ", index " +
                   std::to_string(got);
    }
    return {};
}

TEST(NearestPoint, EdgeCasesAgreeWithTheScan) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 3e19 is itself finite, but its square, 9e38, is above the largest float, about 3.4e38. A
    // query at (big, 0, 0) still finds point 0, because the difference there is 0 and nothing
    // overflows.
    const float big = 3e19f;  // squares overflow to infinity
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        std::vector<Vec3> queries;
        // One answer for each query, in the same order; the loop below counts by `queries`, so the
        // two lists must be equally long.
        std::vector<int> expected;
    };
    // In "height counts" the first point is at 5 * 5 = 25 and the second at 3 * 3 = 9, so 1 wins;
    // without height the first would be at 0 and win.
    const Case cases[] = {
        {"no points", {}, {{0, 0, 0}}, {-1}},
        {"equal distances: lowest index", {{2, 0, 0}, {-2, 0, 0}, {0, 0, 2}}, {{0, 0, 0}}, {0}},
        {"duplicates: lowest index", {{5, 0, 5}, {1, 1, 1}, {1, 1, 1}}, {{1, 1, 1}}, {1}},
        {"height counts", {{0, 5, 0}, {3, 0, 0}}, {{0, 0, 0}}, {1}},
        {"position not finite",
         {{0, 0, 0}},
         {{nan, 0, 0}, {inf, 0, 0}, {0, -inf, 0}},
         {-1, -1, -1}},
        {"points not finite are never found",
         {{nan, 0, 0}, {inf, 0, 0}, {9, 9, 9}},
         {{0, 0, 0}, {inf, 0, 0}},
         {2, -1}},
        {"every square overflows", {{big, 0, 0}, {-big, 0, 0}}, {{0, 0, 0}, {big, 0, 0}}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto points = PointsAt(c.points);
        game::NearestPointIndex index;
        index.Build(c.points);
        for (std::size_t i = 0; i < c.queries.size(); ++i)
            EXPECT_EQ(index.Nearest(c.queries[i]), c.expected[i]) << "query " << i;
        // The index has just been held to the fixed answers, so agreement holds the scan to them
        // too, and a mistake shared by both would still show.
        EXPECT_EQ(FirstDisagreement(points, c.queries), "");
    }
}

TEST(NearestPoint, IndexAgreesWithTheScanOnLatticesFullOfTies) {
    // Integer and half-integer lattices give many exactly equal distances, spread over leaves.
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        const int n = 1 + static_cast<int>(rng() % 400);
        const float step = round % 2 ? 0.5f : 1.0f;
        // There are only 9 * 3 * 9 = 243 places on the lattice, so a round with more points than
        // that must contain duplicates.
        std::vector<Vec3> positions;
        for (int i = 0; i < n; ++i)
            positions.push_back(Vec3(float(rng() % 9), float(rng() % 3), float(rng() % 9)) * step);
        std::vector<Vec3> queries;
        // Queries lie on a grid twice as fine, from 6 steps below the lattice to 6 beyond it in x
        // and z, so they fall on points, midway between them and outside. Coordinates are
        // multiples of 0.25 or 0.5, which floats hold exactly, so the ties are exact.
        for (int k = 0; k < 200; ++k)
            queries.push_back(
                Vec3(float(rng() % 41) - 12, float(rng() % 9) - 3, float(rng() % 41) - 12) *
                (step * 0.5f));
        const std::string diff = FirstDisagreement(PointsAt(positions), queries);
        ASSERT_EQ(diff, "") << "round " << round;
    }
}

TEST(NearestPoint, IndexAgreesWithTheScanOnRealRoadGraphs) {
    const auto files = gps_test::RoadGraphFiles();
    if (files.empty()) GTEST_SKIP() << "no road graphs in " AVENIDA_ROADS_DIR;
    std::mt19937 rng(3);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Array<game::Point> points;
        std::string error;
        // A graph that can't be read ends the whole test here, since the comparison needs its
        // points.
        ASSERT_TRUE(game::ReadRoadGraph(file, points, error)) << error;
        std::vector<Vec3> queries;
        std::uniform_real_distribution<float> coord(-20000.0f, 20000.0f);
        for (int k = 0; k < 1500; ++k)
            queries.push_back({coord(rng), 0.0f, coord(rng)});
        // On the points themselves and halfway between neighbours: exact ties.
        for (int k = 0; k < 1500; ++k) {
            // Entries in `neighbours` are indices into this same list, which is how the midpoint
            // below finds the other end.
            const auto& p = points.items()[rng() % points.items().size()];
            queries.push_back(p.position);
            if (!p.neighbours.empty())
                queries.push_back(
                    (p.position +
                     points.items()[static_cast<std::size_t>(p.neighbours.items().front())]
                         .position) *
                    0.5f);
        }
        EXPECT_EQ(FirstDisagreement(points, queries), "");
    }
}

}  // namespace
