/*
 * Turns headings and crossings into steps and positions, and decides what stands on each block.
 * MakePlan fills the grid that Find later searches.
 */
#include "tools/citygen/city_plan.hpp"

#include <stdexcept>

#include "tools/citygen/rng.hpp"

namespace citygen {

V3 Heading(int d) {
    static const V3 kHeadings[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    return kHeadings[d % 4];
}

void StepFrom(int d, int& i, int& j) {
    // Unlike Heading, d isn't wrapped here: 4 would leave i and j unchanged.
    i += d == 1 ? 1 : d == 3 ? -1 : 0;
    j += d == 0 ? 1 : d == 2 ? -1 : 0;
}

V3 Plan::OnLane(int i, int j, int d, double along) const {
    // With the default sizes, OnLane(3, 3, 0, 10) starts at (0, 0, 0), goes 10 north and 2.5
    // right, giving (2.5, 0, 10).
    return Crossing(i, j) + Heading(d) * along + RightVector(d) * lane();
}

void Plan::Find(BlockUse use, int& bi, int& bj) const {
    // The caller's bi and bj are the loop counters, so returning early leaves them on the match.
    for (bj = 0; bj < blocks; ++bj)
        for (bi = 0; bi < blocks; ++bi)
            if (Use(bi, bj) == use) return;
    throw std::logic_error("the plan has no block of that use");
}

Plan MakePlan(Rng& rng) {
    Plan plan;
    plan.uses.assign(static_cast<std::size_t>(plan.blocks * plan.blocks), BlockUse::Buildings);
    auto set = [&](int bi, int bj, BlockUse use) {
        plan.uses[static_cast<std::size_t>(bj * plan.blocks + bi)] = use;
    };
    // The places the player uses all the time sit around the middle, a short walk apart.
    set(2, 2, BlockUse::Home);
    set(3, 2, BlockUse::Dealership);
    set(2, 3, BlockUse::Jobs);
    set(3, 3, BlockUse::Workshop);
    set(1, 2, BlockUse::Fuel);
    set(1, 1, BlockUse::House);
    set(4, 2, BlockUse::Shops);
    // A few parks among the buildings.
    for (int parks = 0; parks < 3;) {
        const int bi = rng.Int(0, plan.blocks), bj = rng.Int(0, plan.blocks);
        // A draw on a taken block isn't counted, so the three parks are distinct and no fixed
        // place is overwritten.
        if (plan.Use(bi, bj) != BlockUse::Buildings) continue;
        set(bi, bj, BlockUse::Park);
        ++parks;
    }
    return plan;
}

}  // namespace citygen
