#pragma once
// The GPS's authoring step, as the game does it: a GPS object with one PointEdit child per road
// point (its position, its neighbours, its index among the children), then GPS.LoadGPSData,
// whose `points` are what the scene stores. It runs the game's own code in a world of its own,
// so it lives apart from the generator (module citygen_authoring, linked by every program that
// writes or checks the city).

#include <vector>

#include "tools/citygen/scene_file.hpp"

namespace citygen {

// The GPS's `points` as scene data, from the road points and each point's neighbour indices.
Json LoadGpsData(const std::vector<V3>& positions, const std::vector<std::vector<int>>& neighbours);

}  // namespace citygen
