#pragma once
// One entry of a traffic controller's template list: the vehicle to copy and its chance. At the
// controller's first frame the chances become consecutive slices (minChance, chanceInstantiate).

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

struct Vehicles {
    // The template to copy; it carries the tag "AI" and an AIVehicle.
    engine::Ref<engine::SceneObject> vehicleTemplate;
    // The weight as authored (0 to 1); from the first frame on, the upper end of the slice.
    float chanceInstantiate = 0;
    // The lower end of the slice, set at the first frame.
    float minChance = 0;

    // r lies strictly inside the slice: a draw on either end belongs to no entry.
    bool Contains(float r) const { return minChance < r && r < chanceInstantiate; }

    static void Describe(engine::TypeBuilder<Vehicles>& t);
};

}  // namespace game
