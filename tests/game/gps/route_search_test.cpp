// The route search's rules on graphs small enough to follow by hand: squared distances as costs,
// the tie rules of the open list, weights, one-way edges, and what stays when no route exists.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/gps/gps_test_support.hpp"

namespace {

using engine::Vec3;
using gps_test::P;
using gps_test::Rig;

// Each graph is a list of positions, neighbour indices and optional weights, searched inside a
// Rig. The tests judge a search by its route, by the order in which points were expanded, and by
// the costs left on them. Those costs and the closed list belong to the graph and describe the
// latest search, so they must be read before the next one. The Rig's route is different: it
// outlives a search that finds nothing.
std::vector<int> Expanded(const game::RoadGraph& g) {
    std::vector<int> out;
    for (const game::Ponto* p : g.listaFechada())
        out.push_back(g.IndexOf(*p));
    return out;
}

// This is the graph's own point, not a copy, so it can be compared by address with another point's
// `origem`.
game::Ponto* Node(Rig& rig, int i) {
    return &rig.gps.Grafo().pontos()[static_cast<std::size_t>(i)];
}

// A null route comes back as an empty list, distinct from the one-point route of a search from a
// point to itself.
std::vector<int> Search(Rig& rig, int from, int to) {
    return gps_test::Indices(rig.gps.Grafo(), rig.gps.FindRoute(Node(rig, from), Node(rig, to)));
}

TEST(RouteSearch, CostsAreSquaredDistancesSoTwoShortHopsBeatOneLongOne) {
    // A-B about 3 units, B-D about 4, A-D 6: squared costs 9, 16 and 36.
    Rig rig({{{0, 0, 0}, {1, 2}}, {{2.421875f, 0, 1.796875f}, {2}}, {{6, 0, 0}, {}}});
    // B's squared distances are really about 9.09 and 16.03; these checks pin the whole numbers
    // that the sums below rest on.
    ASSERT_EQ(rig.gps.CalcularDistancia(*Node(rig, 0), *Node(rig, 1)), 9);
    ASSERT_EQ(rig.gps.CalcularDistancia(*Node(rig, 1), *Node(rig, 2)), 16);
    ASSERT_EQ(rig.gps.CalcularDistancia(*Node(rig, 0), *Node(rig, 2)), 36);

    EXPECT_EQ(Search(rig, 0, 2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Expanded(rig.gps.Grafo()), (std::vector<int>{0, 1})) << "B (f 25) before D (f 36)";
    // D is first entered from A at 36, then lowered through B to 9 + 16 = 25, which also changes
    // its `origem`.
    EXPECT_EQ(Node(rig, 2)->gCost, 25);
    EXPECT_EQ(Node(rig, 2)->origem, Node(rig, 1));
}

TEST(RouteSearch, EqualFCostsGoToTheEarlierEntryWithoutLookingAtHCost) {
    struct Case {
        const char* what;
        std::vector<P> graph;
        std::vector<int> expanded;
        std::vector<int> route;
    };
    // 0 start, 3 destination; 1 and 2 tie on fCost.
    const Vec3 s{0, 0, 0}, x{1, 0, 1}, y{-1, 0, 1}, d{0, 0, 2};
    // In the first two cases 1 and 2 both have g 2 and h 2. Expanding the first enters 3 at f 4 as
    // well, but the other entered earlier, so it is expanded before the search ends at 3. It
    // offers the same g of 4, which doesn't replace the route already found.
    const Case cases[] = {
        {"listed 1 then 2", {{s, {1, 2}}, {x, {3}}, {y, {3}}, {d, {}}}, {0, 1, 2}, {0, 1, 3}},
        {"listed 2 then 1", {{s, {2, 1}}, {x, {3}}, {y, {3}}, {d, {}}}, {0, 2, 1}, {0, 2, 3}},
        // 1: g 1, h 4, weight 6; 2: g 1, h 10. Both f 11; the earlier entry wins although its
        // hCost is the lower one only in the second case.
        {"higher hCost entered first",
         {{s, {2, 1}}, {{1, 0, 0}, {3}, 6}, {{0, 0, 1}, {3}}, {{3, 0, 0}, {}}},
         {0, 2, 1},
         {0, 1, 3}},
        {"lower hCost entered first",
         {{s, {1, 2}}, {{1, 0, 0}, {3}, 6}, {{0, 0, 1}, {3}}, {{3, 0, 0}, {}}},
         {0, 1},
         {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.graph);
        // In the third case 2 goes first and enters 3 at g 1 + 10 = 11, tied with 1. Point 1 is
        // the earlier entry, so it is expanded next and lowers 3 to 1 + 4 = 5, which turns the
        // route through 1.
        EXPECT_EQ(Search(rig, 0, 3), c.route);
        EXPECT_EQ(Expanded(rig.gps.Grafo()), c.expanded);
    }
}

TEST(RouteSearch, APointImprovedWhileOpenKeepsItsPlaceAmongEqualFCosts) {
    // 0 lists 1, 2, 3: they enter the open list in that order. 2 (f 82) goes first and lowers
    // 1 from f 88 to 86, which ties with 3 (f 86, entered later): 1 must come before 3.
    Rig rig({{{0, 0, 0}, {1, 2, 3}},
             {{2, 0, 0}, {4}, 20},
             {{1, 0, 0}, {1}},
             {{0, 0, 3}, {4}, -32},
             {{10, 0, 0}, {}}});
    EXPECT_EQ(Search(rig, 0, 4), (std::vector<int>{0, 2, 1, 4}));
    // Expanding 1 enters 4 at f 2 + 64 = 66, below 86, so the search ends before 3 is expanded.
    // Had 3 won the tie, it would be listed here.
    EXPECT_EQ(Expanded(rig.gps.Grafo()), (std::vector<int>{0, 2, 1}));
}

TEST(RouteSearch, WeightDelaysExpansionButNeverEntersGCost) {
    // 0 -> 1 -> 3 costs 2 + 2, 0 -> 2 -> 3 costs 5 + 5; point 2 weighs 3.
    struct Case {
        int weight1;
        std::vector<int> route;
        int destinationG;
    };
    // Point 2 has f 5 + 5 + 3 = 13. Point 1 has 4 plus its weight: 4 and 9 go before 13, but 104
    // doesn't, and then the destination is taken at f 10 through 2, though the other way costs
    // only 4.
    const Case cases[] = {{0, {0, 1, 3}, 4}, {5, {0, 1, 3}, 4}, {100, {0, 2, 3}, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight1);
        Rig rig({{{0, 0, 0}, {1, 2}},
                 {{1, 0, 1}, {3}, c.weight1},
                 {{-2, 0, 1}, {3}, 3},
                 {{0, 0, 2}, {}}});
        EXPECT_EQ(Search(rig, 0, 3), c.route);
        EXPECT_EQ(Node(rig, 3)->gCost, c.destinationG);
        EXPECT_EQ(Node(rig, 1)->gCost, 2);
        EXPECT_EQ(Node(rig, 2)->gCost, 5);
    }
}

TEST(RouteSearch, OneWayEdgesAreFollowedOnlyForwards) {
    // 0 <-> 1 -> 2: a street from 1 to 2 only.
    Rig rig({{{0, 0, 0}, {1}}, {{1, 0, 0}, {0, 2}}, {{2, 0, 0}, {}}});
    struct Case {
        int from, to;
        std::vector<int> route;
    };
    // Point 2 lists no neighbours, so the only point it reaches is itself.
    const Case cases[] = {{0, 2, {0, 1, 2}}, {1, 0, {1, 0}}, {2, 1, {}}, {2, 0, {}}, {2, 2, {2}}};
    for (const Case& c : cases)
        EXPECT_EQ(Search(rig, c.from, c.to), c.route) << c.from << " to " << c.to;
}

TEST(RouteSearch, NoRouteKeepsThePreviousRouteAndItsDrawing) {
    // 3 is an island that nothing reaches.
    Rig rig({{{0, 0, 0}, {1}}, {{10, 0, 0}, {0, 2}}, {{20, 0, 0}, {1}}, {{100, 0, 0}, {}}});
    rig.destination.transform().SetPosition({21, 0, 0});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    ASSERT_EQ(rig.Route(), (std::vector<int>{0, 1, 2}));
    const auto drawn = rig.RouteLine();
    ASSERT_EQ(drawn.size(), 3u);

    EXPECT_EQ(rig.gps.FindRoute(Node(rig, 0), Node(rig, 3)), nullptr);
    // The island is now the nearest point to the destination, so switching on the GPS asks for a
    // route that doesn't exist.
    rig.destination.transform().SetPosition({99, 0, 0});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    EXPECT_EQ(rig.Route(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rig.RouteLine(), drawn);
    EXPECT_TRUE(rig.gps.GpsAtivado());
    rig.Step(10);
    EXPECT_TRUE(rig.gps.GpsAtivado());
    EXPECT_EQ(rig.RouteLine(), drawn);
}

TEST(RouteSearch, ADestinationNothingReachesIsAnsweredWithoutASearch) {
    // 0 <-> 1 <-> 2 and a one-way street 2 -> 3; 3 leads nowhere.
    Rig rig({{{0, 0, 0}, {1}}, {{10, 0, 0}, {0, 2}}, {{20, 0, 0}, {1, 3}}, {{30, 0, 0}, {}}});
    game::RoadGraph& g = rig.gps.Grafo();
    // This search leaves its marks on the points, so the next one has something to reset.
    ASSERT_EQ(Search(rig, 0, 3), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(g.Reached(*Node(rig, 2)));

    EXPECT_EQ(Search(rig, 3, 0), std::vector<int>{});
    EXPECT_EQ(Expanded(g), std::vector<int>{}) << "nothing is expanded";
    EXPECT_TRUE(g.Reached(*Node(rig, 3)));
    EXPECT_EQ(Node(rig, 3)->gCost, 0);
    // The start still gets its costs although nothing is expanded: h is 30 * 30 = 900.
    EXPECT_EQ(Node(rig, 3)->hCost, 900);
    EXPECT_EQ(Node(rig, 3)->origem, nullptr);
    for (int i : {0, 1, 2})
        EXPECT_FALSE(g.Reached(*Node(rig, i))) << i << " reads as reset";
    EXPECT_EQ(rig.Route(), (std::vector<int>{0, 1, 2, 3})) << "the previous route stays";

    // Unlike Reached, which tells what the latest search touched, CanReach answers from the edges:
    // 0 reaches 3 even though 0 now reads as reset.
    EXPECT_TRUE(g.CanReach(*Node(rig, 0), *Node(rig, 3)));
    EXPECT_FALSE(g.CanReach(*Node(rig, 3), *Node(rig, 2)));
    EXPECT_TRUE(g.CanReach(*Node(rig, 3), *Node(rig, 3)));
}

TEST(RouteSearch, OriginAndDestinationOnOnePointGiveAOnePointRouteThatIsNotDrawn) {
    Rig rig({{{0, 0, 0}, {1}}, {{10, 0, 0}, {0}}});
    rig.destination.transform().SetPosition({10, 0, 0});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    const auto drawn = rig.RouteLine();
    ASSERT_EQ(drawn.size(), 2u);

    // The player is now at squared distance 2 from point 1 and 82 from point 0, so both ends below
    // fall on point 1.
    rig.MovePlayer({9, 0, 1});
    const auto* route =
        rig.gps.FindRoute(rig.gps.FindNearestPoint(rig.player.transform().position()),
                          rig.gps.FindNearestPoint({11, 0, 0}));
    ASSERT_NE(route, nullptr) << "a one-point route is a route";
    EXPECT_EQ(rig.Route(), (std::vector<int>{1}));
    EXPECT_EQ(rig.RouteLine(), drawn) << "the line keeps what it showed";
}

TEST(RouteSearch, AnEmptyMapHasNoNearestPointAndNoRoute) {
    Rig rig({});
    EXPECT_EQ(rig.gps.FindNearestPoint({0, 0, 0}), nullptr);
    // Null is what the lookup gives on an empty map, so FindRoute has to accept it for both ends.
    EXPECT_EQ(rig.gps.FindRoute(nullptr, nullptr), nullptr);
}

}  // namespace
