#pragma once
// Road graphs in JSON, as exported from map data for tools, tests and benchmarks:
//   {"source": "...", "points": [{"position": [x, y, z], "weight": w, "neighbours": [i, ...]}]}
// Read into GPS points; any fault refuses the whole file with one line naming the file, the
// point and the fault.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/array.hpp"
#include "game/gps/Point.hpp"

namespace game {

// A road graph file is read whole and parsed in memory (about ten times its size), so its size
// is capped like a scene file's: the largest real city graphs are near 1 MB.
constexpr std::size_t kMaxRoadGraphBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxRoadPoints = 1u << 20;

// `fileName` only names the file in the error line.
bool ParseRoadGraph(std::string_view text, std::string_view fileName, engine::Array<Point>& points,
                    std::string& error);
bool ReadRoadGraph(const std::string& path, engine::Array<Point>& points, std::string& error);

}  // namespace game
