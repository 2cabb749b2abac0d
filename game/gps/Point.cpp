/*
 * Registers the stored road point's fields by name, including the neighbour list that holds the
 * graph's links as plain indices.
 */
#include "game/gps/Point.hpp"

#include "engine/core/registration.hpp"

namespace game {

void Point::Describe(engine::TypeBuilder<Point>& t) {
    t.Field("origin", &Point::origin)
        .Field("neighbours", &Point::neighbours)
        .Field("position", &Point::position)
        .Field("weight", &Point::weight);
}

namespace {
const engine::Registration<Point> kPoint("Point");
}  // namespace

}  // namespace game
