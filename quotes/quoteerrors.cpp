/*
 * Builds the quote store's table errors. The public constructor wraps a table-layer error into a
 * message naming the table. Both constructors pass through the protected one, which keeps the
 * table and reason apart from that message.
 */
#include "quotes/quoteerrors.h"

#include <utility>

namespace quotes {

QuoteTableError::QuoteTableError(std::string table, const db::Error &cause)
    : QuoteTableError(table, cause.what(),
                      "The quote table " + table + " could not be opened: " + cause.what())
{
}

QuoteTableError::QuoteTableError(std::string table, std::string reason, const std::string &message)
    : db::Error(message, {}), m_table(std::move(table)), m_reason(std::move(reason))
{
}

UserTableOutdated::UserTableOutdated(std::string reason)
    : QuoteTableError("UserInfo", std::move(reason),
                      "The user table has an older layout; run Ostrelle to upgrade it")
{
}

} // namespace quotes
