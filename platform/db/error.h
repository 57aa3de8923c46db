#pragma once

// The typed errors of the table layer. Every SQLite result code is converted in one place
// (sqlite.cpp) into one of these, carrying the file, table or statement it concerns.

#include <stdexcept>
#include <string>

namespace db {

class Error : public std::runtime_error
{
public:
    // `context` names the file, table or statement; it is part of what().
    Error(const std::string &message, std::string context, int code = 0);
    const std::string &context() const { return m_context; }
    int code() const { return m_code; } // the SQLite result code, 0 when none
private:
    std::string m_context;
    int m_code;
};

// The table file does not exist in its directory.
class TableNotFound : public Error
{
public:
    using Error::Error;
};
// The file is encrypted with another key, or is not a table at all.
class BadPassword : public Error
{
public:
    using Error::Error;
};
// A table that must be encrypted was found as a plain file (a key that is encryptedOnly()).
class NotEncrypted : public Error
{
public:
    using Error::Error;
};
// A column name the table does not have.
class FieldNotFound : public Error
{
public:
    using Error::Error;
};
// An index name the table does not have.
class IndexNotFound : public Error
{
public:
    using Error::Error;
};
// A post or statement would give two rows the same key of a unique index; nothing changed.
class UniqueViolation : public Error
{
public:
    using Error::Error;
};
// A statement stopped at a row its check_row() refused (database.h).
class RowRefused : public Error
{
public:
    using Error::Error;
};
// Another connection or process holds the file and did not let go within the busy timeout.
class Busy : public Error
{
public:
    using Error::Error;
};
// A value that does not fit its column (ShortInt out of range, a malformed date).
class ValueError : public Error
{
public:
    using Error::Error;
};
// An operation that the dataset's state does not allow (write outside edit/insert, no
// current row, table closed).
class StateError : public Error
{
public:
    using Error::Error;
};
// A disk, I/O or file-system failure (also an injected one); the operation did not happen.
class IoError : public Error
{
public:
    using Error::Error;
};
// A write that found no room: the disk or the user's quota is full, or the file reached the
// process's file-size limit; the operation did not happen.
class DiskFull : public IoError
{
public:
    using IoError::IoError;
};

} // namespace db
