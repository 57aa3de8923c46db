/*
 * Turns a new quote store into the previous layout. It drops one QuoteHeaders column, rebuilds
 * UserInfo from the current definition with a narrower Password column, and inserts a single user.
 */
#include "demo/previous_store.h"

#include "platform/db/database.h"
#include "platform/db/files.h"
#include "quotes/quoteschema.h"

namespace demo {

void makePreviousLayout(const std::filesystem::path &dir, const db::Key &key,
                        const std::string &userId)
{
    db::dropColumn(dir, "QuoteHeaders", key, "SixWeekLeadTime");

    db::TableDef users = quotes::toTableDef(quotes::quoteTable("UserInfo"));
    for (db::Column &column : users.columns)
        if (column.name == "Password")
            column.width = 10;
    // Deleting and recreating the table loses every UserInfo row, so the user inserted below is
    // the only one left.
    db::deleteTable(dir, "UserInfo");
    db::createTable(dir, users, key);
    db::Transaction tx(dir, key, {"UserInfo"});
    // Both bound values are userId, so the password is stored as the plain id.
    tx.database().exec("INSERT INTO UserInfo (SalesmanId, Password, SeeAllQuotes, AllowTransmit, "
                       "ShowReports, UseClientSettings) VALUES (?, ?, 1, 1, 1, 0)",
                       {userId, userId});
    tx.commit();
}

} // namespace demo
