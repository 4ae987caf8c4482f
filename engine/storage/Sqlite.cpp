/*
 * Wraps the calls that prepare, bind and run SQL so that a failing result code becomes a
 * SqliteError built from the connection's last error. A Statement is prepared once, then bound,
 * run and reset for each use.
 */
#include "engine/storage/Sqlite.h"

#include <sqlite3.h>

namespace engine {

SqliteError::SqliteError(sqlite3* database)
    : SqliteError(sqlite3_extended_errcode(database), sqlite3_errmsg(database)) {}

bool SqliteError::IsDamage() const {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX, 779, gives 779 &
    // 0xff = 11, SQLITE_CORRUPT.
    int primary = _code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void CloseSqlite::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void Execute(sqlite3* database, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw SqliteError(database);
    }
}

Statement::Statement(sqlite3* database, const char* sql) : _database(database) {
    if (sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr) != SQLITE_OK) {
        throw SqliteError(database);
    }
}

Statement::~Statement() {
    sqlite3_finalize(_statement);
}

void Statement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view need not outlive
    // it.
    Check(sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void Statement::BindInt(int index, int value) {
    Check(sqlite3_bind_int(_statement, index, value));
}

void Statement::BindInt64(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(_statement, index, value));
}

void Statement::BindDouble(int index, double value) {
    Check(sqlite3_bind_double(_statement, index, value));
}

void Statement::BindFloat(int index, float value) {
    Check(sqlite3_bind_double(_statement, index, static_cast<double>(value)));
}

bool Statement::Step() {
    int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        throw SqliteError(_database);
    }
    return false;
}

void Statement::RunOnce() {
    Step();
    // Binding to a statement that has been stepped fails until it is reset. The reset keeps the
    // old bindings, so a parameter holds its last value until it is bound again.
    sqlite3_reset(_statement);
}

void Statement::Check(int result) {
    if (result != SQLITE_OK) {
        throw SqliteError(_database);
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text call comes first because it may convert the value, and the byte count then measures
    // the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::int64_t ColumnInt64(sqlite3_stmt* statement, int column) {
    return sqlite3_column_int64(statement, column);
}

double ColumnDouble(sqlite3_stmt* statement, int column) {
    return sqlite3_column_double(statement, column);
}

}  // namespace engine
