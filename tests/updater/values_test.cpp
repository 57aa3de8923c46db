// Every value of the dealer's store through Ostrelle: each store of the table below has a value
// in every column of every row of the ten tables, and after the run each is compared with the
// store before it. Only the changes listed in expectedAfter() may differ.

#include "ostrelle_fixture.h"

#include "demo/previous_store.h"

namespace updater_test {
namespace {

const char *const kUsers[] = {"A1B2C3", "Z9Y8X7"};

struct StoreCase
{
    const char *name;
    const char *edition; // the run's edition argument
    bool previousLayout; // QuoteHeaders without SixWeekLeadTime, passwords in the clear
    int quotes;          // each with two rooms of three parts, a mod and an add-on
    bool fresh;          // only the dealer, user and version tables: no upgrade
};

void exec(const fs::path &dir, const std::vector<std::string> &tables, const std::string &sql)
{
    db::Transaction tx(dir, storeKey(), tables);
    tx.database().exec(sql);
    tx.commit();
}

// "(a), (b), ..." of `n` rows made by `row`.
std::string rowsOf(int n, const std::function<std::string(int)> &row)
{
    std::string values;
    for (int i = 1; i <= n; ++i)
        values += (i > 1 ? ", (" : "(") + row(i) + ")";
    return values;
}

// Quotes 1..n with their rooms, parts, mods and add-ons, two ship-to entries and the users;
// then every column left NULL gets a value of its type that differs from row to row.
void fillStore(const fs::path &dir, int n, bool clearPasswords)
{
    exec(dir, {"QuoteHeaders"}, "INSERT INTO QuoteHeaders (QuoteNo) VALUES " + rowsOf(n, [](int q) {
                                    return std::to_string(q);
                                }));
    exec(dir, {"QuoteRooms"},
         "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo) VALUES " + rowsOf(2 * n, [](int i) {
             const std::string room = std::to_string(1 + i % 2);
             return std::to_string((i + 1) / 2) + ", " + room + ", " + room;
         }));
    exec(dir, {"QuoteParts", "QuoteRooms"},
         "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId) SELECT QuoteNo, RoomId, p.PartId "
         "FROM QuoteRooms, (SELECT 1 AS PartId UNION ALL SELECT 2 UNION ALL SELECT 3) p");
    exec(dir, {"QuoteMods", "QuoteParts"},
         "INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId) SELECT QuoteNo, RoomId, "
         "PartId, 1 FROM QuoteParts WHERE PartId = 1");
    exec(dir, {"QuoteAddOns", "QuoteHeaders"},
         "INSERT INTO QuoteAddOns (QuoteNo, RoomId, AddOnId) SELECT QuoteNo, 1, 1 FROM "
         "QuoteHeaders");
    exec(dir, {"QuoteShipTo"}, "INSERT INTO QuoteShipTo (RecNo) VALUES (1), (2)");
    exec(dir, {"UserInfo"}, "DELETE FROM UserInfo");
    for (const char *user : kUsers) {
        db::Transaction tx(dir, storeKey(), {"UserInfo"});
        tx.database().exec(
            "INSERT INTO UserInfo (SalesmanId, Password) VALUES (?, ?)",
            {user, clearPasswords ? std::string(user) : quotes::hashUserPassword(user)});
        tx.commit();
    }
    const std::string memo(300, 'm');
    for (std::string_view name : quotes::upgradeSetTables()) {
        const std::string table(name);
        db::Transaction tx(dir, storeKey(), {table});
        for (const db::Column &c : db::readTableDef(dir, table, storeKey()).columns) {
            std::string value;
            switch (c.type) {
            case db::ColumnType::Char:
                value = "substr('v' || rowid || 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 1, " +
                        std::to_string(c.width) + ")";
                break;
            case db::ColumnType::Integer:
            case db::ColumnType::ShortInt:
                value = "10 + rowid";
                break;
            case db::ColumnType::Double:
            case db::ColumnType::Money:
                value = "rowid + 0.375";
                break;
            case db::ColumnType::Logical:
                value = "1";
                break;
            case db::ColumnType::Date:
                value = "'2026-03-04'";
                break;
            case db::ColumnType::TimeStamp:
                value = "'2026-03-04 05:06:07.000'";
                break;
            case db::ColumnType::Memo:
                value = "'memo ' || rowid || ' " + memo + "'";
                break;
            case db::ColumnType::Blob:
                value = "x'00ff'";
                break;
            }
            tx.database().exec("UPDATE " + db::quoteName(table) + " SET " + db::quoteName(c.name) +
                               " = " + value + " WHERE " + db::quoteName(c.name) + " IS NULL");
        }
        tx.commit();
    }
}

const std::vector<std::string> kArgs = {"AC", "3.60", "12/01/2026"};

std::map<std::string, Rows> sorted(std::map<std::string, Rows> tables)
{
    for (auto &[table, rows] : tables)
        std::sort(rows.begin(), rows.end());
    return tables;
}

// The store before the run with the changes the run makes to it.
std::map<std::string, Rows> expectedAfter(std::map<std::string, Rows> tables, const StoreCase &c,
                                          const fs::path &templates)
{
    // The dealer's port is "21" or "999"; the filled one is neither.
    for (Row &dealer : tables["Dealer"])
        dealer["EMailSMTPPortId"] = "t:999";
    // The version rows of the run; the download rows emptied, added when missing.
    Rows &versions = tables["VersionInfo"];
    // An empty text is stored as NULL.
    const auto setRow = [&](const std::string &category, const std::string &text, bool add) {
        const std::string value = text.empty() ? "NULL" : "t:" + text;
        for (Row &row : versions)
            if (row["VersionCategory"] == "t:" + category) {
                row["VersionInfo"] = value;
                return;
            }
        if (add)
            versions.push_back({{"VersionCategory", "t:" + category}, {"VersionInfo", value}});
    };
    setRow("VersionData", "AC", true);
    setRow("ProgramVersion", "3.60", true);
    setRow("VersionDate", "12/01/2026", true);
    setRow("ProgramType", c.edition[0] ? c.edition : "Qd", false);
    for (const char *row : {"DownLoadFile", "DownLoadType", "DownLoadTypeInt", "FileSize",
                            "NewVersionDate", "PastEffectiveDate", "VPDownLoaded"})
        setRow(row, "", true);
    if (c.fresh) {
        // A new installation's quote tables are the templates, rows and all.
        for (auto &[table, rows] : tables)
            if (table.starts_with("Quote"))
                rows = tableRows(templates, table);
        return sorted(std::move(tables));
    }

    // The counter follows the highest quote number.
    for (Row &control : tables["QuoteControl"]) {
        for (auto &[column, value] : control)
            value = "NULL";
        control["QuoteNo"] = "i:" + std::to_string(c.quotes + 1);
    }
    tables["QuoteControl"].resize(1);
    if (c.previousLayout) {
        // The column the older headers lack, stored as false; the passwords hashed.
        for (Row &header : tables["QuoteHeaders"])
            header["SixWeekLeadTime"] = "i:0";
        for (Row &user : tables["UserInfo"])
            user["Password"] = "<hash of id>";
    }
    return sorted(std::move(tables));
}

class KeptValuesTest : public OstrelleTest, public ::testing::WithParamInterface<StoreCase>
{
protected:
    // The quote folder of the case's edition, a copy of the demo's for the other editions.
    fs::path storeDir()
    {
        const std::string edition = GetParam().edition;
        if (edition.empty() || edition == "Qd")
            return quotes();
        const fs::path dir = root() / "Data" / (edition + "Quotes");
        fs::copy(quotes(), dir, fs::copy_options::recursive);
        std::ofstream(root() / "Ads.ini", std::ios::app)
            << edition << "Quotes=Data/" << edition << "Quotes;ADT\n"
            << edition << "Pricing=Data/Pricing;ADT\n";
        return dir;
    }
};

TEST_P(KeptValuesTest, EveryValueIsKeptButTheListedChanges)
{
    const StoreCase &c = GetParam();
    quotes::setPasswordHashIterationsForTests(1000);
    const fs::path dir = storeDir();
    if (c.previousLayout)
        demo::makePreviousLayout(dir, storeKey(), kUsers[0]);
    fillStore(dir, c.quotes, c.previousLayout);
    if (c.fresh)
        for (const fs::directory_entry &e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().filename().string().starts_with("Quote"))
                fs::remove(e.path());
    os::UserKeyStore().writeString("DealerID", kUsers[0]);
    const std::map<std::string, Rows> before = storeValues(dir);
    ASSERT_EQ(before.at("QuoteParts").size(), c.fresh ? 0u : 6u * c.quotes);

    std::vector<std::string> args = kArgs;
    if (c.edition[0])
        args.push_back(c.edition);
    const RunResult r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::map<std::string, Rows> after = storeValues(dir);
    const std::map<std::string, Rows> expected = expectedAfter(before, c, dir / "FloppyFiles");
    for (const auto &[table, rows] : expected) {
        SCOPED_TRACE(table);
        ASSERT_EQ(after.at(table).size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const auto &[column, value] : rows[i])
                EXPECT_EQ(after.at(table)[i].at(column), value) << column << " of row " << i;
        // No column appears that the store before lacked, but those listed.
        if (!rows.empty()) {
            EXPECT_EQ(after.at(table).front().size(), rows.front().size());
        }
    }
    quotes::setPasswordHashIterationsForTests(quotes::kPasswordHashIterations);
}

INSTANTIATE_TEST_SUITE_P(Stores, KeptValuesTest,
                         ::testing::Values(StoreCase{"Fresh", "Qd", false, 2, true},
                                           StoreCase{"CurrentLayout", "Qd", false, 3, false},
                                           StoreCase{"PreviousLayout", "", true, 3, false},
                                           StoreCase{"EditionVM", "VM", false, 2, false},
                                           StoreCase{"EditionFA", "FA", true, 2, false},
                                           StoreCase{"EditionVT", "VT", false, 2, false},
                                           StoreCase{"EditionVTFA", "VTFA", true, 2, false},
                                           StoreCase{"Large", "Qd", false, 400, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace updater_test
