/*
 * Keeps all preferences in memory, in _values for rows it can type and in _unknown for the rest,
 * and sends changes to SQLite through a PreferenceWriter. Connect reads the whole table before it
 * hands the connection to the writer, so gets and sets work without it. Sets and deletes note the
 * key in _changed, and SaveInBackground looks up the current values and queues them as one change
 * set. Open moves a damaged file aside and tries once more; other failures end in a store without
 * a disk. A key is in at most one of the two maps, and edits must keep it so.
 */
#include "engine/storage/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/storage/Sqlite.h"

namespace engine {
namespace {

// Long enough to ride out another process's commit, short enough not to stall the first frame.
constexpr int BusyTimeoutMilliseconds = 250;

// With no declared type on value, SQLite does not convert what is bound: the text '5' stays text
// and the integer 5 stays an integer, which is how a preference keeps its type.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// The value of one stored row, or nothing when the row holds a kind this store never writes.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(statement, column);
            // SQLite integers have 64 bits. 3000000000 does not fit an int and would be changed by
            // the cast, so the row counts as unknown and keeps its value.
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return PreferenceValue(static_cast<int>(number));
        }
        case SQLITE_FLOAT: {
            double number = sqlite3_column_double(statement, column);
            // A finite double such as 1e39 lies beyond the largest float, about 3.4e38, and is
            // kept as unknown. A stored infinity passes, since float has one too.
            if (std::fabs(number) > std::numeric_limits<float>::max() && std::isfinite(number)) {
                return std::nullopt;
            }
            return PreferenceValue(static_cast<float>(number));
        }
        // SQLite stores a bound NaN as NULL, so NULL reads back as NaN.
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
    // The search for a free name matters because rename would replace an existing file: with
    // '.corrupt-1' taken, the store becomes '.corrupt-2'. symlink_status counts a dangling link as
    // taken as well.
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
            continue;
        }
        std::filesystem::rename(file, aside);  // throws when it cannot, leaving the file as it was
        return aside;
    }
}

// What a failed Open created, so a full disk leaves no empty store behind to mislead the next run.
void RemoveCreated(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(std::filesystem::path(file) += "-journal", ignored);
}

std::string RawBytes(sqlite3_stmt* statement, int column) {
    // SQLite returns null for an empty blob, hence the check. A number is converted to its text
    // first, so an integer past int such as 3000000000 yields those ten digits.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return bytes ? std::string(bytes,
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

// A damaged file can read back whole and still fail every later write ("database disk image is
// malformed"), which would lose each save; SQLite's quick check finds it before anything is read.
void CheckIntact(sqlite3* database) {
    // The argument 1 stops the check at the first problem, as only the first row is looked at.
    Statement check(database, "PRAGMA quick_check(1)");
    if (!check.Step() || ColumnText(check.Get(), 0) != "ok") {
        throw SqliteError(SQLITE_CORRUPT, "the quick check found the file damaged");
    }
}

}  // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceWriter> writer, Values values,
                                 Bytes unknown)
    : _writer(std::move(writer)), _values(std::move(values)), _unknown(std::move(unknown)) {}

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
    // Makes a commit wait until SQLite has synced the data, so a save is not reported as done
    // before that.
    Execute(raw, "PRAGMA synchronous = FULL");
    CheckIntact(raw);
    Execute(raw, CreateTable);
    Values values;
    Bytes unknown;
    ReadAll(raw, name, values, unknown);
    // The writer takes over the connection here, so everything that needs it must be read by now.
    return PreferenceStore(std::make_unique<PreferenceWriter>(std::move(database), name),
                           std::move(values), std::move(unknown));
}

void PreferenceStore::ReadAll(sqlite3* database, const std::string& name, Values& values,
                              Bytes& unknown) {
    Statement select(database, "SELECT key, value FROM prefs");
    while (select.Step()) {
        std::string key = ColumnText(select.Get(), 0);
        if (std::optional<Value> value = ReadValue(select.Get(), 1)) {
            values.emplace(std::move(key), std::move(*value));
        } else {
            Log::Warning("Preference '{}' in '{}' holds a value of an unknown kind; left as it is",
                         key, name);
            // Such a key is not put in _changed, so an ordinary save leaves its row alone.
            unknown.emplace(std::move(key), RawBytes(select.Get(), 1));
        }
    }
}

PreferenceStore PreferenceStore::WithoutDisk(const std::filesystem::path& file,
                                             const std::string& why) {
    Log::Error(
        "Cannot open the preference store '{}' ({}); it is left as it is and progress is "
        "not being saved",
        file.string(), why);
    return PreferenceStore(std::make_unique<PreferenceWriter>(nullptr, file.string(), why), {}, {});
}

PreferenceStore PreferenceStore::Open(const std::filesystem::path& file) {
    std::error_code ignored;
    // Asked before Connect, which creates a missing file; afterwards a file of the user's and one
    // just created would look alike.
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
    try {
        return Connect(file.string());
    } catch (const SqliteError& error) {
        // Only damage justifies moving the file. A locked or unreadable store may be fine on the
        // next run, so it stays where it is.
        if (!error.IsDamage()) {
            if (!existed) {
                RemoveCreated(file);
            }
            return WithoutDisk(file, error.what());
        }
        try {
            std::filesystem::path aside = MoveAside(file);
            Log::Error(
                "The preference store '{}' is damaged ({}); moved it to '{}' and started a new "
                "store",
                file.string(), error.what(), aside.string());
        } catch (const std::filesystem::filesystem_error& failure) {
            return WithoutDisk(file, std::string(error.what()) +
                                         ", and it cannot be moved aside: " + failure.what());
        }
    }
    try {
        return Connect(file.string());
    } catch (const SqliteError& error) {
        // No check of existed is needed: the old file has been moved away, so what is here now
        // came from this second attempt.
        RemoveCreated(file);
        return WithoutDisk(file, error.what());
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
    // get_if gives null when the key holds another type, so a wrong type and a missing key both
    // lead to the caller's fallback.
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
    // The key may have held a row of an unknown kind; left there, GetBytes would go on returning
    // the old bytes and Keys would list the key twice.
    _unknown.erase(std::string(key));
    _values.insert_or_assign(std::string(key), std::move(value));
    _changed.emplace(key);
}

std::string PreferenceStore::GetBytes(std::string_view key) const {
    if (auto found = _unknown.find(key); found != _unknown.end()) {
        return found->second;
    }
    auto found = _values.find(key);
    if (found == _values.end()) {
        // A missing key and an empty text both give an empty string; HasKey tells them apart.
        return {};
    }
    return std::visit(
        [](const auto& typed) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(typed)>, std::string>) {
                return typed;
            } else {
                return fmt::format("{}", typed);
            }
        },
        found->second);
}

bool PreferenceStore::HoldsString(std::string_view key) const {
    return Find<std::string>(key) != nullptr;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.contains(key) || _unknown.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const bool known = _values.erase(std::string(key)) > 0;
    const bool unknown = _unknown.erase(std::string(key)) > 0;
    // A key that was in neither map needs no delete on the disk, so it is not marked.
    if (known || unknown) {
        _changed.emplace(key);
    }
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    _unknown.clear();
    // The clear flag covers every earlier change. Sets made after this are marked again, so
    // DeleteAll followed by SetInt("a", 1) saves a clear together with the one row for 'a'.
    _changed.clear();
    _clearOnSave = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size() + _unknown.size());
    for (const auto& [key, value] : _values) {
        keys.push_back(key);
    }
    for (const auto& [key, bytes] : _unknown) {
        keys.push_back(key);
    }
    // Each map is sorted, but their concatenation is not: b, d from _values and c from _unknown
    // become b, c, d.
    std::ranges::sort(keys);
    return keys;
}

void PreferenceStore::SaveInBackground() {
    PreferenceChanges changes{.clear = _clearOnSave};
    for (const std::string& key : _changed) {
        // A key missing from _values was deleted since it was marked and travels as nullopt. A key
        // set three times since the last save gives one row with the last value. The keys come in
        // ascending order, which makes the end the right hint.
        auto found = _values.find(key);
        changes.rows.emplace_hint(
            changes.rows.end(), key,
            found == _values.end() ? std::nullopt : std::optional<Value>(found->second));
    }
    _writer->Queue(std::move(changes));
    // From here on the writer alone holds these changes, so a failed save cannot be repeated from
    // _changed.
    _changed.clear();
    _clearOnSave = false;
}

bool PreferenceStore::WaitForSaves() {
    return _writer->Wait();
}

SaveHealth PreferenceStore::Saving() const {
    return _writer->Health();
}

bool PreferenceStore::Save() {
    SaveInBackground();
    return WaitForSaves();
}

}  // namespace engine
