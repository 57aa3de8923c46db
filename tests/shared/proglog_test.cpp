// The program log on real encrypted tables in the pricing folder that "ControlConn" points at
// after the edition switch.

#include "shared/proglog.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "shared_fixture.h"

#include <gmock/gmock.h>

namespace {

using namespace sharedtest;
using ::testing::ElementsAre;

// Each test starts from the shared fixture's installation: the connections are switched to the
// "Qd" edition and the eight log tables are created empty in the pricing folder.
class ProgLogTest : public SharedTest
{
protected:
    // Opens a new connection to the pricing folder with the fixture's key on every call. The rows
    // are therefore read apart from the log module's own datasets.
    db::Query rows(const std::string &sql) const
    {
        return db::Database(pricing(), key()).query(sql);
    }
    // Adds one server row where only Level and Name vary. User "mailer", password, port 587 and
    // authentication 1 are fixed, and the server lookup test checks them field by field. The table
    // name is joined into the SQL text, so only the fixed names used here are passed.
    void addServer(const std::string &table, int level, const std::string &name)
    {
        db::Database(pricing(), key())
            .exec("INSERT INTO " + table +
                      " (Level, Name, \"User\", Password, Port, Authentication) "
                      "VALUES (?, ?, 'mailer', 'Pw-77', 587, 1)",
                  {level, name});
    }
};

// Constructing the module leaves every dataset closed. The eight datasets listed match the eight
// tables that proglog::logTables() names.
TEST_F(ProgLogTest, CreatingTheModuleOpensNoTable)
{
    TDMProgLog fresh;
    for (const db::Table *t :
         {&fresh.TProgramLog, &fresh.TScanProgLog, &fresh.tReportLog, &fresh.tDebugLog,
          &fresh.tMailServerLog, &fresh.TArchiveLog, &fresh.tMailServer, &fresh.tFtpServer})
        EXPECT_FALSE(t->isOpen()) << t->tableName();
    EXPECT_EQ(proglog::logTables().size(), 8u);
}

// Each writer adds exactly one row stamped from the fixture's clock and user. The user "clerk" is
// stored upper-cased, and 14:05:07.250 splits into Time 50707000 and Millisecs 250. ProgramLog,
// ArchiveLog and ScanProgLog stay open after a write, while ReportLog, DebugLog and MailServerLog
// are closed again.
TEST_F(ProgLogTest, EveryWriterStoresOneRowOfValuesAndLeavesItsTableAsItKeepsIt)
{
    // The archive log has to be opened first. Writing to it while it is closed raises
    // db::StateError, as a later test shows.
    DMProgLog->pOpenArchiveLog();
    struct Case
    {
        const char *table;
        std::function<void()> write;
        const db::Table *dataset;
        bool staysOpen;
    };
    TDMProgLog &log = *DMProgLog;
    const std::vector<Case> cases = {
        {"ProgramLog", [&] { log.pWriteLog("Start", "Program started"); }, &log.TProgramLog, true},
        {"ReportLog", [&] { log.pWriteReportLog("Print", "Quote 12"); }, &log.tReportLog, false},
        {"DebugLog", [&] { log.pWriteDebug("Dbg", "Step 3"); }, &log.tDebugLog, false},
        {"MailServerLog", [&] { log.pWriteMailLog("Send", "Mail out"); }, &log.tMailServerLog,
         false},
        {"ArchiveLog", [&] { log.pWriteArchiveLog("Arch", "Moved 4"); }, &log.TArchiveLog, true},
        {"ScanProgLog", [&] { log.pWriteScanLog("Scan", "At door", "CAB-77", 4411); },
         &log.TScanProgLog, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        c.write();
        db::Query q = rows(std::string("SELECT * FROM ") + c.table);
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field("Username").asString(), "CLERK");
        EXPECT_EQ(q.field("Date").asString(), "2026-03-09");
        EXPECT_EQ(q.field("Time").asInt(), 50707000); // 14:05:07 = 50707 s
        EXPECT_EQ(q.field("Millisecs").asInt(), 250);
        EXPECT_EQ(c.dataset->isOpen(), c.staysOpen);
    }
    db::Query scan = rows("SELECT * FROM ScanProgLog");
    EXPECT_EQ(scan.field("RecNo").asInt(), 1);
    EXPECT_EQ(scan.field("BadgeNo").asInt(), 4411);
    EXPECT_EQ(scan.field("Item").asString(), "CAB-77");
    // pWriteScanLog fills RecNo, BadgeNo and Item but leaves TimeDate null. The table starts
    // empty, so its first record number is 1.
    EXPECT_TRUE(scan.field("TimeDate").isNull());
}

// A new record number is the highest stored one plus one, so the row inserted with RecNo 41 makes
// the next rows 42 and 43. Type is cut to 8 characters ("Very lon") and Description to 80.
TEST_F(ProgLogTest, RecordNumbersFollowTheHighestAndTextsAreCut)
{
    db::Database(pricing(), key()).exec("INSERT INTO ProgramLog (RecNo, Type) VALUES (41, 'Old')");
    DMProgLog->pWriteLog("Very long type", std::string(90, 'd'));
    // Moves the clock to 00:00:01.005 on the next day, which gives Time 1000 and Millisecs 5.
    env.clock = text::encodeDateTime({2026, 3, 10}, {0, 0, 1, 5});
    DMProgLog->pWriteLog("B", "second");
    db::Query q = rows("SELECT RecNo, Type, Description, Date, Time, Millisecs FROM ProgramLog "
                       "ORDER BY RecNo");
    ASSERT_EQ(q.recordCount(), 3);
    q.next();
    EXPECT_EQ(q.field("RecNo").asInt(), 42);
    EXPECT_EQ(q.field("Type").asString(), "Very lon");
    EXPECT_EQ(q.field("Description").asString(), std::string(80, 'd'));
    q.next();
    EXPECT_EQ(q.field("RecNo").asInt(), 43);
    EXPECT_EQ(q.field("Date").asString(), "2026-03-10");
    EXPECT_EQ(q.field("Time").asInt(), 1000);
    EXPECT_EQ(q.field("Millisecs").asInt(), 5);
}

// pWriteScanLogWithDateTime takes Time and Millisecs from the given value: 7:30:15.999 gives
// 27015000 and 999. Date still comes from the clock, not from the given day.
TEST_F(ProgLogTest, AScanRowWithItsOwnTimeKeepsTodaysDate)
{
    const double when = text::encodeDateTime({2025, 12, 24}, {7, 30, 15, 999});
    DMProgLog->pWriteScanLogWithDateTime("Scan", "Late", "DR-1", 7, when);
    db::Query q = rows("SELECT Date, Time, Millisecs FROM ScanProgLog");
    EXPECT_EQ(q.field("Date").asString(), "2026-03-09");
    EXPECT_EQ(q.field("Time").asInt(), (7 * 3600 + 30 * 60 + 15) * 1000);
    EXPECT_EQ(q.field("Millisecs").asInt(), 999);
}

// Write failures reach the caller as exceptions. Three cases raise: a closed archive log, a
// deleted table, and an edition whose alias has no folder entry in Ads.ini.
TEST_F(ProgLogTest, AClosedArchiveLogOrAMissingTableRaises)
{
    EXPECT_THROW(DMProgLog->pWriteArchiveLog("A", "closed"), db::StateError);
    db::deleteTable(pricing(), "DebugLog");
    EXPECT_THROW(DMProgLog->pWriteDebug("D", "gone"), db::TableNotFound);
    // An alias that names no folder.
    writeAdsIni(program() / "Ads.ini");
    DMConnections->pSetConnectionsForLocal("VT");
    EXPECT_THROW(DMProgLog->pWriteLog("P", "nowhere"), db::TableNotFound);
}

// Each filter function returns true only when at least one row passes. With no passing rows, or
// with a filter on an unknown column, it returns false and leaves the table unfiltered, so all
// three rows count again.
TEST_F(ProgLogTest, FiltersCountThePassingRowsAndAFilterThatCannotApplyGivesFalse)
{
    for (const char *type : {"Start", "Stop", "Start"})
        DMProgLog->pWriteLog(type, "x");
    DMProgLog->pWriteScanLog("Scan", "one", "B-1", 1);
    DMProgLog->pWriteScanLog("Scan", "two", "A-2", 2);
    // Closing the log first shows that fFilterProgramLog opens the table itself.
    DMProgLog->pCloseProgLog();

    EXPECT_TRUE(DMProgLog->fFilterProgramLog(db::Filter().equal("Type", "Start")));
    EXPECT_TRUE(DMProgLog->TProgramLog.isOpen());
    EXPECT_EQ(DMProgLog->TProgramLog.recordCount(), 2);
    EXPECT_FALSE(DMProgLog->fFilterProgramLog(db::Filter().equal("Type", "Crash")));
    EXPECT_FALSE(DMProgLog->fFilterProgramLog(db::Filter().equal("NoSuchColumn", "x")));
    EXPECT_FALSE(DMProgLog->TProgramLog.filtered());
    EXPECT_EQ(DMProgLog->TProgramLog.recordCount(), 3);

    EXPECT_TRUE(DMProgLog->fFilterScanProgLog(db::Filter().equal("Type", "Scan")));
    // After filtering, the scan log's current row is the last passing row, A-2, not the first.
    EXPECT_EQ(DMProgLog->TScanProgLog.field("Item").asString(), "A-2"); // the last row
    DMProgLog->pResetScanProgLogFilter();
    EXPECT_FALSE(DMProgLog->TScanProgLog.filtered());

    // The archive filter does not open its table, so the closed archive log gives false.
    EXPECT_FALSE(DMProgLog->fFilterArchiveLog(db::Filter().equal("Type", "A"))); // closed
    DMProgLog->pOpenArchiveLog();
    DMProgLog->pWriteArchiveLog("A", "kept");
    EXPECT_TRUE(DMProgLog->fFilterArchiveLog(db::Filter().equal("Type", "A")));
    DMProgLog->pResetArchiveLogFilter();
    // Emptying removes every row but keeps the table open.
    DMProgLog->pEmptyArchiveLog();
    EXPECT_TRUE(DMProgLog->TArchiveLog.isOpen());
    EXPECT_EQ(DMProgLog->TArchiveLog.recordCount(), 0);
}

// pSetDebugLogDatabaseName points DebugLog at another folder that holds its own set of log tables,
// and opens it there. Later debug writes land only in that folder.
TEST_F(ProgLogTest, MaintenanceMovesATableAndDropsItsLinks)
{
    const fs::path other = root() / "other";
    fs::create_directories(other);
    proglog::createLogTables(other, key());
    DMProgLog->pSetDebugLogDatabaseName(other);
    EXPECT_TRUE(DMProgLog->tDebugLog.isOpen());
    DMProgLog->pWriteDebug("D", "moved");
    EXPECT_EQ(db::Database(other, key()).query("SELECT * FROM DebugLog").recordCount(), 1);
    EXPECT_TRUE(logRows("DebugLog").empty());

    DMProgLog->pWriteScanLog("Scan", "one", "B-1", 1);
    DMProgLog->pSetScanLogItemIndex();
    EXPECT_EQ(DMProgLog->TScanProgLog.indexName(), "ITEMINDEX");
    DMProgLog->TScanProgLog.setFilter(db::Filter().equal("Type", "None"));
    DMProgLog->TScanProgLog.setFiltered(true);
    // pRemoveLink drops the index and the filter set above while keeping the table open, so the
    // one stored row is visible again.
    DMProgLog->pRemoveLink(DMProgLog->TScanProgLog);
    EXPECT_TRUE(DMProgLog->TScanProgLog.isOpen());
    EXPECT_EQ(DMProgLog->TScanProgLog.indexName(), "");
    EXPECT_FALSE(DMProgLog->TScanProgLog.filtered());
    EXPECT_EQ(DMProgLog->TScanProgLog.recordCount(), 1);
}

// pGetServerInfo copies the row of the given level into the outputs and closes the table
// afterwards. A level with no row sets every text to empty, both numbers to 0 and the flag to
// false, overwriting the "stale" values.
TEST_F(ProgLogTest, ServerSettingsByLevelAndALevelWithoutARowClearsTheOutputs)
{
    addServer("MailServer", 1, "smtp.first.test");
    addServer("MailServer", 2, "smtp.second.test");
    db::Database(pricing(), key())
        .exec("UPDATE MailServer SET UseSSL = 1, ServerName = 'Backup' WHERE Level = 2");
    std::string name = "stale", user = "stale", password = "stale", serverName = "stale";
    int port = 9, authentication = 9;
    bool ssl = true;
    DMProgLog->pGetServerInfo(2, name, user, password, serverName, port, authentication, ssl);
    EXPECT_EQ(name, "smtp.second.test");
    EXPECT_EQ(user, "mailer");
    EXPECT_EQ(password, "Pw-77");
    EXPECT_EQ(serverName, "Backup");
    EXPECT_EQ(port, 587);
    EXPECT_EQ(authentication, 1);
    EXPECT_TRUE(ssl);
    EXPECT_FALSE(DMProgLog->tMailServer.isOpen());

    DMProgLog->pGetServerInfo(3, name, user, password, serverName, port, authentication, ssl);
    EXPECT_EQ(name + user + password + serverName, "");
    EXPECT_EQ(port + authentication, 0);
    EXPECT_FALSE(ssl);

    // The FTP lookup works the same way. Rows written by addServer read back with passive false,
    // and level 5 has no row, so the name is cleared.
    addServer("FTPServer", 1, "ftp.first.test");
    addServer("FTPServer", 2, "ftp.second.test");
    EXPECT_EQ(DMProgLog->fGetFTPServerRecordCount(), 2);
    bool passive = true;
    DMProgLog->pGetFTPServerInfo(1, name, user, password, port, authentication, passive);
    EXPECT_EQ(name, "ftp.first.test");
    EXPECT_FALSE(passive);
    DMProgLog->pGetFTPServerInfo(5, name, user, password, port, authentication, passive);
    EXPECT_EQ(name, "");
}

} // namespace
