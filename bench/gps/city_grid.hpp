#pragma once
// Generated city maps for the GPS benchmarks: a grid of streets with road points every few
// metres, main roads (weight 0, two-way) every fourth street, residential streets (weight 1) of
// which every third is one-way, and a small island of points that the city cannot reach.

#include <cstdint>

#include "engine/core/array.hpp"
#include "game/gps/Point.hpp"

namespace gps_bench {

// `blocks` by `blocks` city blocks, 5 point spacings a side, `spacing` metres apart, positions
// jittered by up to a quarter spacing, listed street by street. About 2 * 5 * blocks^2 points
// (blocks 10: 1,001; 33: 10,132; 105: 100,276), plus 4 island points at the end.
engine::Array<game::Point> CityGrid(int blocks, float spacing, uint32_t seed);

}  // namespace gps_bench
