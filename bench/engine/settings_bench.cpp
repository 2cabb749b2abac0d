// Stored settings on the per-frame path: the game writes its money and vehicle flags every
// frame, almost always with the values they already hold.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"

namespace {

// The keys one frame of the game writes: the money, 25 vehicle flags and the jet ski flag.
std::vector<std::string> FrameKeys() {
    std::vector<std::string> keys = {"Dinheiro"};
    for (int i = 1; i <= 25; ++i)
        keys.push_back("Carro" + std::to_string(i));
    keys.push_back("jetski");
    return keys;
}

void StoredSettings27UnchangedWrites(benchmark::State& state) {
    engine::World world;
    const std::vector<std::string> keys = FrameKeys();
    std::vector<float> flags(keys.size(), 1.0f);
    for (std::size_t i = 0; i < keys.size(); ++i)
        engine::StoredSettings::SetFloat(keys[i], 1.0f);
    engine::StoredSettings::SetInt("Carro13", 1);  // one int among the floats
    for (auto _ : state) {
        engine::StoredSettings::SetFloat(keys[0], 1.0f);
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (i == 13)
                engine::StoredSettings::SetInt(keys[i], 1);
            else
                engine::StoredSettings::SetFloat(keys[i], flags[i]);
        }
        benchmark::ClobberMemory();
    }
    state.counters["writes"] = static_cast<double>(keys.size());
}
BENCHMARK(StoredSettings27UnchangedWrites)->Name("engine/StoredSettings27UnchangedWrites");

// What a frame that changes all 27 keys costs when the write falls due: one WAL transaction.
void StoredSettings27ChangedFlush(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "avenida-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::World world;
        auto& store = world.Service<engine::SettingsStore>();
        if (!store.OpenFolder(folder)) state.SkipWithError("cannot open the settings file");
        const std::vector<std::string> keys = FrameKeys();
        float value = 0;
        for (auto _ : state) {
            value += 1;
            for (const auto& k : keys)
                engine::StoredSettings::SetFloat(k, value);
            store.Flush();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StoredSettings27ChangedFlush)->Name("engine/StoredSettings27ChangedFlush");

}  // namespace
