#pragma once

// The errors the quote store raises when one of its tables cannot be used, each naming the
// table so that a window can say which one in the dealer's words.

#include "platform/db/error.h"

#include <string>

namespace quotes {

// A table of the quote store could not be opened: missing, encrypted with another key or not
// a table, a refused layout, held by another program, a disk failure. what() is "The quote
// table <table> could not be opened: " followed by the table layer's text, which names the
// file; code() is the table layer's.
class QuoteTableError : public db::Error
{
public:
    QuoteTableError(std::string table, const db::Error &cause);
    const std::string &table() const { return m_table; }   // "UserInfo"
    const std::string &reason() const { return m_reason; } // the table layer's text
protected:
    QuoteTableError(std::string table, std::string reason, const std::string &message);

private:
    std::string m_table;
    std::string m_reason;
};

// UserInfo still keeps its passwords in the older 10-character Password column; the updater
// upgrades it. what() is "The user table has an older layout; run Ostrelle to upgrade it".
class UserTableOutdated : public QuoteTableError
{
public:
    explicit UserTableOutdated(std::string reason);
};

} // namespace quotes
