/*
 * Registers the authored road point's fields by name. LoadGPSData copies position and weight from
 * them and turns each neighbour reference into that neighbour's index; origin is not carried over.
 */
#include "game/gps/PointEdit.hpp"

#include "engine/core/registration.hpp"

namespace game {

void PointEdit::Describe(engine::TypeBuilder<PointEdit>& t) {
    t.Summary(
        "A road point as authored: position, neighbours and index, turned into the GPS graph by "
        "LoadGPSData.");
    t.Field("origin", &PointEdit::origin)
        .Field("neighbours", &PointEdit::neighbours)
        .Field("position", &PointEdit::position)
        .Field("weight", &PointEdit::weight)
        .Field("index", &PointEdit::index);
}

namespace {
const engine::Registration<PointEdit> kPointEdit("PointEdit");
}  // namespace

}  // namespace game
