#pragma once
// The town's plan: a square grid of blocks between two-way streets with right-hand traffic, and
// what stands on each block. Everything else (roads, lanes, crossings, road points, places)
// is laid out from these numbers.
//
// Axes as in the game: Y up, +Z north ("forward"), +X east ("right"). Streets run along both
// axes; crossing (i, j) is where north-south street i meets east-west street j. Headings are
// 0 north, 1 east, 2 south, 3 west; turning right adds one.

#include <string>
#include <vector>

#include "tools/citygen/scene_file.hpp"

namespace citygen {

enum class BlockUse {
    Buildings,
    Park,
    Home,        // the start: the player, the motorcycle, the parked hatchback
    Dealership,  // showroom and the cars' forecourt
    Jobs,        // job board, trailer, tow drop-off
    Workshop,    // the car workshop and the sound trailer
    Fuel,        // the fuel station
    House,       // the house for sale and its pool
    Shops,       // the motorcycle workshop and the clothing store
};

struct Plan {
    int blocks = 6;          // per side
    double block = 60;       // metres, pavements included
    double road = 10;        // carriageway, kerb to kerb
    double pavement = 3;     // around each block, inside it
    double kerb = 0.15;      // the blocks stand this high above the road
    double beachDepth = 40;  // sand south of the town, before the water

    int streets() const { return blocks + 1; }
    double pitch() const { return block + road; }
    double half() const { return road / 2; }
    double lane() const { return road / 4; }  // lane centre from the street's centre line
    double StreetAt(int i) const { return -pitch() * blocks / 2 + i * pitch(); }
    double townMin() const { return StreetAt(0) - half(); }
    double townMax() const { return StreetAt(blocks) + half(); }
    double shoreZ() const { return townMin() - beachDepth; }
    bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < streets() && j < streets(); }

    V3 Crossing(int i, int j) const { return {StreetAt(i), 0, StreetAt(j)}; }
    V3 BlockCentre(int bi, int bj) const {
        return {StreetAt(bi) + pitch() / 2, 0, StreetAt(bj) + pitch() / 2};
    }
    // A point on the lane of heading d, `along` metres from crossing (i, j)'s centre.
    V3 OnLane(int i, int j, int d, double along) const;

    // What stands on block (bi, bj); the fixed places of the game first, then the seed's mix.
    std::vector<BlockUse> uses;  // blocks * blocks, row by row from the south-west
    BlockUse Use(int bi, int bj) const { return uses[static_cast<std::size_t>(bj * blocks + bi)]; }
    // The block of a use (its first one).
    void Find(BlockUse use, int& bi, int& bj) const;
};

// Headings.
V3 Heading(int d);
inline int RightOf(int d) {
    return (d + 1) % 4;
}
inline int LeftOf(int d) {
    return (d + 3) % 4;
}
inline int Opposite(int d) {
    return (d + 2) % 4;
}
inline V3 RightVector(int d) {
    return Heading(RightOf(d));
}
// The Euler angles that face heading d.
inline V3 Facing(int d) {
    return {0, 90.0 * d, 0};
}
// The crossing next to (i, j) along heading d.
void StepFrom(int d, int& i, int& j);

class Rng;
// The plan for a seed: the fixed places at the middle of the town, parks and buildings around.
Plan MakePlan(Rng& rng);

}  // namespace citygen
