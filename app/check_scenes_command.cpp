// `avenida check-scenes`: reads and checks every scene of scenes/scenes.json without running
// any of them; one line per scene, the faults of a refused one below it, exit status 1 on any
// fault.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_list.hpp"

namespace app {
namespace {

// Only adds an "s", so the word must have a regular plural: 0 gives "0 objects", 1 gives "1
// object".
std::string Plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Exits with 2 on wrong usage and 1 when the folder is missing or the list or a scene is refused.
// A refused scene does not stop the loop, so one run reports them all.
int RunCheckScenes(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "usage: avenida check-scenes\n");
        return 2;
    }
    const auto folder = engine::FindProjectFolder("scenes");
    if (!folder) {
        std::fprintf(stderr,
                     "check-scenes: no scenes folder found (run from the project or set "
                     "AVENIDA_SOURCE_DIR)\n");
        return 1;
    }
    std::vector<std::string> errors;
    const auto list = engine::ReadSceneList(*folder / "scenes.json", errors);
    if (!list) {
        for (const auto& e : errors)
            std::printf("  %s\n", e.c_str());
        std::printf("check-scenes: the scene list is refused\n");
        return 1;
    }
    int refused = 0;
    for (const engine::SceneInfo& scene : *list) {
        // The list is shared by all the scenes; without this, a refused scene would also count and
        // print the faults of those before it.
        errors.clear();
        engine::SceneSummary summary;
        // The prepared scene is dropped at the end of this statement; only whether there was one
        // and the counts in the summary are kept.
        const bool ok = engine::PrepareListedScene(*folder, scene, errors, &summary).has_value();
        const std::string where = scene.name + " (build index " + std::to_string(scene.buildIndex) +
                                  ", scenes/" + scene.file + ")";
        if (ok) {
            std::printf("ok       %s: %s, %s, %s\n", where.c_str(),
                        Plural(summary.objects, "object").c_str(),
                        Plural(summary.templates, "template").c_str(),
                        Plural(summary.components, "component").c_str());
        } else {
            ++refused;
            std::printf("refused  %s: %s\n", where.c_str(),
                        Plural(static_cast<int>(errors.size()), "fault").c_str());
            for (const auto& e : errors)
                std::printf("  %s\n", e.c_str());
        }
    }
    // The plural follows the total, not the refused count: 1 refused out of 5 prints "1 of 5
    // scenes refused". An empty list counts as all ok.
    if (refused)
        std::printf("check-scenes: %d of %s refused\n", refused,
                    Plural(static_cast<int>(list->size()), "scene").c_str());
    else
        std::printf("check-scenes: %s, all ok\n",
                    Plural(static_cast<int>(list->size()), "scene").c_str());
    return refused ? 1 : 0;
}

// Constructing this object enters the tool in the command table, so no central list has to name
// it.
const CommandRegistration kCheckScenes("check-scenes", &RunCheckScenes);

}  // namespace
}  // namespace app
