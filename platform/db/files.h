#pragma once

// Table files: "<Name>.ADT" in a directory, each one SQLCipher database holding that one
// table and its named indexes. Names are matched without regard to case. These functions
// work on closed tables: close every dataset on a table before emptying, deleting,
// re-keying or changing its columns (other processes included).

#include "platform/db/key.h"
#include "platform/db/schema.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace db {

class Database;

// How long a connection waits for another one (in this or another process) to let go of a
// file before it raises Busy; process-wide, 10 s unless changed. Applies to later opens.
void setBusyTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds busyTimeout();

// The file of table `name` in `dir` ("<name>.ADT", any case; an exact match wins), or
// nullopt. `name` must not contain a path separator (raises ValueError), so a crafted name
// cannot reach outside the directory.
std::optional<std::filesystem::path> findTableFile(const std::filesystem::path &dir,
                                                   std::string_view name);
bool tableExists(const std::filesystem::path &dir, std::string_view name);
// Raises the error of a table file findTableFile did not find: IoError when `dir` itself
// cannot be read (its permissions), else TableNotFound; both name the file.
[[noreturn]] void raiseTableFileMissing(const std::filesystem::path &dir, std::string_view name);

// Creates "<def.name>.ADT" in `dir` with the columns in order and the indexes, encrypted
// with `key` (plain when the key is plain). The file appears whole or not at all, and never
// replaces one: raises Error when a table of that name exists, also when another process
// created it while this one was writing; ValueError for an empty or duplicate column name
// or an index on an unknown column.
void createTable(const std::filesystem::path &dir, const TableDef &def, const Key &key);

// The schema stored in the table's file. Raises TableNotFound, BadPassword.
TableDef readTableDef(const std::filesystem::path &dir, std::string_view name, const Key &key);

// Removes the table's file (and a leftover journal). Raises TableNotFound, IoError, and
// StateError while a dataset or connection of this process has the file open.
void deleteTable(const std::filesystem::path &dir, std::string_view name);

// Deletes every row, keeping columns and indexes. Raises TableNotFound, BadPassword, Busy.
void emptyTable(const std::filesystem::path &dir, std::string_view name, const Key &key);

// Re-writes the table encrypted with `key` (encryptTable: a plain table becomes encrypted;
// an already encrypted one is left as it is) or plain (decryptTable: the table must open with
// `key`). The new file is written beside the old one and renamed over it: on any failure the
// original stays intact and the error is raised (TableNotFound, BadPassword, IoError).
// Precondition: the table is open nowhere, in no process: a dataset or connection that has it
// open would go on using the replaced file and its changes would be lost. Raises StateError
// when a dataset, Database or Transaction of this process has it open (other processes
// cannot be detected; that part is the caller's).
void encryptTable(const std::filesystem::path &dir, std::string_view name, const Key &key);
void decryptTable(const std::filesystem::path &dir, std::string_view name, const Key &key);

// Gives an existing table every index of `indexes` that it lacks or holds in another form
// (other key columns, uniqueness or case rule), all in one transaction; its other indexes
// stay. Files written before an index was added or changed get it when opened this way.
// Returns whether anything changed. Raises TableNotFound, BadPassword, Busy, ValueError (an
// index on an unknown column) and UniqueViolation (rows that break a unique index), in which
// cases the file is left as it was.
bool updateIndexes(const std::filesystem::path &dir, std::string_view name, const Key &key,
                   const std::vector<IndexDef> &indexes);

// Adds a column at the end (existing rows read it as NULL). Raises Error when the column
// exists, TableNotFound, BadPassword.
void addColumn(const std::filesystem::path &dir, std::string_view name, const Key &key,
               const Column &column);
// Drops a column by rebuilding the table in one transaction (indexes on it are dropped too).
// Raises FieldNotFound when the table has no such column.
void dropColumn(const std::filesystem::path &dir, std::string_view name, const Key &key,
                std::string_view column);
// The same on a transaction's connection (Transaction::database(), which names the table), so
// the rebuild commits or rolls back with the transaction's other changes.
void dropColumn(Database &database, std::string_view name, std::string_view column);

} // namespace db
