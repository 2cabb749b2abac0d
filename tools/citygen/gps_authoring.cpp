/*
 * Builds a temporary object tree from the road points, links the points to each other, runs the
 * game's load step on it and copies the resulting points out as JSON.
 */
#include "tools/citygen/gps_authoring.hpp"

#include <cassert>

#include "engine/core/world.hpp"
#include "game/gps/GPS.hpp"
#include "game/gps/PointEdit.hpp"

namespace citygen {

Json LoadGpsData(const std::vector<V3>& positions,
                 const std::vector<std::vector<int>>& neighbours) {
    assert(positions.size() == neighbours.size() && "LoadGpsData: one neighbour list per point");
    engine::World world;
    engine::SceneObject& root = world.CreateObject("gps");
    game::GPS& gps = root.AddComponent<game::GPS>();
    std::vector<game::PointEdit*> edits;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        auto& edit = world.CreateObject("point", &root).AddComponent<game::PointEdit>();
        const V3 p = positions[i];
        // Narrowed to float here, so the coordinates read back below carry float precision, not
        // the caller's double.
        edit.position = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
        edit.index = static_cast<int>(i);
        edits.push_back(&edit);
    }
    // A second pass, because a link may point forward: if point 0 lists neighbour 3, edits[3] must
    // already exist. Each index must lie within 0 to positions.size() - 1.
    for (std::size_t i = 0; i < positions.size(); ++i)
        for (int j : neighbours[i])
            edits[i]->neighbours.push_back(
                engine::Ref<game::PointEdit>(edits[static_cast<std::size_t>(j)]));
    gps.LoadGPSData();

    Json points = Json::array();
    for (const game::Point& point : gps.points) {
        Json p = Json::object();
        p["neighbours"] = Json(point.neighbours.items());
        p["position"] = Vec(point.position.x, point.position.y, point.position.z);
        // Written only when non-zero, so a point without the key has weight 0.
        if (point.weight != 0) p["weight"] = point.weight;
        points.push_back(std::move(p));
    }
    return points;
}

}  // namespace citygen
