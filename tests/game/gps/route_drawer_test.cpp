// The route drawer's two lines: how they are made at the first frame, and what the GPS hands them.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.hpp"
#include "tests/game/gps/gps_test_support.hpp"

namespace {

using engine::Vec3;

// The drawer makes its two line objects during a world step, from the material and width set on it
// beforehand, so the tests step the world before they look at the lines. One line carries the
// route and the other the connector to it. Their objects stand in the world without a parent, and
// can be found by name as well as through the drawer.
TEST(RouteDrawer, MakesTwoFlatLinesOnLayer11WithTheConstantWidthAndNoShadows) {
    engine::World world;
    auto& drawer = world.CreateObject("gps").AddComponent<game::RouteDrawer>();
    auto material = std::make_shared<engine::Material>("Unlit/Color");
    drawer.materialLinha = material;
    drawer.larguraLinha = 3.5f;
    world.Step(0.02f);

    struct Case {
        const char* name;
        engine::LineRenderer* line;
        int points;
    };
    // The route line starts empty, while the connector has its two ends from the start.
    const Case cases[] = {{"LineRenderer", drawer.Line(), 0}, {"LineRenderer2", drawer.Line2(), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.line, nullptr);
        engine::SceneObject& o = c.line->gameObject();
        EXPECT_EQ(world.Find(c.name), &o);
        EXPECT_EQ(o.parent(), nullptr);
        EXPECT_EQ(o.layer(), 11);
        // With TransformZ alignment the line faces along its object's z axis; the quarter turn
        // about x makes that axis vertical, so the line lies flat.
        const Vec3 euler = o.transform().eulerAngles();
        EXPECT_NEAR(euler.x, 90, 1e-3);
        EXPECT_NEAR(euler.y, 0, 1e-3);
        EXPECT_NEAR(euler.z, 0, 1e-3);
        ASSERT_EQ(c.line->widthCurve.keys.size(), 2);
        EXPECT_EQ(c.line->widthCurve.keys[0].time, 0);
        EXPECT_EQ(c.line->widthCurve.keys[0].value, 3.5f);
        EXPECT_EQ(c.line->widthCurve.keys[1].time, 1);
        EXPECT_EQ(c.line->widthCurve.keys[1].value, 3.5f);
        // Equal keys at both ends don't prove a constant width, so the middle is checked too.
        EXPECT_EQ(c.line->WidthAt(0.5f), 3.5f);
        EXPECT_EQ(c.line->material.get(), material.get());
        EXPECT_EQ(c.line->numCornerVertices, 4);
        EXPECT_EQ(c.line->numCapVertices, 4);
        EXPECT_EQ(c.line->alignment, engine::LineAlignment::TransformZ);
        EXPECT_FALSE(c.line->castShadows);
        EXPECT_FALSE(c.line->receiveShadows);
        EXPECT_EQ(c.line->positionCount(), c.points);
        EXPECT_TRUE(c.line->enabled()) << "not hidden at start";
    }

    drawer.DesativarLinhas();
    EXPECT_FALSE(drawer.Line()->enabled());
    EXPECT_FALSE(drawer.Line2()->enabled());
    drawer.AtivarLinhas();
    EXPECT_TRUE(drawer.Line()->enabled());
    EXPECT_TRUE(drawer.Line2()->enabled());
}

TEST(RouteDrawer, TheRouteLineGetsTheRoutePositionsAndTheConnectorRunsFromTheOrigin) {
    gps_test::Rig rig({{{0, 0, 0}, {1}}, {{10, 0, 0}, {2}}, {{10, 0, 10}, {}}});
    // Point 0 is the nearest to the player and point 2 to the destination, each 2 units away. The
    // route line holds road points only, neither the player's place nor the destination's.
    rig.MovePlayer({-2, 0, 0});
    rig.destination.transform().SetPosition({10, 0, 12});
    rig.gps.LigarGPS(&rig.player, &rig.destination);
    EXPECT_EQ(rig.RouteLine(), (std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}));
    rig.Step();
    const auto connector = rig.drawer.Line2()->positions();
    EXPECT_EQ(std::vector<Vec3>(connector.begin(), connector.end()),
              (std::vector<Vec3>{{-2, 0, 0}, {0, 0, 0}}));
}

TEST(RouteDrawer, ItsLinesGoWithIt) {
    engine::World world;
    auto& o = world.CreateObject("gps");
    o.AddComponent<game::RouteDrawer>();
    world.Step(0.02f);
    ASSERT_NE(world.Find("LineRenderer"), nullptr);
    // The lines aren't children of this object, so they don't go merely because their parent does.
    engine::Destroy(o);
    world.Step(0.02f);
    EXPECT_EQ(world.Find("LineRenderer"), nullptr);
    EXPECT_EQ(world.Find("LineRenderer2"), nullptr);
}

}  // namespace
