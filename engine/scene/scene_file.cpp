/*
 * Splits loading a scene into a checking step and a building step. SceneReader fills a plan from
 * the text, and only a plan it accepts is wrapped in a function that later builds it into a world.
 * LoadSceneText runs both steps at once and logs the errors.
 */
#include "engine/scene/scene_file.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_plan.hpp"
#include "engine/scene/scene_reader.hpp"

namespace engine {

std::optional<SceneBuild> PrepareSceneText(std::string_view text, std::string_view label,
                                           std::vector<std::string>& errors,
                                           SceneSummary* summary) {
    auto plan = std::make_shared<scene_detail::ScenePlan>();
    scene_detail::SceneReader reader(label, *plan, errors);
    if (!reader.Read(text)) return std::nullopt;
    if (summary) {
        summary->objects = plan->sceneObjectCount();
        summary->templates = plan->templateCount();
        summary->components = plan->componentCount();
    }
    // The function shares ownership of the plan, so it can run after this call has returned.
    return SceneBuild([plan](World& world) { scene_detail::BuildScenePlan(world, *plan); });
}

bool LoadSceneText(World& world, std::string_view text, std::string_view label) {
    std::vector<std::string> errors;
    std::optional<SceneBuild> build = PrepareSceneText(text, label, errors);
    for (const auto& e : errors)
        Log::Error(e);
    if (!build) return false;
    (*build)(world);
    return true;
}

}  // namespace engine
