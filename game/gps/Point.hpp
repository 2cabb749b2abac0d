#pragma once
// A road point as stored with the scene in GPS.points: position, weight and the indices of the
// points reachable directly from it.

#include "engine/core/array.hpp"
#include "engine/core/math.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

struct Point {
    int origin = 0;                 // never written, never read
    engine::Array<int> neighbours;  // indices into GPS.points
    engine::Vec3 position{0};
    int weight = 0;  // the point's search penalty (see Ponto::fCost)

    static void Describe(engine::TypeBuilder<Point>& t);
};

}  // namespace game
