// The GPS while the player drives: the icon, the connector line, trimming passed points,
// re-routing from the nearest point ahead, arrival at the destination object, the end of a trip
// whose destination is switched off, and switching on with nothing to route.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "game/gps/AtivarGPS.hpp"
#include "game/gps/ExemploGPS.hpp"
#include "tests/game/gps/gps_test_support.hpp"
#include "tests/support/allocation_counter.hpp"

namespace {

using engine::Vec3;
using gps_test::P;
using gps_test::Rig;

// Six points 10 apart along +X, two-way.
std::vector<P> Street() {
    // Middle points list the previous point before the next one; the two ends have a single
    // neighbour.
    std::vector<P> s;
    for (int i = 0; i < 6; ++i) {
        std::vector<int> next;
        if (i > 0) next.push_back(i - 1);
        if (i < 5) next.push_back(i + 1);
        s.push_back({{10.0f * i, 0, 0}, next});
    }
    return s;
}

// A yaw of 90 degrees turns the forward direction from +Z to +X, along Street, so that the points
// still to come count as ahead.
void FaceAlongX(engine::SceneObject& o) {
    o.transform().SetEulerAngles({0, 90, 0});
}

std::vector<Vec3> Connector(const Rig& rig) {
    const auto p = rig.drawer.Line2()->positions();
    return {p.begin(), p.end()};
}

// The player drives from point 0 towards a destination just past point 5. While more than one
// route point is left the GPS must stay on, even close to the destination, and after switching off
// the last route is kept with both lines hidden.
TEST(Navigation, DrivingTrimsPassedPointsAndSwitchesOffOnlyWithOnePointLeftNearTheDestination) {
    Rig rig(Street());
    FaceAlongX(rig.player);
    rig.destination.transform().SetPosition({52, 0, 0});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    ASSERT_EQ(rig.Route(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    bool sawOnWithinDistanceAndSeveralPoints = false;
    std::size_t lastSize = rig.gps.Rota().size();
    for (int frame = 0; frame < 200 && rig.gps.GpsAtivado(); ++frame) {
        rig.MovePlayer({0.25f * frame, 0, 0});  // 12.5 units a second
        // The connector is drawn first in the step, to the route's first point at that time.
        const std::vector<Vec3> connector{rig.player.transform().position(),
                                          rig.gps.Rota().front()->posicao};
        rig.Step();
        EXPECT_EQ(Connector(rig), connector);
        // A frame that switches the GPS off is left to the checks after the loop, since the route
        // is then down to one point.
        if (!rig.gps.GpsAtivado()) break;
        const auto& route = rig.gps.Rota();
        ASSERT_LE(route.size(), lastSize) << "the route only shrinks from its front";
        ASSERT_EQ(rig.Route().back(), 5);
        lastSize = route.size();
        if (route.size() >= 2) {
            std::vector<Vec3> expected;
            for (const game::Ponto* p : route)
                expected.push_back(p->posicao);
            EXPECT_EQ(rig.RouteLine(), expected);
            // Past x = 32 the player is less than 20 from the destination at 52, so this notes a
            // frame where nearness alone did not end the trip.
            if (0.25f * frame > 32) sawOnWithinDistanceAndSeveralPoints = true;
        }
    }
    EXPECT_TRUE(sawOnWithinDistanceAndSeveralPoints);
    EXPECT_FALSE(rig.gps.GpsAtivado());
    EXPECT_EQ(rig.Route(), (std::vector<int>{5})) << "the last route stays";
    EXPECT_EQ(rig.RouteLine(), (std::vector<Vec3>{{50, 0, 0}})) << "after the last trim";
    EXPECT_FALSE(rig.drawer.Line()->enabled());
    EXPECT_FALSE(rig.drawer.Line2()->enabled());
}

TEST(Navigation, SwitchedOnAtTheDestinationItSwitchesOffOnTheNextFrame) {
    Rig rig(Street());
    rig.MovePlayer({21, 0, 0});
    rig.destination.transform().SetPosition({19, 0, 5});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    // Both places are nearest to point 2 at x = 20, so the route starts with a single point.
    // LigarGPS leaves the GPS on even this close; the step after it ends the trip.
    EXPECT_EQ(rig.Route(), (std::vector<int>{2}));
    EXPECT_TRUE(rig.gps.GpsAtivado());
    EXPECT_TRUE(rig.drawer.Line()->enabled());
    rig.Step();
    EXPECT_FALSE(rig.gps.GpsAtivado());
    EXPECT_FALSE(rig.drawer.Line()->enabled());
    EXPECT_FALSE(rig.drawer.Line2()->enabled());
}

// Point 1 lies off the icon's heading (+Z) by an angle whose cosine, as the GPS computes it,
// is `cosine` compared with 0.5; it is nearer the player than the route's first point 0.
float OffsetWithCosine(int sign) {
    // Walk x through floats near sqrt(3) until Normalized((x, 0, 1)).z compares as asked.
    for (float x = 1.7320508f - 1e-5f; x < 1.7320508f + 1e-5f; x = std::nextafter(x, 2.0f)) {
        // For (x, 0, 1) the normalised z is 1 / sqrt(x * x + 1), the cosine of the angle to +Z. At
        // x = sqrt(3) that is 1 / 2, or 60 degrees.
        const float c = engine::math::Normalized({x, 0, 1}).z;
        // Sign 0 wants the cosine at exactly 0.5, sign 1 a value a few float steps above it, so a
        // comparison that is off by an equals sign shows.
        if ((sign == 0 && c == 0.5f) || (sign > 0 && c > 0.5f && c < 0.5000002f)) return x;
    }
    ADD_FAILURE() << "no such offset";
    return 0;
}

TEST(Navigation, ReRoutesOnlyWhenTheNearestPointIsLessThanSixtyDegreesAhead) {
    struct Case {
        const char* what;
        int sign;
        std::vector<int> route;
    };
    const Case cases[] = {{"exactly 60 degrees: no re-route", 0, {0, 2}},
                          {"just under 60 degrees: re-route", 1, {1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float x = OffsetWithCosine(c.sign);
        // 0 the route's first point, 1 the point ahead, 2 the destination's point.
        Rig rig({{{0, 0, -3}, {2}}, {{x, 0, 1}, {2}}, {{0, 0, -10}, {0}}});
        // The trip starts with the player on point 0, so that the first route begins there.
        rig.MovePlayer({0, 0, -3});
        rig.destination.transform().SetPosition({0, 0, -10});
        rig.gps.LigarGPS(&rig.player, &rig.destination);
        ASSERT_EQ(rig.Route(), (std::vector<int>{0, 2}));
        // From the origin point 1 is 2 away (3 + 1 under the root), point 0 is 3 and point 2 is
        // 10, so point 1 is nearest and just the angle decides.
        rig.MovePlayer({0, 0, 0});
        rig.Step(6);  // one re-route check
        EXPECT_EQ(rig.Route(), c.route);
    }
}

TEST(Navigation, FollowsADestinationObjectThatMoves) {
    Rig rig(Street());
    FaceAlongX(rig.player);
    rig.destination.transform().SetPosition({30, 0, 0});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    ASSERT_EQ(rig.Route(), (std::vector<int>{0, 1, 2, 3}));

    // The destination moves; the next re-route (point 1 is now nearest and ahead) goes there.
    rig.destination.transform().SetPosition({50, 0, 3});
    rig.MovePlayer({7, 0, 0});
    rig.Step(6);
    EXPECT_EQ(rig.Route(), (std::vector<int>{1, 2, 3, 4, 5}));

    // Down to one point: arrival is measured to the object, wherever it goes.
    rig.MovePlayer({50, 0, 0});
    // LigarGPS on a running GPS starts a new trip. Player and destination now share point 5, which
    // leaves a route of one point.
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    ASSERT_EQ(rig.Route(), (std::vector<int>{5}));
    rig.destination.transform().SetPosition({50, 0, 40});
    rig.Step(10);
    EXPECT_TRUE(rig.gps.GpsAtivado()) << "the object is 40 away from the player";
    // 5 and 10 off on two axes is about 11.2 from the player, near enough to arrive.
    rig.destination.transform().SetPosition({45, 0, 10});
    rig.Step();
    EXPECT_FALSE(rig.gps.GpsAtivado());
}

TEST(Navigation, TheIconSitsAtThePlayerMinusTheGpsObjectPosition) {
    Rig rig(Street(), {100, 0, 50});
    rig.MovePlayer({3, 2, 4});
    FaceAlongX(rig.player);
    rig.Step();  // the GPS is off: the icon follows all the same
    // (3, 2, 4) minus (100, 0, 50) is (-97, 2, -46).
    EXPECT_EQ(rig.icon.transform().position(), Vec3(-97, 2, -46));
    const Vec3 forward = rig.icon.transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-6);
    EXPECT_NEAR(forward.z, 0, 1e-6);
}

TEST(Navigation, DesligarGPSLeavesTheGpsOnAndTheLinesShown) {
    Rig rig(Street());
    rig.destination.transform().SetPosition({40, 0, 0});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    rig.gps.DesligarGPS();
    ASSERT_TRUE(engine::registry::CallOp(rig.gps, "DesligarGPS"));
    rig.Step();
    EXPECT_TRUE(rig.gps.GpsAtivado());
    EXPECT_TRUE(rig.drawer.Line()->enabled());
    EXPECT_TRUE(rig.drawer.Line2()->enabled());
}

TEST(Navigation, ADestinationSwitchedOffEndsTheTripAndClearsTheLines) {
    Rig rig(Street());
    rig.destination.transform().SetPosition({40, 0, 0});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    rig.Step();
    ASSERT_TRUE(rig.gps.GpsAtivado());
    rig.destination.SetActive(false);  // the job is over, far from the destination
    rig.Step();
    EXPECT_FALSE(rig.gps.GpsAtivado());
    EXPECT_FALSE(rig.drawer.Line()->enabled());
    EXPECT_FALSE(rig.drawer.Line2()->enabled());
    // The next job switches it on again.
    rig.destination.SetActive(true);
    // The order matters: with the destination still off, the next step would end the new trip as
    // well.
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    rig.Step();
    EXPECT_TRUE(rig.gps.GpsAtivado());
    EXPECT_TRUE(rig.drawer.Line()->enabled());
}

TEST(Navigation, SwitchingOnWithNothingToRouteDoesNotFail) {
    struct Case {
        const char* what;
        std::vector<P> graph;
    };
    const Case cases[] = {
        {"empty map", {}},
        {"destination unreachable, no earlier route", {{{0, 0, 0}, {}}, {{50, 0, 0}, {}}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.graph);
        rig.MovePlayer({1, 0, 0});
        rig.destination.transform().SetPosition({50, 0, 0});
        rig.gps.LigarGPS(&rig.player, &rig.destination);
        // With no route the GPS is on all the same, so Rota() has to be usable while empty.
        EXPECT_TRUE(rig.gps.GpsAtivado());
        EXPECT_TRUE(rig.gps.Rota().empty());
        // Ten frames are enough for a re-route check, which must cope with the missing route too.
        rig.Step(10);
        EXPECT_TRUE(rig.gps.GpsAtivado());
        EXPECT_EQ(Connector(rig), (std::vector<Vec3>{{1, 0, 0}, {1, 0, 0}}))
            << "no route: the connector shrinks to the player";
        // Now 5 from the destination, so an empty route must allow arrival just like one with a
        // single point.
        rig.MovePlayer({45, 0, 0});
        rig.Step();
        EXPECT_FALSE(rig.gps.GpsAtivado()) << "arrival still works";
    }
}

TEST(Navigation, LigarGPSBeforeTheFirstFrameIsRefusedWithAnErrorLine) {
    engine::World world;
    auto& o = world.CreateObject("gps");
    auto& gps = o.AddComponent<game::GPS>();
    engine::LogCapture log;
    gps.LigarGPS(&o, &o);
    EXPECT_FALSE(gps.GpsAtivado());
    EXPECT_EQ(log.CountContaining("before the GPS's first frame"), 1);
}

TEST(Navigation, WithoutARouteDrawerItSaysSoOnceAndNavigatesUndrawn) {
    // Built by hand because Rig adds a RouteDrawer.
    engine::World world;
    auto& o = world.CreateObject("gps");
    auto& gps = o.AddComponent<game::GPS>();
    gps.points = gps_test::MakePoints(Street());
    auto& player = world.CreateObject("player");
    auto& destination = world.CreateObject("destination");
    gps.playerReal = &player.transform();
    gps.playerIcone = &world.CreateObject("icon").transform();
    destination.transform().SetPosition({50, 0, 0});
    // Starts before the first step, where the line is written, and stays to the end, so the count
    // of one at the bottom also covers LigarGPS and the second step.
    engine::LogCapture log;
    world.Step(0.02f);
    EXPECT_EQ(log.CountContaining("no RouteDrawer on the same object"), 1);
    gps.LigarGPS(&player, &destination);
    world.Step(0.02f);
    EXPECT_TRUE(gps.GpsAtivado());
    EXPECT_EQ(gps.Rota().size(), 6u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Navigation, ExemploGPSSwitchesOnTwoSecondsAfterStart) {
    Rig rig(Street());
    rig.destination.transform().SetPosition({40, 0, 0});
    auto& example = rig.world.CreateObject("example").AddComponent<game::ExemploGPS>();
    // Set before time moves on, because the trip starts by itself inside the second Advance.
    example.origem = &rig.player;
    example.destino = &rig.destination;
    example.gps = &rig.gps;
    // 1.9 and then 2.1 seconds in all bracket the delay of two.
    rig.world.Advance(1.9f);
    EXPECT_FALSE(rig.gps.GpsAtivado());
    rig.world.Advance(0.2f);
    EXPECT_TRUE(rig.gps.GpsAtivado());
    EXPECT_EQ(rig.Route(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Navigation, AtivarGPSStartsATripFromItsPlayerToTheGivenDestination) {
    Rig rig(Street());
    auto& control = rig.world.CreateObject("control").AddComponent<game::AtivarGPS>();
    control.player = &rig.player;
    control.gps = &rig.gps;
    // 49 is nearest to point 5 and 11 to point 1, so the route runs against the numbering.
    rig.MovePlayer({49, 0, 0});
    rig.destination.transform().SetPosition({11, 0, 0});
    ASSERT_TRUE(
        engine::registry::CallOp(control, "LigarGPS", engine::OpArg::ObjectArg(&rig.destination)));
    EXPECT_TRUE(rig.gps.GpsAtivado());
    EXPECT_EQ(rig.Route(), (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST(Navigation, TheStepAndTheSearchAllocateNothingOnceWarm) {
    // A long street so that the drive re-routes and trims many times.
    std::vector<P> street;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> next;
        if (i > 0) next.push_back(i - 1);
        if (i < 199) next.push_back(i + 1);
        street.push_back({{10.0f * i, 0, 0}, next});
    }
    Rig rig(street);
    FaceAlongX(rig.player);
    rig.destination.transform().SetPosition({1990, 0, 0});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    const std::size_t before = rig.gps.Rota().size();
    // Counted from here, after the first search has run; building the graph and the first route
    // may allocate.
    const long allocations = avenida_testing::AllocationCount();
    // The drive ends at x = 999.5, about halfway, so no arrival switches the GPS off and the
    // frames run with a trip under way.
    for (int frame = 0; frame < 2000; ++frame) {
        rig.MovePlayer({0.5f * frame, 0, 0});
        rig.Step();
    }
    // A second search from near point 100 is measured as well. Its route of 100 points is shorter
    // than the first of 200, so it also meets the limit of 150 below.
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    EXPECT_EQ(avenida_testing::AllocationCount() - allocations, 0);
    EXPECT_LT(rig.gps.Rota().size(), before - 50) << "the drive trimmed or re-routed";
}

}  // namespace
