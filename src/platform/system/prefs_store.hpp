#pragma once
// The preferences store: integer and text values under string keys, in one SQLite file.
//
// Every write is committed before the call returns (WAL journal), so it survives a killed process. Only a
// file that is not a database (a folder, a pipe or a device there too) or fails its integrity check is
// renamed aside
// ("prefs.sqlite.corrupt-YYYYMMDD-HHMMSS"), with one error line logged, and the store starts empty. A file
// that is intact but cannot be written (read-only file or folder, full disk) is left as it is: its values
// are read into memory and the session plays on there, logging once that changes are not saved; a disk
// that fills during play does the same. Values of a type the store never writes (BLOB, real, text that is
// not UTF-8) read as the default and are listed escaped; an integer wider than 32 bits reads as the
// nearest 32-bit value and is listed as stored. A store that was never opened, or was closed, is
// an empty in-memory store. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/system/data_dir.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace qw {

inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

class PreferencesStore {
  public:
    using Value = std::variant<std::int32_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
        bool operator==(const Entry&) const = default;
    };

    PreferencesStore();  // empty, in memory
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Opens the store file, creating its folders and the file as needed. Returns true when the file is in use
    // (possibly a fresh one after the old file was moved aside), false when the store fell back to memory.
    bool Open(const std::filesystem::path& path);
    // Closes the file; the store is then empty and in memory.
    void Close();

    bool IsPersistent() const { return persistent_; }
    // The file given to the last Open (empty when none).
    const std::filesystem::path& Path() const { return path_; }
    // Where the last Open moved an unreadable file to (empty when it did not).
    const std::filesystem::path& MovedAsideTo() const { return movedAside_; }
    // Why changes are kept in memory only although the file is there (empty while they are saved).
    const std::string& UnsavedBecause() const { return unsaved_; }
    // The SQLite VFS used for the file (empty: the default). Tests give one that fails on demand.
    void SetVfs(std::string name) { vfs_ = std::move(name); }

    bool HasKey(std::string_view key) const;
    // The stored integer (clamped to 32 bits), or defaultValue when the key is missing or holds text.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // The stored text, or defaultValue when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Every key, in byte order.
    std::vector<std::string> Keys() const;
    // Every key with its value, in byte order of the keys.
    std::vector<Entry> Entries() const;

  private:
    enum Statement { kHas, kGet, kSet, kDelete, kAll, kStatementCount };

    // Opens file (memory when empty) and prepares the statements; an SQLite result code, error set on
    // failure.
    int Attach(const std::filesystem::path& file, std::string& error);
    int Prepare(std::string& error);  // the table and the statements on db_
    // Replaces db_ with an in-memory copy of source; an SQLite result code.
    int CopyIntoMemory(sqlite3* source, std::string& error);
    // An in-memory copy of the file, read without writing to it or beside it.
    int Snapshot(const std::filesystem::path& file, std::string& error);
    // After a write: true when done with it, false when it fell back to memory and should be tried again.
    bool Wrote(int rc, std::string_view action, std::string_view key);
    void Detach();
    void OpenMemory();
    sqlite3_stmt* Begin(Statement which, std::string_view key) const;  // reset statement with the key bound
    void Fail(std::string_view action, std::string_view key) const;    // logs one error line

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[kStatementCount] = {};
    bool persistent_ = false;
    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    std::string unsaved_;
    bool unsavedReported_ = false;
    std::string vfs_;
};

// The store the game reads and writes through, a static facade over a bound store (not owned). With none
// bound it is an empty in-memory store.
class PlayerPrefs {
  public:
    // nullptr unbinds; the in-memory stand-in then starts empty again.
    static void Bind(PreferencesStore* store);
    static PreferencesStore* Bound();
    // The bound store, or the in-memory stand-in.
    static PreferencesStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
};

}  // namespace qw
