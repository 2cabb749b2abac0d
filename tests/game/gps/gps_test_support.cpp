/*
 * Builds the graphs and the small world the GPS tests run on. Tables become points through
 * MakePoints, and Rig puts them on a GPS before it steps once, because the graph is made from the
 * points at the first frame. Routes come back as node pointers, which Indices turns into numbers a
 * test can compare.
 */
#include "tests/game/gps/gps_test_support.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace gps_test {

engine::Array<game::Point> MakePoints(const std::vector<P>& table) {
    engine::Array<game::Point> points;
    for (const P& row : table) {
        game::Point p;
        p.position = row.position;
        p.weight = row.weight;
        p.neighbours = engine::Array<int>(row.neighbours);
        points.push_back(std::move(p));
    }
    return points;
}

std::vector<int> Indices(const game::RoadGraph& graph, const std::vector<game::Ponto*>* route) {
    std::vector<int> out;
    if (route)
        for (const game::Ponto* p : *route)
            out.push_back(graph.IndexOf(*p));
    return out;
}

Rig::Rig(const std::vector<P>& table, engine::Vec3 gpsPosition)
    : gpsObject(world.CreateObject("gps")),
      gps(gpsObject.AddComponent<game::GPS>()),
      drawer(gpsObject.AddComponent<game::RouteDrawer>()),
      player(world.CreateObject("player")),
      icon(world.CreateObject("icon")),
      destination(world.CreateObject("destination")) {
    gpsObject.transform().SetPosition(gpsPosition);
    gps.points = MakePoints(table);
    gps.playerReal = &player.transform();
    gps.playerIcone = &icon.transform();
    world.Step(0.02f);
}

void Rig::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world.Step(0.02f);
}

std::vector<engine::Vec3> Rig::RouteLine() const {
    const auto positions = drawer.Line()->positions();
    return {positions.begin(), positions.end()};
}

std::vector<std::string> RoadGraphFiles() {
    const char* env = std::getenv("AVENIDA_ROADS_DIR");
    // A variable that is set but empty counts as unset, so the built-in folder is used.
    const std::filesystem::path dir = env && *env ? env : AVENIDA_ROADS_DIR;
    std::vector<std::string> files;
    std::error_code ec;
    // With ec a missing folder yields no entries instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().string().ends_with(".roads.json")) files.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes the first file the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace gps_test
