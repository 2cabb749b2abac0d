// artkit: writes the game's models into data/models/ (or the folder given), one .glb each, and
// removes .glb files there that the kit no longer makes.
//   artkit [--out FOLDER]

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tools/artkit/kit.hpp"

// Returns 0 on success, 1 at the first file that cannot be written and 2 on a bad argument. A
// trailing "--out" without a folder also ends in the usage text.
int main(int argc, char** argv) {
    std::filesystem::path out = "data/models";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: artkit [--out FOLDER]\n");
            return 2;
        }
    }
    std::error_code ec;
    // A folder that already exists is no error; one that cannot be made shows up below, when the
    // first file fails to open.
    std::filesystem::create_directories(out, ec);
    std::set<std::string> written;
    int triangles = 0;
    for (const artkit::ModelFile& model : artkit::AllModels()) {
        const std::vector<uint8_t> bytes = artkit::WriteGlb(model.document);
        const std::filesystem::path file = out / (model.name + ".glb");
        std::ofstream f(file, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        // A failed open also sets the stream's fail state, so this one test covers opening and
        // writing. Returning here skips the removal below, which needs the complete set of names.
        if (!f) {
            std::fprintf(stderr, "artkit: %s cannot be written\n", file.c_str());
            return 1;
        }
        written.insert(file.filename().string());
        for (const artkit::GlbNode& n : model.document.nodes)
            for (const artkit::GlbPrimitive& p : n.primitives)
                triangles += static_cast<int>(p.indices.size() / 3);
    }
    // Looks only directly in the folder, not in subfolders, and compares bare file names, as
    // `written` holds them.
    for (const auto& entry : std::filesystem::directory_iterator(out, ec))
        if (entry.path().extension() == ".glb" && !written.count(entry.path().filename().string()))
            std::filesystem::remove(entry.path(), ec);
    std::printf("artkit: %zu models (%d triangles) in %s\n", written.size(), triangles,
                out.c_str());
    return 0;
}
