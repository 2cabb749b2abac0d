#pragma once
// Shared pieces of the GPS tests: graphs written as tables, a world with a GPS, its drawer, a
// player and its icon, and the real road graphs.

#include <string>
#include <vector>

#include "engine/core/array.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "game/gps/GPS.hpp"
#include "game/gps/Point.hpp"
#include "game/gps/RouteDrawer.hpp"

namespace gps_test {

struct P {
    engine::Vec3 position;
    std::vector<int> neighbours;
    int weight = 0;
};
engine::Array<game::Point> MakePoints(const std::vector<P>& table);

// Indices of a route (start first); empty for null.
std::vector<int> Indices(const game::RoadGraph& graph, const std::vector<game::Ponto*>* route);

// A GPS on its own object with a RouteDrawer, a player (playerReal, also the trip origin), its
// icon and a destination object, after the first frame.
struct Rig {
    explicit Rig(const std::vector<P>& table, engine::Vec3 gpsPosition = engine::Vec3(0));
    Rig(const Rig&) = delete;

    void Step(int frames = 1);
    void MovePlayer(engine::Vec3 position) { player.transform().SetPosition(position); }
    // Index of the route's points, start first.
    std::vector<int> Route() const { return Indices(gps.Grafo(), &gps.Rota()); }
    // The points the route line holds.
    std::vector<engine::Vec3> RouteLine() const;
    int IndexNearest(engine::Vec3 p) { return gps.Grafo().IndexOf(*gps.FindNearestPoint(p)); }

    engine::World world;
    engine::SceneObject& gpsObject;
    game::GPS& gps;
    game::RouteDrawer& drawer;
    engine::SceneObject& player;
    engine::SceneObject& icon;
    engine::SceneObject& destination;
};

// The road graph files (data/roads), or empty when the folder is not there.
std::vector<std::string> RoadGraphFiles();

}  // namespace gps_test
