#include "engine/storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Long enough to ride out another process's commit, short enough not to stall a frame for long.
constexpr int BusyTimeoutMilliseconds = 250;

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}
    explicit SqliteError(sqlite3* database)
        : SqliteError(sqlite3_extended_errcode(database), sqlite3_errmsg(database)) {}

    // Another process holds the file; it is healthy and must not be moved aside.
    bool IsLock() const {
        int primary = _code & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    }

private:
    int _code;
};

void Execute(sqlite3* database, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw SqliteError(database);
    }
}

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : _database(database) {
        if (sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            throw SqliteError(database);
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Get() const { return _statement; }

    void BindText(int index, std::string_view text) {
        Check(sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8));
    }
    void BindInt(int index, int value) { Check(sqlite3_bind_int(_statement, index, value)); }
    // SQLite keeps no NaN: it stores a NaN as NULL, which ReadValue turns back into a NaN float.
    void BindFloat(int index, float value) {
        Check(sqlite3_bind_double(_statement, index, static_cast<double>(value)));
    }

    // True while rows come; false when the statement is done.
    bool Step() {
        int result = sqlite3_step(_statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result != SQLITE_DONE) {
            throw SqliteError(_database);
        }
        return false;
    }

    void RunOnce() {
        Step();
        sqlite3_reset(_statement);
    }

private:
    void Check(int result) {
        if (result != SQLITE_OK) {
            throw SqliteError(_database);
        }
    }

    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The same variant as PreferenceStore::Value, which is private to the class.
using StoredValue = std::variant<int, float, std::string>;

// The value of one stored row, or nothing when the row holds a kind this store never writes.
std::optional<StoredValue> ReadValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return StoredValue(static_cast<int>(number));
        }
        case SQLITE_FLOAT: {
            double number = sqlite3_column_double(statement, column);
            if (std::fabs(number) > std::numeric_limits<float>::max() && std::isfinite(number)) {
                return std::nullopt;
            }
            return StoredValue(static_cast<float>(number));
        }
        case SQLITE_NULL:
            return StoredValue(std::numeric_limits<float>::quiet_NaN());
        case SQLITE_TEXT:
            return StoredValue(ColumnText(statement, column));
        default:
            return std::nullopt;
    }
}

// Renames the damaged store to the first free "<file>.corrupt-<n>", so the next open starts clean
// and nothing is lost for a later look. A journal left beside it needs no care: SQLite deletes a
// journal it finds next to an empty database.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
            continue;
        }
        std::filesystem::rename(file, aside, error);
        if (error) {
            throw PreferenceStoreError("Cannot move the damaged preference store '" +
                                       file.string() + "' aside: " + error.message());
        }
        return aside;
    }
}

}  // namespace

void PreferenceStore::CloseDatabase::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

PreferenceStore::PreferenceStore(Database database, Values values, std::string name)
    : _database(std::move(database)), _name(std::move(name)), _values(std::move(values)) {}

PreferenceStore PreferenceStore::Connect(const std::string& name) {
    sqlite3* raw = nullptr;
    int result =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database database(raw);
    if (result != SQLITE_OK) {
        throw raw ? SqliteError(raw) : SqliteError(result, sqlite3_errstr(result));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyTimeoutMilliseconds);
    Execute(raw, "PRAGMA synchronous = FULL");
    Execute(raw, CreateTable);

    Values values;
    Statement select(raw, "SELECT key, value FROM prefs");
    while (select.Step()) {
        std::string key = ColumnText(select.Get(), 0);
        if (std::optional<Value> value = ReadValue(select.Get(), 1)) {
            values.emplace(std::move(key), std::move(*value));
        } else {
            Log::Warning("Preference '{}' in '{}' holds a value of an unknown kind; ignoring it",
                         key, name);
        }
    }
    return PreferenceStore(std::move(database), std::move(values), name);
}

PreferenceStore PreferenceStore::Open(const std::filesystem::path& file) {
    try {
        return Connect(file.string());
    } catch (const SqliteError& error) {
        std::error_code missing;
        if (error.IsLock() || !std::filesystem::exists(file, missing)) {
            throw PreferenceStoreError("Cannot open the preference store '" + file.string() +
                                       "': " + error.what());
        }
        std::filesystem::path aside = MoveAside(file);
        Log::Error(
            "The preference store '{}' could not be read ({}); moved it to '{}' and "
            "started a new store",
            file.string(), error.what(), aside.string());
    }
    try {
        return Connect(file.string());
    } catch (const SqliteError& error) {
        throw PreferenceStoreError("Cannot create the preference store '" + file.string() +
                                   "': " + error.what());
    }
}

PreferenceStore PreferenceStore::InMemory() {
    try {
        return Connect(":memory:");
    } catch (const SqliteError& error) {
        throw PreferenceStoreError(std::string("Cannot create an in-memory preference store: ") +
                                   error.what());
    }
}

template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    _values.insert_or_assign(std::string(key), std::move(value));
    _changed.emplace(key);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
        _changed.emplace(key);
    }
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    _changed.clear();
    _clearOnSave = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values) {
        keys.push_back(key);
    }
    return keys;
}

bool PreferenceStore::Save() {
    if (_changed.empty() && !_clearOnSave) {
        return true;
    }
    try {
        WriteChanges();
    } catch (const SqliteError& error) {
        Log::Error("Could not save the preference store '{}': {}; the changes stay pending", _name,
                   error.what());
        return false;
    }
    _changed.clear();
    _clearOnSave = false;
    return true;
}

void PreferenceStore::WriteChanges() {
    sqlite3* database = _database.get();
    Execute(database, "BEGIN IMMEDIATE");
    try {
        if (_clearOnSave) {
            Execute(database, "DELETE FROM prefs");
        }
        Statement upsert(database, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        Statement remove(database, "DELETE FROM prefs WHERE key = ?1");
        for (const std::string& key : _changed) {
            auto found = _values.find(key);
            if (found == _values.end()) {
                remove.BindText(1, key);
                remove.RunOnce();
                continue;
            }
            upsert.BindText(1, key);
            std::visit(
                [&upsert](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, int>) {
                        upsert.BindInt(2, value);
                    } else if constexpr (std::is_same_v<T, float>) {
                        upsert.BindFloat(2, value);
                    } else {
                        upsert.BindText(2, value);
                    }
                },
                found->second);
            upsert.RunOnce();
        }
        Execute(database, "COMMIT");
    } catch (const SqliteError&) {
        if (!sqlite3_get_autocommit(database)) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

}  // namespace engine
