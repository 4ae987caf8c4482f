#include "engine/storage/PreferenceWriter.h"

#include <utility>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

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
        if (!sqlite3_get_autocommit(database)) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

}  // namespace

void PreferenceChanges::Add(PreferenceChanges newer) {
    if (!newer.clear) {
        newer.rows.merge(rows);  // moves over only the rows the newer changes leave alone
        newer.clear = clear;
    }
    *this = std::move(newer);
}

PreferenceWriter::PreferenceWriter(SqliteDatabase database, std::string name)
    : _database(std::move(database)), _name(std::move(name)), _thread([this] { Run(); }) {}

PreferenceWriter::~PreferenceWriter() {
    {
        std::lock_guard lock(_mutex);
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
    return !_failed;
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
        const bool written = Write(batch);
        lock.lock();
        _writing = false;
        _failed = !written;
        if (!written) {
            batch.Add(std::exchange(_queued, {}));
            _queued = std::move(batch);
        }
        _idle.notify_all();
    }
}

bool PreferenceWriter::Write(const PreferenceChanges& changes) {
    if (changes.Empty()) {
        return true;
    }
    try {
        WriteRows(_database.get(), changes);
        return true;
    } catch (const SqliteError& error) {
        Log::Error("Could not save the preference store '{}': {}; the changes stay pending", _name,
                   error.what());
        return false;
    }
}

}  // namespace engine
