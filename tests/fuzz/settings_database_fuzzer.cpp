// libFuzzer target for the stored-settings file: each input is a database file and the -wal
// beside it (fuzz::SplitInput). The store opens the pair, reads every value, writes a change and
// closes; a foreign file is moved aside. Nothing may crash, leak or hang. With
// AVENIDA_FUZZ_SEEDS=<folder> set, it first writes its seeds there: files made by the store
// itself, one closed cleanly and one with changes left in its -wal.

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"
#include "tests/fuzz/fuzz_files.hpp"

namespace {
namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void MakeSettings(const fs::path& file) {
    engine::World world;
    world.Service<engine::SettingsStore>().OpenFile(file);
    engine::StoredSettings::SetInt("Dinheiro", 5000);
    engine::StoredSettings::SetFloat("volume", 0.5f);
    engine::StoredSettings::SetString("nome", "Joana");
    world.Quit();
}

void WriteSeeds(const fs::path& seeds) {
    const fs::path scratch = fuzz::FreshScratch("settings-seeds");
    const fs::path clean = scratch / "clean.sqlite3";
    MakeSettings(clean);
    fs::create_directories(seeds);
    fuzz::WriteFile(seeds / "clean", fuzz::JoinInput(Bytes(clean), ""));

    const fs::path live = scratch / "live.sqlite3";
    MakeSettings(live);
    sqlite3* db = nullptr;
    sqlite3_open(live.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA wal_autocheckpoint = 0;"
                 "UPDATE settings SET value = 9000 WHERE key = 'Dinheiro';",
                 nullptr, nullptr, nullptr);
    fuzz::WriteFile(seeds / "with-wal",
                    fuzz::JoinInput(Bytes(live), Bytes(live.string() + "-wal")));
    sqlite3_close(db);
    fs::remove_all(scratch);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("AVENIDA_FUZZ_SEEDS")) {
        engine::LogCapture quiet;
        WriteSeeds(seeds);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto [database, journal] = fuzz::SplitInput(data, size);
    const fs::path folder = fuzz::FreshScratch("settings");
    const fs::path file = folder / "settings.sqlite3";
    fuzz::WriteFile(file, database);
    if (!journal.empty()) fuzz::WriteFile(file.string() + "-wal", journal);
    engine::LogCapture quiet;
    {
        engine::World world;
        auto& store = world.Service<engine::SettingsStore>();
        store.OpenFile(file);
        engine::StoredSettings::GetInt("Dinheiro");
        engine::StoredSettings::GetString("nome");
        engine::StoredSettings::SetInt("Dinheiro", 1);
        store.Flush();
        world.Quit();
    }
    return 0;
}
