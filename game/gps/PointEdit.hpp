#pragma once
// The authoring form of a road point: one per child of the GPS object. GPS.LoadGPSData turns
// them into GPS.points; nothing reads them while the game runs.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class PointEdit : public engine::Behaviour {
  public:
    engine::Ref<PointEdit> origin;  // not used
    engine::Array<engine::Ref<PointEdit>> neighbours;
    engine::Vec3 position{0};  // the point's position; the object's transform is not consulted
    int weight = 0;
    int index = 0;  // this object's position among the GPS object's children

    static void Describe(engine::TypeBuilder<PointEdit>& t);
};

}  // namespace game
