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
// held, and the batch goes again, under newer changes, when the next one is queued.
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

class PreferenceWriter {
public:
    // `name` is the file the errors name.
    PreferenceWriter(SqliteDatabase database, std::string name);
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    void Queue(PreferenceChanges changes);
    // Blocks until everything queued so far is written or has failed; true when it is on the disk.
    bool Wait();

private:
    void Run();
    bool Write(const PreferenceChanges& changes);

    SqliteDatabase _database;  // used by the thread alone once it runs
    std::string _name;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    PreferenceChanges _queued;  // with a failed batch under what came after it
    bool _due = false;          // _queued waits for the thread
    bool _writing = false;
    bool _failed = false;
    bool _stopping = false;
    std::thread _thread;  // last, so it starts once everything it reads is set up
};

}  // namespace engine
