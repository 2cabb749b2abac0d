// libFuzzer target for the readers of the game's JSON files. Each input is read as a scene file
// (and, when accepted, built, its templates copied, its buttons clicked and its sliders moved,
// frames stepped), as a scene list and as a settings file. Nothing may crash, leak or hang.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/scene_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"

namespace {

void Exercise(engine::World& world) {
    std::vector<engine::SceneObject*> templates;
    for (const auto& t : world.templates())
        templates.push_back(t.get());
    for (engine::SceneObject* t : templates)
        engine::Instantiate(*t);
    std::vector<engine::SceneObject*> objects;
    world.ForEachObject([&](engine::SceneObject& o) { objects.push_back(&o); });
    for (engine::SceneObject* o : objects) {
        if (auto* b = o->GetComponent<engine::Button>()) b->Click();
        if (auto* s = o->GetComponent<engine::Slider>()) s->SetValue(s->value() + 0.5f);
        if (auto* f = o->GetComponent<engine::InputField>()) {
            f->Type("x");
            f->EndEdit();
        }
    }
    for (int frame = 0; frame < 10; ++frame)
        world.Step(0.02f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;
    std::vector<std::string> errors;
    if (auto build = engine::PrepareSceneText(text, "fuzz.json", errors)) {
        engine::World world;
        (*build)(world);
        Exercise(world);
    }
    errors.clear();
    engine::ParseSceneList(text, "scenes.json", errors);
    engine::GameSettingsTable settings;
    settings.Merge(text, "settings.json", errors);
    return 0;
}
