#pragma once
// Scene files: JSON that lists a scene's objects (id, name, tag, layer, active flag, transform,
// parent, components with field values), its templates, and the materials, textures and audio
// clips its fields name. docs/scene-format.md describes the format. A file with any fault is
// refused whole: one error line per fault, and nothing of it is built.
//
// A test loads a scene from a string:
//     engine::World world;
//     ASSERT_TRUE(engine::LoadSceneText(world, R"({"objects": [{"id": "a"}]})"));

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_manager.hpp"

namespace engine {

class World;

struct SceneSummary {
    int objects = 0;    // objects of the scene (templates not counted)
    int templates = 0;  // templates (a template's children not counted)
    int components = 0;
};

// Reads and checks a scene file's text without touching any world. Returns the build that makes
// its objects, or nothing with one line per fault added to `errors` ("<label>: <JSON path>:
// <fault>; expected ..."). `label` names the file in those lines.
std::optional<SceneBuild> PrepareSceneText(std::string_view text, std::string_view label,
                                           std::vector<std::string>& errors,
                                           SceneSummary* summary = nullptr);

// Prepares `text` and builds it into `world` at once, next to what is there (tests, tools).
// False, with the fault lines written as error lines and nothing built, when refused.
bool LoadSceneText(World& world, std::string_view text, std::string_view label = "scene");

}  // namespace engine
