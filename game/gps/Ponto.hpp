#pragma once
// A road point of the run-time graph: position, weight, successors and the costs the route
// search writes into it. Never stored; the GPS builds one per stored Point at its first frame.

#include <cstdint>
#include <span>

#include "engine/core/math.hpp"
#include "game/gps/gps_math.hpp"

namespace game {

struct Ponto {
    // Predecessor on the best path of the last search that reached this point; null at its start.
    Ponto* origem = nullptr;
    // Successors, in the order of the stored point's neighbours; shared with the graph.
    std::span<Ponto* const> Destinos;
    engine::Vec3 posicao{0};
    int32_t peso = 0;
    // Costs of the last search that reached this point (see RoadGraph::Reached).
    int32_t gCost = 0;
    int32_t hCost = 0;

    // gCost + hCost + peso, wrapping as 32-bit two's complement.
    int32_t fCost() const {
        return gps_math::WrappingAdd(gps_math::WrappingAdd(gCost, hCost), peso);
    }
};

}  // namespace game
