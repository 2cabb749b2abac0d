#include "game/gps/Point.hpp"

namespace game {

void Point::Describe(engine::TypeBuilder<Point>& t) {
    t.Field("origin", &Point::origin)
        .Field("neighbours", &Point::neighbours)
        .Field("position", &Point::position)
        .Field("weight", &Point::weight);
}

static const engine::Registration<Point> kReg("Point");

}  // namespace game
