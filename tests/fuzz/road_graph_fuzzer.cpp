// libFuzzer target for `gps-route`: each input is a road graph and a query file
// (fuzz::SplitInput), run through the whole tool (reading both files, building the GPS and
// searching every route). Nothing may crash, leak or hang. With AVENIDA_FUZZ_SEEDS=<folder> set,
// it first writes its seeds there: the first points of each road graph in
// $AVENIDA_SOURCE_DIR/data/roads, with queries between some of them.

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"
#include "game/gps/gps_route_tool.hpp"
#include "tests/fuzz/fuzz_files.hpp"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kSeedPoints = 60;

// The first kSeedPoints points of `graph`, keeping only the links among them.
json FirstPoints(const json& graph) {
    json points = json::array();
    for (const json& p : graph["points"]) {
        if (points.size() == kSeedPoints) break;
        json kept = p;
        kept["neighbours"] = json::array();
        for (const json& n : p["neighbours"])
            if (n.is_number_unsigned() && n.get<std::size_t>() < kSeedPoints)
                kept["neighbours"].push_back(n);
        points.push_back(kept);
    }
    return json{{"source", "fuzz seed"}, {"points", points}};
}

std::string Queries(const json& graph) {
    const json& points = graph["points"];
    std::string text;
    for (std::size_t i = 0; i + 1 < points.size(); i += 7) {
        const json& a = points[i]["position"];
        const json& b = points[points.size() - 1 - i]["position"];
        std::ostringstream line;
        line << a[0] << ' ' << a[1] << ' ' << a[2] << ' ' << b[0] << ' ' << b[1] << ' ' << b[2]
             << '\n';
        text += line.str();
    }
    return text;
}

void WriteSeeds(const fs::path& seeds, const fs::path& roads) {
    fs::create_directories(seeds);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(roads, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string text, error;
        if (!engine::ReadWholeFile(entry.path(), text, error, std::size_t{64} << 20)) continue;
        const json graph = json::parse(text, nullptr, false);
        if (!graph.is_object() || !graph.contains("points")) continue;
        const json small = FirstPoints(graph);
        fuzz::WriteFile(seeds / entry.path().stem(), fuzz::JoinInput(small.dump(), Queries(small)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("AVENIDA_FUZZ_SEEDS");
    const char* source = std::getenv("AVENIDA_SOURCE_DIR");
    if (seeds && source) WriteSeeds(seeds, fs::path(source) / "data" / "roads");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto [graph, queries] = fuzz::SplitInput(data, size);
    const fs::path folder = fuzz::FreshScratch("roads");
    fuzz::WriteFile(folder / "graph.json", graph);
    fuzz::WriteFile(folder / "queries.txt", queries);
    engine::LogCapture quiet;
    std::ostringstream out, err;
    game::RunGpsRoute((folder / "graph.json").string(), (folder / "queries.txt").string(), out,
                      err);
    return 0;
}
