/*
 * Answers reads from a table in memory and copies changes to the database in batches. A setter
 * that really changes a value puts the entry on m_dirty, and Flush writes that list in one
 * transaction, emptying it only once the commit has succeeded. FrameEnd paces these writes and the
 * retries of a waiting file. Opening a file merges its rows in beneath whatever memory already
 * holds. The list holds plain pointers into m_entries, so it depends on entries staying in place.
 */
#include "engine/settings/settings_store.hpp"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/settings/settings_database.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// With a plain ==, a NaN would differ from itself, and storing it every frame would queue a write
// each time.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

SettingsStore::SettingsStore() : m_database(std::make_unique<SettingsDatabase>()) {
    m_dirty.reserve(256);
}

SettingsStore::~SettingsStore() {
    Close();
}

// ---- where the values are saved ----------------------------------------------------------------

fs::path SettingsStore::DefaultFolder() {
    // XDG: a relative XDG_DATA_HOME is to be ignored.
    const fs::path xdg(Env("XDG_DATA_HOME"));
    if (xdg.is_absolute()) return xdg / "avenida";
    fs::path home(Env("HOME"));
    // An unset HOME gives an empty path, which is not absolute, so the password database is asked
    // instead.
    if (!home.is_absolute()) {
        passwd entry{};
        passwd* found = nullptr;
        char buffer[4096];
        // getpwuid_r also returns 0 when the user has no entry, leaving `found` null. pw_dir
        // points into `buffer`, so it must be copied into `home` within this block.
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
            found->pw_dir)
            home = found->pw_dir;
    }
    if (!home.is_absolute()) return {};
    return home / ".local" / "share" / "avenida";
}

bool SettingsStore::OpenDefault() {
    const fs::path folder = DefaultFolder();
    if (folder.empty()) {
        Close();
        Log::Error(
            "Stored settings: neither XDG_DATA_HOME nor a home folder is set; settings are kept "
            "in memory only this run");
        return false;
    }
    return OpenFolder(folder);
}

bool SettingsStore::OpenFolder(const fs::path& folder) {
    return OpenFile(folder / kFileName);
}

bool SettingsStore::OpenFile(const fs::path& file) {
    // Pending keys go to the old file first; any that could not be written stay pending and go to
    // the new one.
    Close();
    m_database->Open(file);
    if (m_database->mode() == SettingsDatabase::Mode::Closed) return false;
    m_file = file;
    m_lastTry = Now();
    // A waiting file has no rows to read yet, so TryAgain loads them once it opens. The result is
    // then still true, while a read-only file is loaded but gives false.
    if (!waiting()) LoadFromDatabase();
    return saving();
}

bool SettingsStore::waiting() const {
    return m_database->mode() == SettingsDatabase::Mode::Waiting;
}

std::chrono::steady_clock::time_point SettingsStore::Now() const {
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

void SettingsStore::TryAgain() {
    m_lastTry = Now();
    m_database->Open(m_file, SettingsDatabase::kRetryBusyWait);
    switch (m_database->mode()) {
        case SettingsDatabase::Mode::Waiting:
            return;
        case SettingsDatabase::Mode::Closed:
            m_file.clear();  // the error line is out: memory only from here on
            return;
        case SettingsDatabase::Mode::ReadOnly:
        case SettingsDatabase::Mode::Writable:
            Log::Info("Stored settings: '" + m_file.string() +
                      "' is open now; the changes made meanwhile are kept");
            LoadFromDatabase();
            return;
    }
}

void SettingsStore::LoadFromDatabase() {
    // Keys set before the file was opened keep their memory values and stay pending, so they
    // reach the file at the next write.
    m_database->ReadAll([&](std::string_view key, const SettingValue& stored) {
        if (m_entries.Find(key)) return;
        // The value is set without MarkDirty because the file already holds it; otherwise each
        // load would write the rows straight back.
        m_entries.FindOrAdd(key).value = stored;
    });
}

void SettingsStore::Close() {
    if (m_database->mode() == SettingsDatabase::Mode::Closed) return;
    // This must come before the database closes. For a waiting file it makes one last attempt to
    // open it, provided something is pending.
    Flush();
    m_database->Close();
    m_file.clear();
    m_failing = false;
}

bool SettingsStore::saving() const {
    return m_database->mode() == SettingsDatabase::Mode::Writable || waiting();
}

// ---- values
// --------------------------------------------------------------------------------------

int32_t SettingsStore::GetInt(std::string_view key) const {
    const SettingEntry* e = m_entries.Find(key);
    // There is no conversion between types: a key holding the float 2.5 reads as 0 here.
    return e && e->value.type == SettingType::Int ? e->value.intValue : 0;
}

float SettingsStore::GetFloat(std::string_view key) const {
    const SettingEntry* e = m_entries.Find(key);
    return e && e->value.type == SettingType::Float ? e->value.floatValue : 0.0f;
}

std::string SettingsStore::GetString(std::string_view key) const {
    const SettingEntry* e = m_entries.Find(key);
    return e && e->value.type == SettingType::String ? e->value.text : std::string();
}

void SettingsStore::MarkDirty(SettingEntry& entry) {
    // The flag keeps a key on the list once: set to 1, 2 and 3 between writes, it is written once,
    // as 3.
    if (entry.dirty) return;
    entry.dirty = true;
    m_dirty.push_back(&entry);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    // Find comes before FindOrAdd because a new entry already holds the int 0. SetInt(key, 0) on a
    // missing key would otherwise look unchanged and never be saved.
    SettingEntry* e = m_entries.Find(key);
    if (e && e->value.type == SettingType::Int && e->value.intValue == value) return;
    if (!e) e = &m_entries.FindOrAdd(key);
    e->value.type = SettingType::Int;
    e->value.intValue = value;
    e->value.floatValue = 0;
    e->value.text.clear();
    MarkDirty(*e);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    SettingEntry* e = m_entries.Find(key);
    if (e && e->value.type == SettingType::Float && SameBits(e->value.floatValue, value)) return;
    if (!e) e = &m_entries.FindOrAdd(key);
    e->value.type = SettingType::Float;
    e->value.intValue = 0;
    e->value.floatValue = value;
    e->value.text.clear();
    MarkDirty(*e);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    SettingEntry* e = m_entries.Find(key);
    if (e && e->value.type == SettingType::String && e->value.text == value) return;
    if (!e) e = &m_entries.FindOrAdd(key);
    e->value.type = SettingType::String;
    e->value.intValue = 0;
    e->value.floatValue = 0;
    e->value.text.assign(value);
    MarkDirty(*e);
}

// ---- writing
// ---------------------------------------------------------------------------------------

void SettingsStore::SetClock(Clock clock) {
    m_clock = std::move(clock);
}

void SettingsStore::FrameEnd() {
    if (waiting() && Now() - m_lastTry >= kFlushInterval) TryAgain();
    if (m_dirty.empty() || !saving() || waiting()) return;
    const auto now = Now();
    // The first write need not wait. After one at 1000 ms, a change at 1200 ms waits for the first
    // frame at or after 1500 ms. Failed attempts count too, since Flush notes the time before it
    // begins.
    if (m_hasFlushed && now - m_lastFlush < kFlushInterval) return;
    Flush();
}

bool SettingsStore::Flush() {
    if (m_dirty.empty()) return true;
    // Opening can succeed here, in which case the pending keys are written in this same call.
    if (waiting()) TryAgain();
    if (!saving() || waiting()) return false;  // the error line came when opening
    m_lastFlush = Now();
    m_hasFlushed = true;

    SettingsDatabase& db = *m_database;
    bool ok = db.Begin();
    for (std::size_t i = 0; ok && i < m_dirty.size(); ++i)
        ok = db.Put(m_dirty[i]->key, m_dirty[i]->value);
    ok = ok && db.Commit();
    if (!ok) {
        db.Rollback();
        // One error line covers a whole run of failures, until a write succeeds or the file is
        // closed.
        if (!m_failing)
            Log::Error("Stored settings: cannot write '" + m_file.string() + "' (" +
                       db.lastError() + "); changes are kept in memory and tried again");
        m_failing = true;
        return false;
    }
    if (m_failing) Log::Info("Stored settings: writing '" + m_file.string() + "' works again");
    m_failing = false;
    // Flags and list must be reset together: an entry still flagged but off the list would be
    // skipped by MarkDirty and never written again.
    for (SettingEntry* e : m_dirty)
        e->dirty = false;
    m_dirty.clear();
    ++m_flushCount;
    return true;
}

}  // namespace engine
