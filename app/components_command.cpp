// avenida components [--write FILE]: the component index made from the registry (every
// registered component and operation with where it is used), printed as a list; --write writes
// it as the markdown page (docs/components.md). Exits 1 when the index has faults, each said in
// one line.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/command.hpp"
#include "app/component_index.hpp"
#include "engine/scene/project_files.hpp"

namespace {

int RunComponents(const std::vector<std::string>& args) {
    const bool write = args.size() == 2 && args[0] == "--write";
    if (!args.empty() && !write) {
        std::fprintf(stderr, "usage: avenida components [--write docs/components.md]\n");
        return 2;
    }
    const auto scenes = engine::FindProjectFolder("scenes");
    if (!scenes) {
        std::fprintf(stderr, "avenida components: no scenes folder (run it in the project)\n");
        return 2;
    }
    const app::ComponentIndex index = app::BuildComponentIndex(scenes->parent_path());
    if (write) {
        std::ofstream out(args[1], std::ios::binary);
        out << index.Markdown();
        if (!out) {
            std::fprintf(stderr, "avenida components: cannot write %s\n", args[1].c_str());
            return 1;
        }
    } else {
        std::fputs(index.Listing().c_str(), stdout);
    }
    for (const std::string& fault : index.faults)
        std::fprintf(stderr, "components: %s\n", fault.c_str());
    return index.faults.empty() ? 0 : 1;
}

const app::CommandRegistration kCommand("components", &RunComponents);

}  // namespace
