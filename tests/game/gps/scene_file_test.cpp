// The GPS as scene files give it: `points` as scene data, and PointEdit children for the
// authoring path, with the drawer, the player and ExemploGPS wired by references.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/type_registry.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_file.hpp"
#include "game/gps/GPS.hpp"
#include "game/gps/RouteDrawer.hpp"

namespace {

using engine::Vec3;

// Loads small scenes from JSON text into a fresh World and checks that the text alone wires a
// working GPS. One test writes the points as fields and lets the scene start its own trip; the
// other turns PointEdit children into points by an operation that must run before the points are
// read. Routes are compared as point indices, which this helper gets by passing the Ponto pointers
// of Rota through IndexOf in route order.
std::vector<int> Route(const game::GPS& gps) {
    std::vector<int> out;
    for (const game::Ponto* p : gps.Rota())
        out.push_back(gps.Grafo().IndexOf(*p));
    return out;
}

TEST(SceneFile, PointsGivenAsSceneDataDriveTheDemoTrip) {
    engine::World world;
    // The gps object names #player and #icon, which come later in the text, so references have to
    // resolve whatever the order of the objects.
    ASSERT_TRUE(engine::LoadSceneText(world, R"({
      "materials": {"Route": {"shader": "Unlit/Color", "color": [0.1, 0.5, 1]}},
      "objects": [
        {"id": "gps", "components": [
          {"type": "GPS", "fields": {
            "playerReal": "#player/Transform", "playerIcone": "#icon/Transform",
            "distanciadestino": 5,
            "points": [
              {"position": [0, 0, 0], "weight": 0, "neighbours": [1]},
              {"position": [10, 0, 0], "weight": 1, "neighbours": [0, 2]},
              {"position": [10, 0, 10], "weight": 0, "neighbours": [1]}]}},
          {"type": "RouteDrawer", "fields": {"materialLinha": "Route", "larguraLinha": 4}}]},
        {"id": "player", "transform": {"position": [-1, 0, 0]}},
        {"id": "icon"},
        {"id": "target", "transform": {"position": [11, 0, 12]}},
        {"id": "demo", "components": [
          {"type": "ExemploGPS", "fields": {"origem": "#player", "destino": "#target",
                                            "gps": "#gps/GPS"}}]}]})"));
    // No call in this test starts the trip; the demo object has to do it during this advance.
    world.Advance(2.1f);
    auto* gps = world.Find("gps")->GetComponent<game::GPS>();
    ASSERT_TRUE(gps->GpsAtivado());
    // The player is 1 unit from point 0. The target's squared distance is 5 to point 2 and 145 to
    // point 1. Points 0 and 2 are not neighbours, so the route passes through 1.
    EXPECT_EQ(Route(*gps), (std::vector<int>{0, 1, 2}));
    auto* drawer = world.Find("gps")->GetComponent<game::RouteDrawer>();
    const auto line = drawer->Line()->positions();
    // The line runs through the points alone, with no vertex at the player or the target.
    EXPECT_EQ(std::vector<Vec3>(line.begin(), line.end()),
              (std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}));
    EXPECT_EQ(drawer->Line()->WidthAt(0.3f), 4.0f);
    EXPECT_EQ(drawer->Line()->material->shader(), "Unlit/Color");
}

TEST(SceneFile, PointEditChildrenBecomePointsThroughLoadGPSData) {
    engine::World world;
    ASSERT_TRUE(engine::LoadSceneText(world, R"({"objects": [
        {"id": "gps", "components": [{"type": "GPS"}, {"type": "RouteDrawer"}]},
        {"id": "a", "parent": "#gps", "components": [{"type": "PointEdit", "fields": {
          "position": [0, 0, 0], "index": 0, "neighbours": ["#b/PointEdit"]}}]},
        {"id": "b", "parent": "#gps", "components": [{"type": "PointEdit", "fields": {
          "position": [0, 0, 7], "weight": 2, "index": 1,
          "neighbours": ["#a/PointEdit", "#c/PointEdit"]}}]},
        {"id": "c", "parent": "#gps", "components": [{"type": "PointEdit", "fields": {
          "position": [3, 0, 7], "index": 2, "neighbours": []}}]}]})"));
    auto* gps = world.Find("gps")->GetComponent<game::GPS>();
    // Runs the operation by its registered name, so the registration is tested along with the
    // conversion.
    ASSERT_TRUE(engine::registry::CallOp(*gps, "LoadGPSData"));
    ASSERT_EQ(gps->points.size(), 3);
    // The references to a and c become the index values those children carry, in the order listed.
    EXPECT_EQ(gps->points.items()[1].neighbours.items(), (std::vector<int>{0, 2}));
    EXPECT_EQ(gps->points.items()[1].weight, 2);
    EXPECT_EQ(gps->points.items()[2].position, Vec3(3, 0, 7));
}

}  // namespace
