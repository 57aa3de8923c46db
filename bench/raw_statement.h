#pragma once

// Plain-engine helpers, and one prepared SELECT on its own read-only connection to a catalog table
// file, for the benchmarks that measure the catalog against the plain engine.

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench {

// Raises the connection's error unless `rc` is a success code.
inline void check(sqlite3 *db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

inline void exec(sqlite3 *db, const std::string &sql)
{
    check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr));
}

class RawStatement
{
public:
    // SELECT `columns` FROM "`table`" WHERE `where`, on dir/table.ADT opened with `key` (the
    // pragma literal of the table key).
    RawStatement(const std::filesystem::path &dir, const std::string &key, const std::string &table,
                 const std::string &columns, const std::string &where)
    {
        const std::string file = (dir / (table + ".ADT")).string();
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file);
        sqlite3_key(m_db, key.data(), int(key.size()));
        const std::string sql = "SELECT " + columns + " FROM \"" + table + "\" WHERE " + where;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    ~RawStatement()
    {
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_db);
    }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    // The statement reset, ready to step again (one without parameters).
    sqlite3_stmt *reset()
    {
        sqlite3_reset(m_stmt);
        return m_stmt;
    }
    // Binds the parameters afresh and returns the statement, ready to step.
    sqlite3_stmt *bind(int a)
    {
        sqlite3_reset(m_stmt);
        sqlite3_bind_int(m_stmt, 1, a);
        return m_stmt;
    }
    sqlite3_stmt *bind(int a, int b)
    {
        bind(a);
        sqlite3_bind_int(m_stmt, 2, b);
        return m_stmt;
    }
    sqlite3_stmt *bind(const std::string &a)
    {
        sqlite3_reset(m_stmt);
        sqlite3_bind_text(m_stmt, 1, a.c_str(), int(a.size()), SQLITE_STATIC);
        return m_stmt;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace bench
