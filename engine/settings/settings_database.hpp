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

#include <chrono>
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
    // Waiting: the file is locked by another program, or the disk is full, right now; nothing
    // is read or written until Open is called again and succeeds.
    enum class Mode { Closed, ReadOnly, Writable, Waiting };
    // How long opening waits for a lock another program holds: long at launch, short when a
    // waiting file is tried again between frames, and for each write.
    static constexpr std::chrono::milliseconds kLaunchBusyWait{3000};
    static constexpr std::chrono::milliseconds kRetryBusyWait{50};
    static constexpr std::chrono::milliseconds kWriteBusyWait{50};
    static constexpr int kApplicationId = 0x41564E44;  // "AVND"
    static constexpr int kSchemaVersion = 1;

    SettingsDatabase() = default;
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Opens `file`, creating it (and its folder) when missing. A file that is not a readable
    // settings database is moved aside and a fresh one made; a busy one is waited for up to
    // `busyWait`, then left Waiting. Writes the error lines itself: ReadOnly and Closed each
    // come with one, Waiting with one for the first of a row of tries.
    Mode Open(const std::filesystem::path& file,
              std::chrono::milliseconds busyWait = kLaunchBusyWait);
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
    enum class Check { Ours, Empty, NotOurs, Newer, Unreadable, Busy, CannotOpen };

    // ReadWrite falls back to read-only by itself when the file cannot be written.
    enum class Access { ReadWrite, Immutable };

    bool Connect(const std::filesystem::path& file, Access access,
                 std::chrono::milliseconds busyWait);
    bool CheckPath(const std::filesystem::path& file);
    // A copy of `file` and its -wal in a private temporary folder (removed on Disconnect), or
    // empty with `error` set.
    std::filesystem::path CopyForReading(const std::filesystem::path& file, std::string& error);
    Check ConnectAndInspect(const std::filesystem::path& file, std::chrono::milliseconds busyWait,
                            bool& readOnly, std::string& reason);
    bool MoveAsideForeign(const std::filesystem::path& file, const std::string& reason,
                          bool firstAttempt);
    Mode StartWriting(const std::filesystem::path& file, Check check);
    Mode Wait(const std::filesystem::path& file, const std::string& why);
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
    std::filesystem::path m_readCopy;  // the folder of a read-only file's private copy
    std::string m_lastError;
    int m_lastCode = 0;
    bool m_reportedWait = false;  // the Waiting line is out; later tries stay quiet
};

}  // namespace engine
