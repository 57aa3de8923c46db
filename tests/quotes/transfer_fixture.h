#pragma once

// A quote store with the sample quote 1207 of customer 345, a folder for transfer sets, and
// helpers that read what a set left on disk.

#include "tests/fixtures/quote_faults.h"

#include "platform/db/database.h"
#include "platform/os/env.h"
#include "quotes/transferset.h"

#include <fstream>
#include <string>
#include <vector>

namespace transfertest {

// The names in a folder, sorted (folders included, so a staging folder left behind shows).
inline std::vector<std::string> entries(const std::filesystem::path &dir)
{
    return os::env().listFolder(dir, "*", true);
}

// Whether a file begins as a plain SQLite file does; an encrypted table does not.
inline bool isPlainFile(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return std::string(head, 15) == "SQLite format 3";
}

// Rows of a table file of a set, read with the store's key.
inline int rowsIn(const std::filesystem::path &dir, const std::string &stem,
                  const std::string &where = "")
{
    db::Database sql(dir, fixtures::quoteStoreKey());
    return static_cast<int>(
        sql.query("SELECT count(*) FROM " + db::quoteName(stem) + " " + where).field(0).asInt());
}

class TransferTest : public fixtures::QuoteStoreTest
{
protected:
    TransferTest() : QuoteStoreTest(1300)
    {
        openLinked();
        fixtures::setRow(m_quote.Dealer, {{"EMailReplyTo", "orders@demo-kitchens.example"},
                                          {"PassWord", "Tz8q4m"}});
        fixtures::addSampleQuote(m_quote, 1207, {{"LastName", "Okafor"}, {"Notes", "Side door"}});
        fixtures::addSampleQuote(m_quote, 5, {{"LastName", "Lindqvist"}});
        EXPECT_TRUE(m_quote.FindQuote(1207));
    }

    // The store's rows of one table, as text lines (lock columns included).
    std::string storeRows(const std::string &select)
    {
        return fixtures::storeRows(m_dir.path(), select);
    }

    fixtures::ScratchDir m_set;
};

} // namespace transfertest
