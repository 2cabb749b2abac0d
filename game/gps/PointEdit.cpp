#include "game/gps/PointEdit.hpp"

namespace game {

void PointEdit::Describe(engine::TypeBuilder<PointEdit>& t) {
    t.Field("origin", &PointEdit::origin)
        .Field("neighbours", &PointEdit::neighbours)
        .Field("position", &PointEdit::position)
        .Field("weight", &PointEdit::weight)
        .Field("index", &PointEdit::index);
}

static const engine::Registration<PointEdit> kReg("PointEdit");

}  // namespace game
