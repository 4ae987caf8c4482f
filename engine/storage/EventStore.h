#pragma once
// A local log of typed events in SQLite: each event with its typed values, the session and user
// it belongs to and the time it was logged, in the order it came, plus a few text settings that
// outlive the process (a stable user id, for one).
//
//   EventStore store(folder / "analytics.sqlite");
//   std::string user = store.Setting("user_id");
//   store.SetSetting("user_id", user);
//   store.Append({.name = "ping", .values = {{"st1", std::string("focus")}}, ...});  // at once
//   std::vector<StoredEvent> all = EventStore::ReadAll(folder / "analytics.sqlite");
//
// Appends and settings go to the store's writer thread, which puts whatever came since its last
// write on the disk in one transaction, so a frame that logs never waits for the disk. A file that
// cannot be opened or written (damaged, not a database, read-only, disk full) is logged once as
// an error; from then on the store takes events and drops them, and the game plays on.
//
// Traps: Setting reads what the file held when it was opened, plus what was set since. The
// destructor writes what is queued before it stops the thread, so it may wait for the disk.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/storage/Sqlite.h"

namespace engine {

using EventValue = std::variant<bool, std::int32_t, std::int64_t, double, std::string>;

struct StoredEvent {
    std::string name;
    std::vector<std::pair<std::string, EventValue>> values;  // in the order they were given
    std::string sessionId;
    std::string userId;
    std::int64_t unixMilliseconds = 0;
    std::string source;  // which of the SDKs sharing the file logged it

    bool operator==(const StoredEvent&) const = default;
};

class EventStore {
public:
    explicit EventStore(std::filesystem::path file);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    // Every event of the file, oldest first; throws SqliteError when it cannot be read.
    static std::vector<StoredEvent> ReadAll(const std::filesystem::path& file);

    std::string Setting(const std::string& key) const;
    void SetSetting(const std::string& key, std::string value);
    void Append(StoredEvent event);
    // Blocks until everything queued so far is written or dropped.
    void Wait();
    // Events this store put on the disk since it was opened.
    std::int64_t Written() const;
    bool Healthy() const;

private:
    void Open();
    void Run();
    void Write(const std::vector<StoredEvent>& events,
               const std::map<std::string, std::string>& settings);
    void Fail(const std::string& why);

    std::filesystem::path _file;
    SqliteDatabase _database;  // used by the thread alone once it runs
    std::map<std::string, std::string> _settings;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<StoredEvent> _queuedEvents;
    std::map<std::string, std::string> _queuedSettings;
    bool _writing = false;
    bool _stopping = false;
    bool _healthy = true;
    std::int64_t _written = 0;
    std::thread _thread;  // last, so it starts once everything it reads is set up
};

}  // namespace engine
