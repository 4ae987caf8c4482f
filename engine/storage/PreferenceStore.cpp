#include "engine/storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/storage/Sqlite.h"

namespace engine {
namespace {

// Long enough to ride out another process's commit, short enough not to stall an Open for long.
constexpr int BusyTimeoutMilliseconds = 250;

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// The value of one stored row, or nothing when the row holds a kind this store never writes.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return PreferenceValue(static_cast<int>(number));
        }
        case SQLITE_FLOAT: {
            double number = sqlite3_column_double(statement, column);
            if (std::fabs(number) > std::numeric_limits<float>::max() && std::isfinite(number)) {
                return std::nullopt;
            }
            return PreferenceValue(static_cast<float>(number));
        }
        case SQLITE_NULL:
            return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
        case SQLITE_TEXT:
            return PreferenceValue(ColumnText(statement, column));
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

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceWriter> writer, Values values)
    : _writer(std::move(writer)), _values(std::move(values)) {}

PreferenceStore PreferenceStore::Connect(const std::string& name) {
    sqlite3* raw = nullptr;
    int result =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDatabase database(raw);
    if (result != SQLITE_OK) {
        throw raw ? SqliteError(raw) : SqliteError(result, sqlite3_errstr(result));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyTimeoutMilliseconds);
    Execute(raw, "PRAGMA synchronous = FULL");
    Execute(raw, CreateTable);
    Values values = ReadAll(raw, name);
    return PreferenceStore(std::make_unique<PreferenceWriter>(std::move(database), name),
                           std::move(values));
}

PreferenceStore::Values PreferenceStore::ReadAll(sqlite3* database, const std::string& name) {
    Values values;
    Statement select(database, "SELECT key, value FROM prefs");
    while (select.Step()) {
        std::string key = ColumnText(select.Get(), 0);
        if (std::optional<Value> value = ReadValue(select.Get(), 1)) {
            values.emplace(std::move(key), std::move(*value));
        } else {
            Log::Warning("Preference '{}' in '{}' holds a value of an unknown kind; ignoring it",
                         key, name);
        }
    }
    return values;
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

void PreferenceStore::SaveInBackground() {
    PreferenceChanges changes{.clear = _clearOnSave};
    for (const std::string& key : _changed) {
        auto found = _values.find(key);
        changes.rows.emplace_hint(
            changes.rows.end(), key,
            found == _values.end() ? std::nullopt : std::optional<Value>(found->second));
    }
    _writer->Queue(std::move(changes));
    _changed.clear();
    _clearOnSave = false;
}

bool PreferenceStore::WaitForSaves() {
    return _writer->Wait();
}

bool PreferenceStore::Save() {
    SaveInBackground();
    return WaitForSaves();
}

}  // namespace engine
