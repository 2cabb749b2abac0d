#pragma once
// The SQLite file behind the settings store: opening it (moving aside a file that is not ours),
// reading every row, and writing changed rows in one transaction. Keys and values travel as
// bound parameters only. Schema (application_id 'AVND', user_version 1):
//
//     CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,
//                            type INTEGER NOT NULL CHECK (type IN (1, 2, 3)),
//                            value) WITHOUT ROWID;
//
// type 1: value is an INTEGER (32-bit); 2: a REAL holding a 32-bit float (NULL for NaN, which
// SQLite cannot store); 3: UTF-8 TEXT.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/settings/setting_value.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsDatabase {
  public:
    enum class Mode { Closed, ReadOnly, Writable };
    static constexpr int kApplicationId = 0x41564E44;  // "AVND"
    static constexpr int kSchemaVersion = 1;

    SettingsDatabase() = default;
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Opens `file`, creating it (and its folder) when missing. A file that is not a readable
    // settings database is moved aside and a fresh one made. Writes the error lines itself:
    // ReadOnly and Closed each come with one.
    Mode Open(const std::filesystem::path& file);
    void Close();
    Mode mode() const { return m_mode; }

    // Every stored row; rows that do not fit their type are skipped with one error line.
    void ReadAll(const std::function<void(std::string_view key, const SettingValue&)>& visit);

    // One transaction: Begin, Put for each changed key, Commit (or Rollback after a failure).
    // On failure lastError() says why.
    bool Begin();
    bool Put(std::string_view key, const SettingValue& value);
    bool Commit();
    void Rollback();
    const std::string& lastError() const { return m_lastError; }

  private:
    enum class Check { Ours, Empty, NotOurs, Newer, Unreadable };

    bool Connect(const std::filesystem::path& file, bool immutable);
    Check Inspect(std::string& reason);
    void SetKeepJournal(bool keep);
    bool Prepare();
    bool Exec(const char* sql);
    bool Step(sqlite3_stmt* statement);
    bool Fail(std::string_view what);
    void Disconnect();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    Mode m_mode = Mode::Closed;
    std::filesystem::path m_file;
    std::string m_lastError;
};

}  // namespace engine
