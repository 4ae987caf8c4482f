#pragma once
// The few SQLite calls the preference store and its writer make, with failures as exceptions and
// statements that finalise themselves. Internal to engine/storage: nothing above the engine names
// SQLite, and this header keeps sqlite3.h out of the store's own headers.
//
//   Execute(database, "BEGIN IMMEDIATE");
//   Statement upsert(database, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
//   upsert.BindText(1, key);
//   upsert.BindInt(2, 5);
//   upsert.RunOnce();
//
// Traps: a connection is used by one thread at a time; a Statement must die before its database.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}
    // The database's last error.
    explicit SqliteError(sqlite3* database);

    // SQLite finds the file is not a database or is corrupt; only then may it be moved aside.
    bool IsDamage() const;

private:
    int _code;
};

struct CloseSqlite {
    void operator()(sqlite3* database) const;
};
using SqliteDatabase = std::unique_ptr<sqlite3, CloseSqlite>;

void Execute(sqlite3* database, const char* sql);

class Statement {
public:
    Statement(sqlite3* database, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Get() const { return _statement; }

    void BindText(int index, std::string_view text);
    void BindInt(int index, int value);
    void BindInt64(int index, std::int64_t value);
    void BindDouble(int index, double value);
    // SQLite keeps no NaN: it stores a NaN as NULL, which the store reads back as a NaN float.
    void BindFloat(int index, float value);

    // True while rows come; false when the statement is done.
    bool Step();
    // Runs the statement to its end and makes it ready for new bindings.
    void RunOnce();

private:
    void Check(int result);

    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

// The text of a column of the current row; empty for NULL.
std::string ColumnText(sqlite3_stmt* statement, int column);
std::int64_t ColumnInt64(sqlite3_stmt* statement, int column);
double ColumnDouble(sqlite3_stmt* statement, int column);

}  // namespace engine
