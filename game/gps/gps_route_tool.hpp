#pragma once
// The `avenida gps-route GRAPH.json QUERIES.txt` tool: loads a road graph into a GPS and, for
// each query line "ox oy oz dx dy dz", prints the route between the road points nearest the
// origin and the destination as point indices (start first, single spaces), or "-" when there
// is none. Blank lines are skipped. A malformed graph or query line prints one line naming the
// file, the point or line, and the fault, and nothing else.

#include <iosfwd>
#include <string>

namespace game {

// Makes its own world: call it when no other engine::World exists. 0 on success, 1 on bad input.
int RunGpsRoute(const std::string& graphPath, const std::string& queriesPath, std::ostream& out,
                std::ostream& err);

}  // namespace game
