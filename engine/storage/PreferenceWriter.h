#pragma once
// The preference store's writer: a thread that owns the store's SQLite connection and puts each
// batch of changes on the disk in one transaction, so whoever saves never waits for the disk.
//
//   PreferenceWriter writer(std::move(database), "prefs.sqlite");
//   writer.Queue(changes);           // returns at once
//   bool onDisk = writer.Wait();     // only where the caller must know, such as at quit
//
// Batches queued while one is being written go together into the next transaction, the newer
// changes over the older, so the disk holds all of a batch or none of it. A batch that fails to
// write (disk full, file locked by another process) is logged and kept, the disk keeps what it
// held, and the batch goes again, under newer changes, when the next one is queued. Health() says
// whether the last batch reached the disk and, when not, why; the first failure of a spell logs
// one clear error, the next ones with the same reason stay quiet, and a success after them says
// so. A lock held by another process is waited out for up to two seconds, on this thread only.
// A writer made without a database (a store that could not be opened) fails every batch.
//
// Traps: the destructor writes what is queued before it stops the thread, so it may wait for the
// disk; a batch that failed and was not queued again by then is lost (its error is in the log).
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "engine/storage/Sqlite.h"

namespace engine {

// A stored value keeps its type: text, integer or float.
using PreferenceValue = std::variant<int, float, std::string>;

// The rows to write, each with its new value or none to delete it, after emptying the table when
// `clear` is set.
struct PreferenceChanges {
    bool clear = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> rows;

    bool Empty() const { return !clear && rows.empty(); }
    // Lays newer changes over these, as if both had been written one after the other.
    void Add(PreferenceChanges newer);
};

// Whether saves reach the disk: `failure` says why the last one did not, and is empty while they
// do.
struct SaveHealth {
    std::string failure;

    bool Ok() const { return failure.empty(); }
};

class PreferenceWriter {
public:
    // `name` is the file the errors name; `openError` is why there is no database, when null.
    PreferenceWriter(SqliteDatabase database, std::string name, std::string openError = {});
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    void Queue(PreferenceChanges changes);
    // Blocks until everything queued so far is written or has failed; true when it is on the disk.
    bool Wait();
    SaveHealth Health() const;

private:
    void Run();
    // The reason the batch did not reach the disk; empty when it did.
    std::string Write(const PreferenceChanges& changes);
    void Report(const std::string& failure);

    SqliteDatabase _database;  // used by the thread alone once it runs
    std::string _name;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    PreferenceChanges _queued;  // with a failed batch under what came after it
    bool _due = false;          // _queued waits for the thread
    bool _writing = false;
    SaveHealth _health;
    bool _stopping = false;
    std::thread _thread;  // last, so it starts once everything it reads is set up
};

}  // namespace engine
