/*
 * Runs a batch of route queries against a graph file without the rest of the game. Both files are
 * read and every query is parsed before a world is built, so a malformed line anywhere means no
 * route is printed at all. The points then go into a GPS component, one world step lets it build
 * its graph, and each query in turn is snapped to its two nearest points, searched and written as
 * one output line.
 */
#include "game/gps/gps_route_tool.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/core/file_read.hpp"
#include "engine/core/world.hpp"
#include "game/gps/GPS.hpp"
#include "game/gps/RouteDrawer.hpp"
#include "game/gps/road_graph_json.hpp"

namespace game {
namespace {

struct Query {
    engine::Vec3 origin;
    engine::Vec3 destination;
};

// One query line's six numbers, or the fault.
std::string ParseQuery(const std::string& line, Query& q) {
    std::array<float, 6> values{};
    std::istringstream words(line);
    std::string word;
    int count = 0;
    while (words >> word) {
        // Tested before the store, so the index into values stays within 0 to 5.
        if (count == 6) return "more than six numbers";
        std::string_view digits = word;
        // std::from_chars accepts no leading plus, so one is dropped: "+2.5" is read as 2.5. A
        // lone "+" is kept and then fails as not a number.
        if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
        float v = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // The end test refuses trailing characters, as in "12abc"; a value out of float range,
        // such as 1e99, fails through ec.
        if (ec != std::errc() || end != digits.data() + digits.size())
            return "'" + word + "' is not a number";
        // std::from_chars reads "inf" and "nan" without an error, so they are refused here.
        if (!std::isfinite(v)) return "'" + word + "' is not a finite float";
        values[static_cast<std::size_t>(count++)] = v;
    }
    if (count != 6)
        return "expected six numbers (origin x y z, destination x y z), found " +
               std::to_string(count);
    q.origin = {values[0], values[1], values[2]};
    q.destination = {values[3], values[4], values[5]};
    return {};
}

bool IsBlank(const std::string& line) {
    // Counting the carriage return as blank lets empty lines of a file with CRLF endings be
    // skipped.
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

int RunGpsRoute(const std::string& graphPath, const std::string& queriesPath, std::ostream& out,
                std::ostream& err) {
    engine::Array<Point> points;
    std::string error;
    if (!ReadRoadGraph(graphPath, points, error)) {
        err << error << '\n';
        return 1;
    }
    std::string queryText;
    if (!engine::ReadWholeFile(queriesPath, queryText, error, kMaxRoadGraphBytes, "a query file")) {
        err << queriesPath << ": " << error << '\n';
        return 1;
    }
    std::istringstream in(queryText);
    std::vector<Query> queries;
    std::string line;
    // The number advances on blank lines too, so a fault names the line as counted in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (IsBlank(line)) continue;
        Query q;
        const std::string fault = ParseQuery(line, q);
        if (!fault.empty()) {
            err << queriesPath << ": line " << number << ": " << fault << '\n';
            return 1;
        }
        queries.push_back(q);
    }

    engine::World world;
    engine::SceneObject& object = world.CreateObject("GPS");
    object.AddComponent<RouteDrawer>();
    GPS& gps = object.AddComponent<GPS>();
    gps.playerReal = &world.CreateObject("player").transform();
    gps.playerIcone = &world.CreateObject("icon").transform();
    // The points have to be in place before the step below, which builds the graph from them.
    gps.points = std::move(points);
    world.Step(engine::World::kFixedDeltaTime);  // the first frame builds the run-time graph

    const RoadGraph& graph = gps.Grafo();
    std::string text;
    for (const Query& q : queries) {
        Ponto* inicio = gps.FindNearestPoint(q.origin);
        Ponto* fim = gps.FindNearestPoint(q.destination);
        const std::vector<Ponto*>* route = gps.FindRoute(inicio, fim);
        text.clear();
        if (!route) {
            text = "-";
        } else {
            for (const Ponto* p : *route) {
                // A separator goes before each index but the first, so points 4, 7 and 9 give "4 7
                // 9" with no trailing space.
                if (!text.empty()) text += ' ';
                text += std::to_string(graph.IndexOf(*p));
            }
        }
        out << text << '\n';
    }
    // A full disk or a closed pipe must not pass for a finished run.
    out.flush();
    if (!out) {
        err << "gps-route: the routes could not be written (the output is full or closed)\n";
        return 1;
    }
    return 0;
}

}  // namespace game
