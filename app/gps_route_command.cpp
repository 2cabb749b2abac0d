// avenida gps-route GRAPH.json QUERIES.txt: the route between the road points nearest each
// query's origin and destination, one line per query (see game/gps/gps_route_tool.hpp).

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/command.hpp"
#include "game/gps/gps_route_tool.hpp"

namespace {

int RunGpsRoute(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: avenida gps-route GRAPH.json QUERIES.txt\n");
        return 2;
    }
    return game::RunGpsRoute(args[0], args[1], std::cout, std::cerr);
}

const app::CommandRegistration kCommand("gps-route", &RunGpsRoute);

}  // namespace
