#include "engine/render/rect.hpp"

#include "engine/core/registration.hpp"

namespace engine {

void Rect::Describe(TypeBuilder<Rect>& t) {
    t.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width);
    t.Field("height", &Rect::height);
}

namespace {

const engine::Registration<Rect> kRect("Rect");

// Vec2 is GLM's type, so it is described here rather than by a Describe of its own.
const bool kVec2 = [] {
    TypeBuilder<Vec2> t(TypeRegistry::Instance().Add("Vec2", std::type_index(typeid(Vec2))));
    t.Field("x", &Vec2::x).Field("y", &Vec2::y);
    return true;
}();

}  // namespace
}  // namespace engine
