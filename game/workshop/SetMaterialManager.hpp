#pragma once
// Repaints a vehicle: every body part takes one paint from the list, chosen by the paint
// buttons. Paint is not stored.

#include "engine/core/array.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SetMaterialManager : public engine::Behaviour {
  public:
    engine::Array<engine::AssetRef<engine::Material>> matIndex;  // paints, by paint number
    ObjectList busPart;  // body parts that take the paint, each with a mesh renderer

    void SetColor(int num);

    static void Describe(engine::TypeBuilder<SetMaterialManager>& t);
};

}  // namespace game
