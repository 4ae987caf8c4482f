/*
 * Queues events and settings in memory and lets one thread commit them to SQLite in batches. The
 * constructor opens the file and loads the settings, then starts that thread, which from then on
 * does all the SQL on this connection. Callers meet it at the queues and flags under _mutex: _wake
 * announces work or the stop, _idle announces a finished batch. The first SQLite error clears
 * _healthy for good, and later batches are taken off the queues and discarded. ReadAll stands
 * apart, with its own read-only connection.
 */
#include "engine/storage/EventStore.h"

#include <sqlite3.h>

#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;

// The value column has no declared type, so SQLite keeps each bound value in the form it was
// given. Values are keyed by position, not by name, so one event may carry the same key twice.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
    "session_id TEXT NOT NULL, user_id TEXT NOT NULL, unix_ms INTEGER NOT NULL, "
    "source TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS event_values (event_id INTEGER NOT NULL, position INTEGER NOT "
    "NULL, key TEXT NOT NULL, type TEXT NOT NULL, value, PRIMARY KEY (event_id, position));"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Files from before events named their source hold one source only; its events read as ''.
bool HasSourceColumn(sqlite3* database) {
    Statement columns(database, "PRAGMA table_info(events)");
    while (columns.Step()) {
        if (ColumnText(columns.Get(), 1) == "source") {
            return true;
        }
    }
    return false;
}

// The type names stored beside each value, in the order of EventValue's alternatives.
constexpr const char* kTypeNames[] = {"bool", "int", "long", "double", "string"};

SqliteDatabase Connect(const std::filesystem::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(file.string().c_str(), &raw, flags, nullptr);
    // A failed open usually still yields a handle that must be closed, so it gets its owner before
    // the result is checked. With a null handle only the result code can supply a message.
    SqliteDatabase database(raw);
    if (result != SQLITE_OK) {
        throw raw ? SqliteError(raw) : SqliteError(result, sqlite3_errstr(result));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    // SQLite opens files lazily, so one that is not a database may pass sqlite3_open_v2 and fail
    // only here, at the first real read.
    Statement check(raw, "PRAGMA quick_check");
    if (!check.Step() || ColumnText(check.Get(), 0) != "ok") {
        throw SqliteError(SQLITE_CORRUPT, "the quick check found the file damaged");
    }
    return database;
}

void BindValue(Statement& statement, int index, const EventValue& value) {
    std::visit(
        [&](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                statement.BindText(index, held);
            } else if constexpr (std::is_same_v<Held, double>) {
                statement.BindDouble(index, held);  // SQLite keeps a NaN as NULL
            } else {
                statement.BindInt64(index, static_cast<std::int64_t>(held));
            }
        },
        value);
}

// Goes by the stored type name, because the value alone is ambiguous: BindValue stores both true
// and the integer 1 as 1. Under 'bool' that 1 reads as true, under 'long' as a 64-bit 1. An
// unlisted name reads as text.
EventValue ReadValue(sqlite3_stmt* row, const std::string& type, int column) {
    if (type == "bool") {
        return ColumnInt64(row, column) != 0;
    }
    if (type == "int") {
        return static_cast<std::int32_t>(ColumnInt64(row, column));
    }
    if (type == "long") {
        return ColumnInt64(row, column);
    }
    if (type == "double") {
        return sqlite3_column_type(row, column) == SQLITE_NULL
                   ? std::numeric_limits<double>::quiet_NaN()
                   : ColumnDouble(row, column);
    }
    return ColumnText(row, column);
}

}  // namespace

// Open runs before the thread exists, so it needs no lock. The thread starts even when Open
// failed, since the queues must still be emptied for Wait to return.
EventStore::EventStore(std::filesystem::path file) : _file(std::move(file)) {
    Open();
    _thread = std::thread([this] { Run(); });
}

EventStore::~EventStore() {
    {
        // Set under the mutex, so the thread cannot find the flag false and then sleep through the
        // notification.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void EventStore::Open() {
    try {
        _database = Connect(_file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Execute(_database.get(), kCreateTables);
        // False on a new file, whose table was just created with the column. An older table is
        // left alone by IF NOT EXISTS and gets it here; SQLite demands a non-null default for an
        // added NOT NULL column.
        if (!HasSourceColumn(_database.get())) {
            Execute(_database.get(),
                    "ALTER TABLE events ADD COLUMN source TEXT NOT NULL DEFAULT ''");
        }
        Statement select(_database.get(), "SELECT key, value FROM settings");
        while (select.Step()) {
            _settings[ColumnText(select.Get(), 0)] = ColumnText(select.Get(), 1);
        }
        Log::Info("Events are kept in '{}'", _file.string());
    } catch (const SqliteError& error) {
        Fail(error.what());
    }
}

std::vector<StoredEvent> EventStore::ReadAll(const std::filesystem::path& file) {
    SqliteDatabase database = Connect(file, SQLITE_OPEN_READONLY);
    std::vector<StoredEvent> events;
    // The join gives one row per value, with an event's rows adjacent. Event 7 with two values and
    // event 8 with none give ids 7, 7, 8: the first 7 and the 8 each start a StoredEvent, the
    // second 7 adds to the last one. The literal '' keeps index 8 present when the column is
    // absent.
    const std::string query =
        std::string(
            "SELECT e.id, e.name, e.session_id, e.user_id, e.unix_ms, v.key, v.type, "
            "v.value, ") +
        (HasSourceColumn(database.get()) ? "e.source" : "''") +
        " FROM events e LEFT JOIN event_values v ON v.event_id = e.id ORDER BY e.id, v.position";
    Statement select(database.get(), query.c_str());
    std::int64_t currentId = 0;
    while (select.Step()) {
        sqlite3_stmt* row = select.Get();
        const std::int64_t id = ColumnInt64(row, 0);
        if (events.empty() || id != currentId) {
            currentId = id;
            events.push_back({.name = ColumnText(row, 1),
                              .values = {},
                              .sessionId = ColumnText(row, 2),
                              .userId = ColumnText(row, 3),
                              .unixMilliseconds = ColumnInt64(row, 4),
                              .source = ColumnText(row, 8)});
        }
        // An event without values still has its one row, with no key.
        if (sqlite3_column_type(row, 5) != SQLITE_NULL) {
            events.back().values.emplace_back(ColumnText(row, 5),
                                              ReadValue(row, ColumnText(row, 6), 7));
        }
    }
    return events;
}

std::string EventStore::Setting(const std::string& key) const {
    std::lock_guard lock(_mutex);
    const auto found = _settings.find(key);
    return found != _settings.end() ? found->second : std::string();
}

void EventStore::SetSetting(const std::string& key, std::string value) {
    {
        std::lock_guard lock(_mutex);
        // The copy has to precede the move. Setting sees the new value at once, while a key set
        // twice before the next batch is written once, with its last value.
        _settings[key] = value;
        _queuedSettings[key] = std::move(value);
    }
    _wake.notify_one();
}

void EventStore::Append(StoredEvent event) {
    {
        std::lock_guard lock(_mutex);
        _queuedEvents.push_back(std::move(event));
    }
    _wake.notify_one();
}

void EventStore::Wait() {
    std::unique_lock lock(_mutex);
    // Run empties the queues before it writes, so empty queues alone do not mean the batch is
    // done.
    _idle.wait(lock,
               [this] { return !_writing && _queuedEvents.empty() && _queuedSettings.empty(); });
}

std::int64_t EventStore::Written() const {
    std::lock_guard lock(_mutex);
    return _written;
}

bool EventStore::Healthy() const {
    std::lock_guard lock(_mutex);
    return _healthy;
}

void EventStore::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] {
            return _stopping || !_queuedEvents.empty() || !_queuedSettings.empty();
        });
        if (_queuedEvents.empty() && _queuedSettings.empty()) {
            return;  // stopping, with nothing left to write
        }
        std::vector<StoredEvent> events = std::move(_queuedEvents);
        std::map<std::string, std::string> settings = std::move(_queuedSettings);
        _queuedEvents.clear();
        _queuedSettings.clear();
        _writing = true;
        const bool healthy = _healthy;
        // Callers can go on queueing during the disk work, and Write locks _mutex itself, so
        // holding it here would deadlock.
        lock.unlock();
        if (healthy) {
            Write(events, settings);
        }
        lock.lock();
        _writing = false;
        _idle.notify_all();
    }
}

void EventStore::Write(const std::vector<StoredEvent>& events,
                       const std::map<std::string, std::string>& settings) {
    sqlite3* database = _database.get();
    try {
        // IMMEDIATE takes the write lock now, so a wait for another process happens before any row
        // is inserted.
        Execute(database, "BEGIN IMMEDIATE");
        Statement insertEvent(database,
                              "INSERT INTO events (name, session_id, user_id, unix_ms, source) "
                              "VALUES (?1, ?2, ?3, ?4, ?5)");
        Statement insertValue(database,
                              "INSERT INTO event_values (event_id, position, key, type, value) "
                              "VALUES (?1, ?2, ?3, ?4, ?5)");
        for (const StoredEvent& event : events) {
            insertEvent.BindText(1, event.name);
            insertEvent.BindText(2, event.sessionId);
            insertEvent.BindText(3, event.userId);
            insertEvent.BindInt64(4, event.unixMilliseconds);
            insertEvent.BindText(5, event.source);
            insertEvent.RunOnce();
            // Read before the values go in, because each of those inserts changes the last row id.
            const std::int64_t id = sqlite3_last_insert_rowid(database);
            for (std::size_t position = 0; position < event.values.size(); ++position) {
                const auto& [key, value] = event.values[position];
                insertValue.BindInt64(1, id);
                insertValue.BindInt64(2, static_cast<std::int64_t>(position));
                insertValue.BindText(3, key);
                // index() is the place in EventValue, so an int64 has index 2 and is stored as
                // 'long'. Both lists must keep the same order.
                insertValue.BindText(4, kTypeNames[value.index()]);
                BindValue(insertValue, 5, value);
                insertValue.RunOnce();
            }
        }
        Statement upsert(database, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        for (const auto& [key, value] : settings) {
            upsert.BindText(1, key);
            upsert.BindText(2, value);
            upsert.RunOnce();
        }
        Execute(database, "COMMIT");
        std::lock_guard lock(_mutex);
        _written += static_cast<std::int64_t>(events.size());
    } catch (const SqliteError& error) {
        // The result is ignored: when BEGIN itself failed, there is no transaction to undo. The
        // whole batch is dropped, and _written stays as it was.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        std::lock_guard lock(_mutex);
        Fail(error.what());
    }
}

// Called with the lock held, or before the thread starts.
void EventStore::Fail(const std::string& why) {
    Log::Error("The event store '{}' cannot be used ({}); events are not kept from now on",
               _file.string(), why);
    _healthy = false;
}

}  // namespace engine
