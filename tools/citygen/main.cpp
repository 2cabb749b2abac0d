// citygen: writes the city scene (and the menu) from a seed.
//   citygen [--seed N] [--city FILE] [--menu FILE]
// By default it writes scenes/city.json and scenes/menu.json of the project it is run in (or of
// AVENIDA_SOURCE_DIR). The same seed always writes the same bytes.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/citygen/city.hpp"

namespace {

// The project's scenes folder: AVENIDA_SOURCE_DIR's, else the first one found from here up.
std::filesystem::path ScenesFolder() {
    if (const char* root = std::getenv("AVENIDA_SOURCE_DIR"))
        return std::filesystem::path(root) / "scenes";
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "scenes" / "scenes.json")) return dir / "scenes";
        if (dir == dir.parent_path()) break;
    }
    return "scenes";
}

bool Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "citygen: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("citygen: wrote %s (%zu bytes)\n", file.c_str(), text.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = citygen::kDefaultSeed;
    std::filesystem::path city, menu;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seed" && hasValue) {
            char* end = nullptr;
            seed = std::strtoull(argv[++i], &end, 10);
            if (!end || *end) {
                std::fprintf(stderr, "citygen: --seed takes a whole number\n");
                return 2;
            }
        } else if (a == "--city" && hasValue) {
            city = argv[++i];
        } else if (a == "--menu" && hasValue) {
            menu = argv[++i];
        } else {
            std::fprintf(stderr, "usage: citygen [--seed N] [--city FILE] [--menu FILE]\n");
            return 2;
        }
    }
    const auto folder = ScenesFolder();
    if (city.empty()) city = folder / "city.json";
    if (menu.empty()) menu = folder / "menu.json";
    return Write(city, citygen::CityText(seed)) && Write(menu, citygen::MenuText()) ? 0 : 1;
}
