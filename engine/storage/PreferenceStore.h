#pragma once
// The key-value preference store: small typed values (text, integer, float) under text keys that
// outlive the process, like a mobile engine's player prefs.
//
//   PreferenceStore prefs = PreferenceStore::Open(folders.persistent / PreferenceStore::FileName);
//   int step = prefs.GetInt("tutorialStep", 0);
//   prefs.SetString("MapSaveData", map);
//   prefs.SetString("PlayerSaveData", player);
//   prefs.SaveInBackground();                      // both strings reach the disk together
//
// Gets and sets work on memory. A save hands every change since the last one to the store's
// writer thread (see PreferenceWriter.h), which writes them in one SQLite transaction, so setting
// several keys and then saving once is the way to store them together: a crash or a killed
// process leaves the store as of one save or the next, never in between. SaveInBackground returns
// at once, which is what a frame wants; Save also waits until the changes are on the disk, and
// WaitForSaves waits for every save so far (at pause and at quit). A value remembers its type:
// GetInt on a key that holds a text or a float gives the fallback, and a Set of another type
// replaces both value and type. Keys and values may hold any bytes (they travel as bound
// statement parameters, never inside SQL text).
//
// Traps:
// - Nothing reaches the disk without a save, not even at destruction: save at pause and at quit.
//   The destructor does wait for the saves already made.
// - A save that fails (disk full, read-only file, file locked by another process past a two
//   second wait) logs one clear error, Save and WaitForSaves return false, Saving() says why, and
//   the changes stay pending: the next save writes them.
// - A store file that SQLite finds damaged (not a database, corrupt) is moved aside as
//   "<file>.corrupt-<n>" (kept for inspection), an error line names both paths, and a new empty
//   store starts. Any other failure to open (no permission, locked, disk full, a file of another
//   program) leaves the file alone and gives a store in memory whose saves all fail, with the
//   reason in the log and in Saving(); a file that Open itself created is removed again.
// - A row of a kind the store never writes (a blob, an integer past int) is kept: HasKey and
//   Keys list it, every typed Get gives the fallback, GetBytes gives its bytes, and it stays on
//   the disk until it is set or deleted.
// - InMemory() is the same store without a file, for tests and headless runs.
// - Not thread-safe; the game uses it from the main thread.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PreferenceWriter.h"

namespace engine {

// A store that cannot be created at all, even in memory.
class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
public:
    static constexpr std::string_view FileName = "prefs.sqlite";

    static PreferenceStore Open(const std::filesystem::path& file);
    static PreferenceStore InMemory();

    PreferenceStore(PreferenceStore&&) noexcept = default;
    PreferenceStore& operator=(PreferenceStore&&) noexcept = default;
    ~PreferenceStore() = default;  // the writer finishes the saves already made

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    // The value as stored, whatever its kind, for keeping a value of the wrong kind aside: a text
    // as it is, a number as its decimal text, a row of an unknown kind as its bytes.
    std::string GetBytes(std::string_view key) const;
    bool HoldsString(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Hands all changes since the last save to the writer, which puts them on the disk in one
    // transaction; never waits for the disk.
    void SaveInBackground();
    // Waits until every save so far is written; true when all of them are on the disk.
    bool WaitForSaves();
    // SaveInBackground, then WaitForSaves.
    bool Save();
    // Whether the last save reached the disk, and why not.
    SaveHealth Saving() const;

private:
    using Value = PreferenceValue;
    using Values = std::map<std::string, Value, std::less<>>;
    using Bytes = std::map<std::string, std::string, std::less<>>;

    PreferenceStore(std::unique_ptr<PreferenceWriter> writer, Values values, Bytes unknown);

    static PreferenceStore Connect(const std::string& name);
    static void ReadAll(sqlite3* database, const std::string& name, Values& values, Bytes& unknown);
    static PreferenceStore WithoutDisk(const std::filesystem::path& file, const std::string& why);
    void Set(std::string_view key, Value value);
    template <class T>
    const T* Find(std::string_view key) const;

    std::unique_ptr<PreferenceWriter> _writer;  // on the heap, so the store moves under its thread
    Values _values;
    Bytes _unknown;  // rows of a kind the store never writes, left as they are on the disk
    std::set<std::string, std::less<>> _changed;
    bool _clearOnSave = false;
};

}  // namespace engine
