#pragma once
// The world's stored-settings service behind the StoredSettings facade. The memory copy is the
// truth: reads never touch the disk. Changed keys are written to an SQLite file (WAL mode) in one
// transaction, decided at the end of a frame and at most once per half second, and at once on a
// scene load, on quit, when the app goes to the background and when the world ends. Until a file
// is opened the store lives in memory only, which is what every test world starts with.
//
//     auto& store = World::Current().Service<SettingsStore>();
//     store.OpenFolder(dataDir);  // or OpenDefault(), or OpenFile(path)
//
// A file that is not a readable settings database is moved aside (name + ".bad-<UTC time>") and
// replaced by a fresh one; a file or folder that cannot be written leaves the store running from
// memory. A file another program holds locked (or a full disk) at opening is waited for, then
// tried again between frames until it opens; changes made meanwhile win over the file's values.
// Either way the store writes one error line and the game carries on.
// Like the rest of the world, it is used from the main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/settings/setting_value.hpp"
#include "engine/settings/settings_table.hpp"

namespace engine {

class SettingsDatabase;

class SettingsStore final : public System {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The shortest time between two writes made at the end of a frame.
    static constexpr std::chrono::milliseconds kFlushInterval{500};
    static constexpr std::string_view kFileName = "settings.sqlite3";

    SettingsStore();
    ~SettingsStore() override;  // writes what is still pending

    // ---- where the values are saved ----------------------------------------------------------
    // Each loads the file's values (keys set before opening keep their values and are written to
    // the file) and returns true when changes will be saved. Opening another file first writes
    // what is pending to the old one.
    bool OpenFile(const std::filesystem::path& file);
    // `folder`/settings.sqlite3; the folder is created when missing.
    bool OpenFolder(const std::filesystem::path& folder);
    // $XDG_DATA_HOME/avenida/settings.sqlite3, by default ~/.local/share/avenida/.
    bool OpenDefault();
    // Writes what is pending and goes back to memory only; the values stay.
    void Close();
    // The default data folder; empty when neither XDG_DATA_HOME nor a home folder is known.
    static std::filesystem::path DefaultFolder();

    // The file in use; empty in memory-only mode.
    const std::filesystem::path& file() const { return m_file; }
    // True when changes go to a file (or will, once a locked file frees: see waiting()).
    bool saving() const;
    // True while the file could not be opened yet (locked, disk full) and is tried again.
    bool waiting() const;

    // ---- values ---------------------------------------------------------------------------------
    bool HasKey(std::string_view key) const { return m_entries.Find(key) != nullptr; }
    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    void SetInt(std::string_view key, int32_t value);
    // Equal means the same bits: writing -0 over 0 is a change, writing the same NaN is not.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int keyCount() const { return m_entries.size(); }

    // ---- writing --------------------------------------------------------------------------------
    // Writes every changed key now, in one transaction. False when it could not (nothing is lost
    // from memory; the keys stay pending and are tried again later).
    bool Flush();
    // Keys changed since the last successful write.
    int pendingCount() const { return static_cast<int>(m_dirty.size()); }
    // Those keys, in the order they were first changed.
    std::vector<std::string> pendingKeys() const {
        std::vector<std::string> keys;
        for (const SettingEntry* e : m_dirty)
            keys.push_back(e->key);
        return keys;
    }
    // Transactions written so far.
    long flushCount() const { return m_flushCount; }
    // The steady clock that paces the writes (tests inject their own; it must outlive the
    // store, which reads it once more when the world ends).
    void SetClock(Clock clock);

    void FrameEnd() override;
    void BeforeSceneLoad() override { Flush(); }
    void Quit() override { Flush(); }
    void EnterBackground() override { Flush(); }
    void PauseChanged(bool paused) override {
        if (paused) Flush();
    }

  private:
    void MarkDirty(SettingEntry& entry);
    void LoadFromDatabase();
    void TryAgain();
    std::chrono::steady_clock::time_point Now() const;

    SettingsTable m_entries;
    std::vector<SettingEntry*> m_dirty;  // each changed key once
    std::unique_ptr<SettingsDatabase> m_database;
    std::filesystem::path m_file;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_lastFlush{};
    std::chrono::steady_clock::time_point m_lastTry{};  // of a waiting file
    bool m_hasFlushed = false;
    bool m_failing = false;  // the last write failed; its error line is already out
    long m_flushCount = 0;
};

}  // namespace engine
