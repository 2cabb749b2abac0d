#pragma once
// A road point of the run-time graph: position, weight, successors and the costs the route
// search writes into it. Never stored; the GPS builds one per stored Point at its first frame.

#include <cstdint>
#include <span>

#include "engine/core/math.hpp"
#include "game/gps/gps_math.hpp"

namespace game {

struct Ponto {
    // Predecessor on the best path of the current search; null at the start point.
    Ponto* origem = nullptr;
    // Successors, in the order of the stored point's neighbours; shared with the graph.
    std::span<Ponto* const> Destinos;
    engine::Vec3 posicao{0};
    int32_t peso = 0;
    int32_t gCost = 0;
    int32_t hCost = 0;

    // gCost + hCost + peso, wrapping as 32-bit two's complement.
    int32_t fCost() const {
        return gps_math::WrappingAdd(gps_math::WrappingAdd(gCost, hCost), peso);
    }

    // Search bookkeeping (RoadGraph). `origem`, `gCost`, `hCost` and the open/closed state belong
    // to the current search only while `searchStamp` equals the graph's stamp; a node left from
    // an earlier search counts as untouched (gCost 2147483647, no origem).
    uint32_t searchStamp = 0;
    uint32_t entryOrder = 0;  // order of first entry into the open list, 0 for the start
    int32_t heapSlot = -1;    // slot in the open list while open, kClosed once expanded
    static constexpr int32_t kClosed = -2;
};

}  // namespace game
