/*
 * Keeps typed settings in one SQLite table and decides, on opening, whether the file can be
 * written, only read, tried again later or not used at all. Open checks the path, connects and
 * inspects the file, then either moves a foreign one aside and starts over or makes it ready for
 * writing. ReadAll hands the stored rows to a callback; a write runs Begin, Put for each value,
 * then Commit, with Rollback after a failure. m_mode guards Begin, while m_lastError and
 * m_lastCode carry an SQLite failure from the helpers to the code that reports it or chooses to
 * wait.
 */
#include "engine/settings/settings_database.hpp"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// One transaction covers the table and both header numbers, so an interrupted creation leaves none
// of them. A table without its application id would be taken by Inspect for another program's
// file. The value column has no declared type, so each value keeps the storage class it was bound
// with, which ReadAll checks.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (1, 2, 3)), value) WITHOUT ROWID;"
    "PRAGMA application_id = 1096175172;"  // kApplicationId
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The numbers inside the SQL text cannot refer to the constants, so these asserts stop the build
// when one side changes alone.
static_assert(SettingsDatabase::kApplicationId == 1096175172);
static_assert(SettingsDatabase::kSchemaVersion == 1);

// Ends the error lines of the paths on which Open returns Mode::Closed.
constexpr const char* kMemoryOnly = "; settings are kept in memory only this run";

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// SQLite reads a file name as a URI here whatever the name looks like, so even a folder called
// "file:x?mode=memory" stays a plain path.
std::string FileUri(const fs::path& file, bool immutable) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Bytes are read as unsigned so that ch >> 4 stays within 0 to 15 for UTF-8 bytes above 127. A
    // space (0x20) becomes %20 and a question mark (0x3F) becomes %3F, so only the suffix added
    // below can act as a URI parameter.
    for (unsigned char ch : file.string()) {
        const bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                           (ch >= '0' && ch <= '9') || ch == '/' || ch == '-' || ch == '_' ||
                           ch == '.' || ch == '~';
        if (plain) {
            uri += static_cast<char>(ch);
        } else {
            uri += '%';
            uri += kHex[ch >> 4];
            uri += kHex[ch & 15];
        }
    }
    if (immutable) uri += "?immutable=1";
    return uri;
}

// Another connection holds the file locked: it is worth waiting for.
bool IsBusy(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// A full disk or an I/O fault may pass (space is freed, the disk comes back): tried again later.
bool IsPassing(int code) {
    return code == SQLITE_FULL || code == SQLITE_IOERR;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames the file and its -wal and -shm companions to `<file>.bad-<UTC time>[-n]`, keeping
// them together so the set can still be opened and looked at. On failure nothing stays moved.
bool MoveAside(const fs::path& file, fs::path& moved, std::string& error) {
    std::error_code ec;
    const std::string base = file.string() + ".bad-" + UtcStamp();
    moved = base;
    // A rename replaces an existing target silently, so a taken name is stepped past: base, then
    // base-2, then base-3. The -wal name is tested too, as an orphaned journal from an earlier
    // move would otherwise be overwritten.
    for (int n = 2; fs::exists(moved, ec) || fs::exists(WithSuffix(moved, "-wal"), ec); ++n)
        moved = base + "-" + std::to_string(n);
    fs::rename(file, moved, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // Holds the companions already moved, so that a failure on -shm can also bring back -wal
    // before the main file returns to its old name.
    std::vector<std::string_view> done;
    for (std::string_view companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(moved, companion), ec);
        if (ec) {
            // A stale -wal left beside a fresh file would be read into it: undo the move.
            error = "cannot move " + Quoted(from) + ": " + ec.message();
            for (std::string_view back : done)
                fs::rename(WithSuffix(moved, back), WithSuffix(file, back), ec);
            fs::rename(moved, file, ec);
            return false;
        }
        done.push_back(companion);
    }
    return true;
}

}  // namespace

SettingsDatabase::~SettingsDatabase() {
    Close();
}

void SettingsDatabase::Close() {
    Disconnect();
    m_mode = Mode::Closed;
}

// Drops the connection but leaves m_mode alone; Close and Wait set it themselves. Statements are
// finalized before the close, since sqlite3_close_v2 keeps a connection alive while any of its
// statements remain. The private copy goes last, when nothing has it open. Null members are
// harmless here, so it can be called after a partial open or twice in a row.
void SettingsDatabase::Disconnect() {
    for (sqlite3_stmt** s : {&m_begin, &m_put, &m_commit, &m_rollback}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (m_db) sqlite3_close_v2(m_db);  // the last connection checkpoints and removes the -wal
    m_db = nullptr;
    if (!m_readCopy.empty()) {
        std::error_code ec;
        fs::remove_all(m_readCopy, ec);
        m_readCopy.clear();
    }
}

// Copies the database and its -wal under matching names into a new folder that only this user can
// enter. The -shm is not copied, because SQLite rebuilds it from the -wal. Returns an empty path
// on failure, with the folder removed again.
fs::path SettingsDatabase::CopyForReading(const fs::path& file, std::string& error) {
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "avenida-settings-read-XXXXXX").string();
    if (ec || !mkdtemp(folder.data())) {
        error = "no private folder to read a copy in";
        return {};
    }
    // Recorded before copying: from here on Disconnect removes the folder, so the copy lives
    // exactly as long as the connection reading it.
    m_readCopy = folder;
    const fs::path copy = m_readCopy / file.filename();
    if (!fs::copy_file(file, copy, ec) ||
        !fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), ec)) {
        error = "cannot copy it to read it (" + ec.message() + ")";
        fs::remove_all(m_readCopy, ec);
        m_readCopy.clear();
        return {};
    }
    return copy;
}

bool SettingsDatabase::Connect(const fs::path& file, Access access,
                               std::chrono::milliseconds busyWait) {
    const bool immutable = access == Access::Immutable;
    const int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX |
                      (access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                   : SQLITE_OPEN_READONLY);
    // SQLite usually returns a handle even when opening fails, and that handle carries the message
    // and must still be closed. It is null only when the handle itself could not be allocated,
    // hence the two sources for the error below.
    const int rc = sqlite3_open_v2(FileUri(file, immutable).c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        m_lastError = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        m_lastCode = m_db ? sqlite3_errcode(m_db) : rc;
        Disconnect();
        return false;
    }
    // With extended codes off, errors arrive as the primary codes that IsBusy, IsPassing and
    // Inspect compare with: SQLITE_IOERR_READ (266) is reported as SQLITE_IOERR (10).
    sqlite3_extended_result_codes(m_db, 0);
    // Before the first statement: a file another program holds locked for a moment is waited
    // for instead of taken for a bad one.
    sqlite3_busy_timeout(m_db, static_cast<int>(busyWait.count()));
    // Until the file has passed its checks, closing must not remove a -wal beside it: if the file
    // is moved aside, its journal goes with it untouched.
    SetKeepJournal(true);
    return true;
}

// ---- opening, in stages: the path, the connection and its checks, a foreign file moved aside,
// the file made ready for writing. Each stage that fails writes its one error line.

bool SettingsDatabase::CheckPath(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A missing file passes, since connecting creates it; a folder or a device under that name
    // does not.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        Log::Error("Stored settings: " + Quoted(file) + " is not a file" + kMemoryOnly);
        return false;
    }
    const fs::path folder = file.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Stored settings: cannot create the folder " + Quoted(folder) + " (" +
                   ec.message() + ")" + kMemoryOnly);
        return false;
    }
    return true;
}

SettingsDatabase::Check SettingsDatabase::ConnectAndInspect(const fs::path& file,
                                                            std::chrono::milliseconds busyWait,
                                                            bool& readOnly, std::string& reason) {
    if (!Connect(file, Access::ReadWrite, busyWait)) {
        reason = m_lastError;
        return IsBusy(m_lastCode) ? Check::Busy : Check::CannotOpen;
    }
    // SQLite falls back to a read-only connection when the system refuses write access, so a
    // successful open does not yet mean the file can be written.
    readOnly = sqlite3_db_readonly(m_db, "main") == 1;
    const Check check = Inspect(reason);
    if (check != Check::Unreadable) return check;
    // A file we may only read, in a folder where its -shm cannot be made. SQLite reads a -wal
    // only through a -shm it can write (or make), so when a -wal holds the last changes a private
    // copy of the pair is read instead; with no -wal the file is read as it stands, immutable.
    Disconnect();
    std::error_code ec;
    const bool journal = fs::exists(WithSuffix(file, "-wal"), ec);
    fs::path source = file;
    if (journal) {
        std::string error;
        source = CopyForReading(file, error);
        if (source.empty()) {
            reason += "; " + error;
            return check;
        }
    }
    // The copy sits in a folder of our own, so it is opened for writing to let SQLite make the
    // -shm there. If this second connection fails, the first check and its reason stand.
    if (!Connect(source, journal ? Access::ReadWrite : Access::Immutable, busyWait)) return check;
    // Set by hand, because the copy's connection would report itself as writable, and changes
    // written to it would vanish with the folder.
    readOnly = true;
    std::string second;
    const Check again = Inspect(second);
    if (again == Check::Unreadable && second != reason) reason += "; " + second;
    return again;
}

// Returns true when the path is free again, and Open then goes round once more to create a fresh
// file. On the second attempt the && and || order skips MoveAside, so the preset error text is the
// one logged and the loop cannot go on moving files.
bool SettingsDatabase::MoveAsideForeign(const fs::path& file, const std::string& reason,
                                        bool firstAttempt) {
    // The connection must be closed before the renames; SetKeepJournal(true) from Connect is still
    // in force, so the -wal stays on disk to be moved too.
    Disconnect();
    fs::path moved;
    std::string error = "it came back after the first move";
    if (!firstAttempt || !MoveAside(file, moved, error)) {
        Log::Error("Stored settings: " + Quoted(file) + " is not a settings database (" + reason +
                   ") and cannot be moved aside (" + error + ")" + kMemoryOnly);
        return false;
    }
    Log::Error("Stored settings: " + Quoted(file) + " is not a settings database (" + reason +
               "); moved it to " + Quoted(moved) + " and starting with fresh settings");
    return true;
}

SettingsDatabase::Mode SettingsDatabase::StartWriting(const fs::path& file, Check check) {
    // The file has passed its checks, so the last connection to close may now tidy away the -wal
    // as usual.
    SetKeepJournal(false);
    // The chain stops at the first failure, and its order matters: SQLite cannot switch to WAL
    // inside a transaction, the schema is created only for an empty file, and the INSERT can be
    // prepared only once the table exists. With WAL, synchronous NORMAL may lose the latest
    // commits on a power cut but does not corrupt the file.
    const bool ready = Exec("PRAGMA journal_mode = WAL") && Exec("PRAGMA synchronous = NORMAL") &&
                       (check == Check::Ours || Exec(kCreateSchema)) && Prepare();
    if (ready) {
        // Opening used the caller's wait; from now on each write waits for a lock at most
        // kWriteBusyWait.
        sqlite3_busy_timeout(m_db, static_cast<int>(kWriteBusyWait.count()));
        return m_mode = Mode::Writable;
    }
    const std::string why = m_lastError;
    const bool passing = IsBusy(m_lastCode) || IsPassing(m_lastCode);
    Disconnect();
    // Only a lock, a full disk or an I/O fault leads to Waiting. Any other failure leaves the mode
    // Closed, as Open had set it.
    if (passing) return Wait(file, why);
    Log::Error("Stored settings: cannot write " + Quoted(file) + " (" + why + ")" + kMemoryOnly);
    return Mode::Closed;
}

SettingsDatabase::Mode SettingsDatabase::Wait(const fs::path& file, const std::string& why) {
    if (!m_reportedWait)
        Log::Error("Stored settings: " + Quoted(file) + " cannot be opened yet (" + why +
                   "); changes are kept in memory and it is tried again");
    m_reportedWait = true;
    return m_mode = Mode::Waiting;
}

SettingsDatabase::Mode SettingsDatabase::Open(const fs::path& requested,
                                              std::chrono::milliseconds busyWait) {
    // Read before Close, which resets the mode. Carrying it into m_reportedWait keeps repeated
    // attempts from logging the same wait each time, while an Open from any other mode may report
    // it afresh.
    const bool retrying = m_mode == Mode::Waiting;
    Close();
    m_reportedWait = retrying;
    std::error_code ec;
    const fs::path file = fs::absolute(requested, ec);
    m_file = file;
    if (!CheckPath(file)) return Mode::Closed;

    for (int attempt = 0; attempt < 2; ++attempt) {
        bool readOnly = false;
        std::string reason;
        const Check check = ConnectAndInspect(file, busyWait, readOnly, reason);
        switch (check) {
            case Check::Ours:
            case Check::Empty:
                // Leaves the switch only, going on to the code below it; the continue under
                // NotOurs starts the next round of the loop.
                break;
            case Check::Busy:
                Disconnect();
                return Wait(file, reason);
            case Check::CannotOpen:
                Log::Error("Stored settings: cannot open " + Quoted(file) + " (" + reason + ")" +
                           kMemoryOnly);
                return Mode::Closed;
            case Check::Newer:
                Disconnect();
                Log::Error("Stored settings: " + Quoted(file) +
                           " was written by a newer version of the game; it is left as it is" +
                           kMemoryOnly);
                return Mode::Closed;
            case Check::Unreadable:
                Disconnect();
                Log::Error("Stored settings: cannot read " + Quoted(file) + " (" + reason +
                           "); it is left as it is" + kMemoryOnly);
                return Mode::Closed;
            case Check::NotOurs:
                if (!MoveAsideForeign(file, reason, attempt == 0)) return Mode::Closed;
                continue;
        }
        // An empty file can end up here as well, without a settings table; ReadAll then visits
        // nothing.
        if (readOnly) {
            m_mode = Mode::ReadOnly;
            Log::Error("Stored settings: " + Quoted(file) +
                       " cannot be written; its values are used, changes are kept in memory only "
                       "this run");
            return m_mode;
        }
        return StartWriting(file, check);
    }
    return Mode::Closed;
}

// Judges the connected file from the general to the particular: sound database, empty, our
// application id, schema version, columns. The result decides the file's fate, as NotOurs gets it
// moved aside while Busy, Unreadable and Newer leave it in place.
SettingsDatabase::Check SettingsDatabase::Inspect(std::string& reason) {
    // Corruption and foreign files show up as SQLITE_NOTADB / SQLITE_CORRUPT or as a failed
    // integrity check; anything else (busy, no permission, I/O) is no reason to move it aside.
    auto failure = [&]() {
        reason = sqlite3_errmsg(m_db);
        const int code = sqlite3_errcode(m_db);
        if (IsBusy(code)) return Check::Busy;
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Check::NotOurs : Check::Unreadable;
    };
    auto queryInt = [&](const char* sql, long long& out) {
        sqlite3_stmt* s = nullptr;
        bool ok = sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) == SQLITE_OK &&
                  sqlite3_step(s) == SQLITE_ROW;
        if (ok) out = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return ok;
    };

    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK)
        return failure();
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(s);
        return failure();
    }
    // A sound database answers with the single row "ok"; otherwise the rows list problems, and the
    // first is enough for the reason. It is copied because finalizing the statement frees the
    // text.
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const std::string verdict = first ? first : "";
    sqlite3_finalize(s);
    if (verdict != "ok") {
        reason = "integrity check: " + verdict;
        return Check::NotOurs;
    }

    long long appId = 0, version = 0, objects = 0;
    if (!queryInt("PRAGMA application_id", appId) || !queryInt("PRAGMA user_version", version) ||
        !queryInt("SELECT count(*) FROM sqlite_master", objects))
        return failure();
    // A file that SQLite has just created has both numbers at 0 and no objects. All three must
    // hold, since many programs leave the two numbers at 0 beside tables of their own.
    if (appId == 0 && version == 0 && objects == 0) return Check::Empty;
    if (appId != kApplicationId) {
        reason = "it belongs to another program";
        return Check::NotOurs;
    }
    // Tested before the columns, because a later schema may have others: version 2 is left alone
    // as Newer, whereas version 0 under our id falls through to NotOurs below.
    if (version > kSchemaVersion) return Check::Newer;

    std::set<std::string> columns;
    if (sqlite3_prepare_v2(m_db, "PRAGMA table_info(settings)", -1, &s, nullptr) != SQLITE_OK)
        return failure();
    // Column 1 of table_info is the column name. A missing table gives no rows rather than an
    // error, so the set stays empty and fails the comparison, which ignores column order.
    while (sqlite3_step(s) == SQLITE_ROW)
        if (const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1)))
            columns.insert(name);
    sqlite3_finalize(s);
    if (version != kSchemaVersion || columns != std::set<std::string>{"key", "type", "value"}) {
        reason = "its settings table is missing or has other columns";
        return Check::NotOurs;
    }
    return Check::Ours;
}

void SettingsDatabase::SetKeepJournal(bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// Runs one or more statements and stops at the first that fails. Message and code are taken before
// the ROLLBACK, which would replace them. It ends a transaction left open by a half-run batch such
// as kCreateSchema; with none open it merely fails, and that result is ignored.
bool SettingsDatabase::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    m_lastError = message ? message : sqlite3_errmsg(m_db);
    m_lastCode = sqlite3_errcode(m_db);
    sqlite3_free(message);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Stops at the first statement that cannot be prepared; the rest stay null, which Disconnect
// accepts. These four live as long as the connection, which is what the persistent flag tells
// SQLite.
bool SettingsDatabase::Prepare() {
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
                   SQLITE_OK ||
               Fail("prepare");
    };
    return prepare("BEGIN IMMEDIATE", &m_begin) &&
           prepare("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)",
                   &m_put) &&
           prepare("COMMIT", &m_commit) && prepare("ROLLBACK", &m_rollback);
}

// Returns false so that a caller can record the error and fail in one expression, as Prepare does.
bool SettingsDatabase::Fail(std::string_view what) {
    m_lastError = std::string(what) + ": " + sqlite3_errmsg(m_db);
    m_lastCode = sqlite3_errcode(m_db);
    return false;
}

// Fail runs before the reset, while the connection still holds this step's error. The reset makes
// the statement ready for its next run, and clearing the bindings drops the pointers that Put lent
// to SQLite.
bool SettingsDatabase::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) Fail(sqlite3_sql(statement));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

// Visits the rows one at a time with a single reused SettingValue. The key points into SQLite's
// row memory, which the next step invalidates, so a visitor must copy whatever it wants to keep.
void SettingsDatabase::ReadAll(
    const std::function<void(std::string_view key, const SettingValue&)>& visit) {
    if (!m_db) return;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM settings", -1, &s, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(s);
        return;  // a fresh file opened read-only has no table yet
    }
    int skipped = 0;
    SettingValue value;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The length comes from SQLite rather than from a terminator, so a key with a zero byte
        // inside keeps its full length.
        const std::string_view key(keyText ? keyText : "", sqlite3_column_bytes(s, 0));
        const long long type = sqlite3_column_int64(s, 1);
        // The storage class is compared with the type column before any value is read, as SQLite
        // would otherwise convert silently: the text "5" in a row of type 1 is skipped, not read
        // as 5.
        const int stored = sqlite3_column_type(s, 2);
        bool fits = true;
        value.text.clear();
        value.intValue = 0;
        value.floatValue = 0;
        if (type == 1 && stored == SQLITE_INTEGER) {
            const long long v = sqlite3_column_int64(s, 2);
            // SQLite integers have 64 bits, so 2147483648 is possible in a row of type 1; it is
            // counted as skipped instead of wrapping to a negative number.
            fits = v >= std::numeric_limits<int32_t>::min() &&
                   v <= std::numeric_limits<int32_t>::max();
            value.type = SettingType::Int;
            value.intValue = static_cast<int32_t>(v);
        } else if (type == 2 && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            value.type = SettingType::Float;
            value.floatValue = static_cast<float>(sqlite3_column_double(s, 2));
        } else if (type == 2 && stored == SQLITE_NULL) {
            value.type = SettingType::Float;
            // The counterpart of Put, where a NaN turns into NULL, so it survives being saved and
            // loaded.
            value.floatValue = std::numeric_limits<float>::quiet_NaN();
        } else if (type == 3 && stored == SQLITE_TEXT) {
            value.type = SettingType::String;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            value.text.assign(text ? text : "", sqlite3_column_bytes(s, 2));
        } else {
            fits = false;
        }
        if (fits)
            visit(key, value);
        else
            ++skipped;
    }
    // The rows read before the error have already been visited and are not taken back.
    if (rc != SQLITE_DONE)
        Log::Error("Stored settings: reading " + Quoted(m_file) + " stopped early (" +
                   sqlite3_errmsg(m_db) + ")");
    sqlite3_finalize(s);
    if (skipped > 0)
        Log::Error("Stored settings: skipped " + std::to_string(skipped) + " stored values of " +
                   Quoted(m_file) + " that do not fit their type");
}

// BEGIN IMMEDIATE takes the write lock at once, so a competing writer shows up here rather than
// halfway through the Puts. The mode check also ensures that the prepared statements exist.
bool SettingsDatabase::Begin() {
    if (m_mode != Mode::Writable) {
        m_lastError = "not open for writing";
        return false;
    }
    return Step(m_begin);
}

// Adds or replaces the row for key; without a Begin before it, each call would commit by itself.
// The texts are bound without a copy (SQLITE_STATIC), which holds because Step runs the statement
// and clears the bindings before this returns.
bool SettingsDatabase::Put(std::string_view key, const SettingValue& value) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text(m_put, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(m_put, 2, static_cast<int>(value.type));
    switch (value.type) {
        case SettingType::Int:
            sqlite3_bind_int(m_put, 3, value.intValue);
            break;
        case SettingType::Float:
            sqlite3_bind_double(m_put, 3, value.floatValue);  // NaN is stored as NULL
            break;
        case SettingType::String:
            sqlite3_bind_text(m_put, 3, value.text.c_str(), static_cast<int>(value.text.size()),
                              SQLITE_STATIC);
            break;
    }
    return Step(m_put);
}

// After a failure the transaction may still be open, for instance when the database is busy, and
// Rollback has to end it before the next Begin.
bool SettingsDatabase::Commit() {
    return Step(m_commit);
}

void SettingsDatabase::Rollback() {
    // SQLite rolls back by itself after some errors, such as a full disk. Autocommit is off only
    // while a transaction is open, so this is harmless after any failure, and m_lastError keeps
    // the original cause.
    if (m_db && !sqlite3_get_autocommit(m_db)) {
        sqlite3_step(m_rollback);
        sqlite3_reset(m_rollback);
    }
}

}  // namespace engine
