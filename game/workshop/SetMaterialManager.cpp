/*
 * Gives each listed body part the paint with the requested number. The paint is looked up once,
 * before the loop, so an unknown number leaves the whole vehicle as it was.
 */
#include "game/workshop/SetMaterialManager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace game {

void SetMaterialManager::SetColor(int num) {
    const engine::AssetRef<engine::Material>* paint = EntryAt(matIndex, num);
    if (!paint) return;  // a paint number the list does not hold changes nothing
    for (engine::Ref<engine::SceneObject>& part : busPart) {
        engine::SceneObject& object = *part;
        // Empty slots in the part list are skipped before the object is asked for its renderer.
        if (object.IsNullObject()) continue;
        // A part without a renderer is logged by name and the loop goes on, so the remaining parts
        // still get their paint.
        if (auto* renderer = object.GetComponent<engine::MeshRenderer>())
            renderer->SetMaterial(*paint);
        else
            engine::Log::Error("SetMaterialManager on '" + name() + "': body part '" +
                               object.name() + "' has no mesh renderer to paint");
    }
}

void SetMaterialManager::Describe(engine::TypeBuilder<SetMaterialManager>& t) {
    t.Summary("Repaints a vehicle's body parts with one of its paints.");
    t.Field("matIndex", &SetMaterialManager::matIndex)
        .Field("busPart", &SetMaterialManager::busPart)
        .Op("SetColor", &SetMaterialManager::SetColor);
}

namespace {
const engine::Registration<SetMaterialManager> kSetMaterialManager("SetMaterialManager");
}

}  // namespace game
