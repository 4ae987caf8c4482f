/*
 * Callers' changes gather in _queued under _mutex, and one thread takes the gathered batch, writes
 * it as a single transaction with the mutex released, and records the outcome in _health. _due
 * marks work not yet taken and _writing work in progress; Wait watches both. A failed batch
 * returns to _queued beneath newer changes.
 */
#include "engine/storage/PreferenceWriter.h"

#include <utility>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Long enough to ride out another copy of the game's commit; it only ever holds up this thread.
constexpr int BusyTimeoutMilliseconds = 2000;

void BindValue(Statement& statement, int index, const PreferenceValue& value) {
    std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
                statement.BindInt(index, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                statement.BindFloat(index, typed);
            } else {
                statement.BindText(index, typed);
            }
        },
        value);
}

void WriteRows(sqlite3* database, const PreferenceChanges& changes) {
    // Takes the write lock up front, so a lock held elsewhere shows up here, before a row is
    // touched. It stands outside the try because a failed BEGIN leaves nothing to roll back.
    Execute(database, "BEGIN IMMEDIATE");
    try {
        if (changes.clear) {
            Execute(database, "DELETE FROM prefs");
        }
        Statement upsert(database, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        Statement remove(database, "DELETE FROM prefs WHERE key = ?1");
        for (const auto& [key, value] : changes.rows) {
            if (value) {
                upsert.BindText(1, key);
                BindValue(upsert, 2, *value);
                upsert.RunOnce();
            } else {
                remove.BindText(1, key);
                remove.RunOnce();
            }
        }
        Execute(database, "COMMIT");
    } catch (const SqliteError&) {
        // Some errors, such as a full disk, can make SQLite roll back by itself; autocommit is
        // then on again and no transaction is left to end. The plain sqlite3_exec ignores a failed
        // rollback, so the first error is the one rethrown.
        if (!sqlite3_get_autocommit(database)) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

}  // namespace

void PreferenceChanges::Add(PreferenceChanges newer) {
    // Rows {a=1, b=2} under newer {b=none, c=3} become {a=1, b=none, c=3}. A newer clear would
    // wipe the older rows anyway, so they are dropped.
    if (!newer.clear) {
        newer.rows.merge(rows);  // moves over only the rows the newer changes leave alone
        newer.clear = clear;
    }
    *this = std::move(newer);
}

PreferenceWriter::PreferenceWriter(SqliteDatabase database, std::string name, std::string openError)
    : _database(std::move(database)),
      _name(std::move(name)),
      _health{_database ? std::string() : std::move(openError)},
      _thread([this] { Run(); }) {
    if (_database) {
        // The thread already runs, but it leaves the connection alone until a Queue call, which
        // needs the finished object.
        sqlite3_busy_timeout(_database.get(), BusyTimeoutMilliseconds);
    }
}

PreferenceWriter::~PreferenceWriter() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so it can't slip between Run's check and its sleep and be missed.
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void PreferenceWriter::Queue(PreferenceChanges changes) {
    {
        std::lock_guard lock(_mutex);
        _queued.Add(std::move(changes));
        _due = true;
    }
    _wake.notify_one();
}

bool PreferenceWriter::Wait() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_due && !_writing; });
    return _health.Ok();
}

SaveHealth PreferenceWriter::Health() const {
    std::lock_guard lock(_mutex);
    return _health;
}

void PreferenceWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _due || _stopping; });
        if (!_due) {
            return;
        }
        PreferenceChanges batch = std::exchange(_queued, {});
        _due = false;
        _writing = true;
        lock.unlock();
        const std::string failure = Write(batch);
        lock.lock();
        _writing = false;
        Report(failure);
        if (!failure.empty()) {
            // _due stays as it is: true if Queue ran during the write, which sends the merged
            // batch at once, otherwise false, so the thread sleeps instead of retrying in a loop.
            batch.Add(std::exchange(_queued, {}));
            _queued = std::move(batch);
        }
        _idle.notify_all();
    }
}

std::string PreferenceWriter::Write(const PreferenceChanges& changes) {
    if (!_database) {
        return _health.failure;  // set once at construction, never changed after
    }
    if (changes.Empty()) {
        return {};
    }
    try {
        WriteRows(_database.get(), changes);
        return {};
    } catch (const SqliteError& error) {
        return error.what();
    }
}

void PreferenceWriter::Report(const std::string& failure) {
    if (failure == _health.failure) {
        return;
    }
    if (failure.empty()) {
        Log::Info("Progress is being saved to '{}' again", _name);
    } else {
        Log::Error(
            "Progress cannot be saved to '{}': {}; the game plays on, keeps the changes and tries "
            "again with each save",
            _name, failure);
    }
    _health.failure = failure;
}

}  // namespace engine
