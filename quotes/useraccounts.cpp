// TQuote: adding and deleting a user together with the user's client-settings column.

#include "quotes/quote.h"

#include "platform/db/database.h"
#include "platform/db/files.h"
#include "quotes/quoteschema.h"
#include "quotes/userid.h"
#include "quotes/userpassword.h"

namespace {

// The transaction's one key opens UserInfo (always encrypted) and an older plain
// ClientSettings alike.
db::Key accountsKey()
{
    return quotes::tableKey(quotes::quoteTable("ClientSettings"));
}

bool columnExists(db::Database &sql, const std::string &column)
{
    return sql.query("SELECT * FROM ClientSettings LIMIT 0").fieldExists(column);
}

} // namespace

void TQuote::pAddUserWithClientField(const std::string &InVal, const std::string &InUser,
                                     const std::string &InMachine, NewUser InFor)
{
    const std::string column = quotes::userColumn(InVal);
    if (fUserExists(InVal))
        return;
    {
        db::Transaction tx(m_installDirectory, accountsKey(), {"UserInfo", "ClientSettings"});
        db::Database &sql = tx.database();
        sql.exec("INSERT INTO UserInfo (SalesmanId, MachineName, UserName, Password, "
                 "SeeAllQuotes, AllowTransmit, ShowReports, UseClientSettings) "
                 "VALUES (?, ?, ?, ?, 1, ?, 1, 1)",
                 {InVal, InMachine.substr(0, 16), InUser.substr(0, 20),
                  quotes::hashUserPassword(InVal), InFor == NewUser::DealersOwn});
        // A column left from an earlier user of the same id keeps its values.
        if (!columnExists(sql, column)) {
            sql.exec("ALTER TABLE ClientSettings ADD COLUMN " + db::quoteName(column) + " " +
                     db::declaredType(db::logicalCol(column)));
            sql.exec("UPDATE ClientSettings SET " + db::quoteName(column) + " = CDefault");
        }
        tx.commit();
    }
    // The start makes the installation's first user before the store's tables open.
    if (tUserInfo.isOpen()) {
        tUserInfo.refresh();
        tUserInfo.findKey({InVal});
    }
}

void TQuote::pDeleteUserWithClientField()
{
    if (!tUserInfo.isOpen() || tUserInfo.isEmpty())
        return;
    const std::string id = tUserInfo.field("SalesmanId").asString();
    const std::string column = quotes::userColumn(id);
    {
        db::Transaction tx(m_installDirectory, accountsKey(), {"UserInfo", "ClientSettings"});
        db::Database &sql = tx.database();
        sql.exec("DELETE FROM UserInfo WHERE SalesmanId = ?", {id});
        if (columnExists(sql, column))
            db::dropColumn(sql, "ClientSettings", column);
        tx.commit();
    }
    tUserInfo.refresh();
}
