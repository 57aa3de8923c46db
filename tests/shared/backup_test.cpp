// Backup and restore of table files on real tables, with a copy or rename failing at every
// step in turn.

#include "shared/qdcroutines.h"

#include "platform/db/database.h"
#include "platform/text/strings.h"
#include "shared_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using namespace sharedtest;
using ::testing::ElementsAre;

// Live and backup folders, reached through the aliases Live and Backup, each hold real tables plus
// one file that is not a table.
class BackupTest : public SharedTest
{
protected:
    BackupTest()
    {
        fs::create_directories(live());
        fs::create_directories(backup());
        // The alias map is filled before Ads.ini is written to the system folder.
        aliases = {{"Live", live()}, {"Backup", backup()}};
        writeAdsIni(system() / "Ads.ini");
        table(live(), "Dealer", "Demo Kitchens");
        table(live(), "QuoteHeaders", "Q-1001");
        table(live(), "Rooms", "Kitchen");
        // A non-table file in the source, which a backup must never copy.
        put(live() / "notes.txt", "not a table");
        // The copied Dealer table must replace this file, not sit beside it: afterwards the folder
        // holds "dealer.ADT" with the live row.
        table(backup(), "dealer", "Old Dealer"); // another spelling of the same table
        // A non-table file in the destination, which must survive every backup and restore.
        put(backup() / "keep.txt", "kept");
    }
    fs::path live() const { return root() / "live"; }
    fs::path backup() const { return root() / "backup"; }
    // A table with one text column and one row.
    static void table(const fs::path &dir, const std::string &name, const std::string &value)
    {
        db::TableDef def{name, {db::charCol("Name", 30)}, {}};
        // The same key() both creates the table and opens it for the insert.
        db::createTable(dir, def, key());
        db::Database(dir, key())
            .exec("INSERT INTO " + db::quoteName(name) + " VALUES (?)", {value});
    }
    static std::string firstName(const fs::path &dir, const std::string &name)
    {
        // Every table holds one row, so this reads the value inserted by table().
        return db::Database(dir, key())
            .query("SELECT Name FROM " + db::quoteName(name))
            .field("Name")
            .asString();
    }
    // The map is ordered by byte, so upper case sorts first: "QuoteHeaders.ADT", then
    // "dealer.ADT", then "keep.txt".
    static std::vector<std::string> names(const std::map<std::string, std::string> &files)
    {
        std::vector<std::string> out;
        for (const auto &[name, bytes] : files)
            out.push_back(name);
        return out;
    }
};

TEST_F(BackupTest, TheListedTablesAreCopiedWholeOverTheirOldFiles)
{
    // The list is comma-separated, with blanks after commas allowed, any case, and the ".ADT"
    // ending optional.
    DMQDCRoutines->pADSBackupTables("Live", "Backup", "DEALER, quoteheaders.adt");
    EXPECT_THAT(names(snapshot(backup())),
                ElementsAre("QuoteHeaders.ADT", "dealer.ADT", "keep.txt"));
    EXPECT_EQ(firstName(backup(), "Dealer"), "Demo Kitchens");
    EXPECT_EQ(read(backup() / "QuoteHeaders.ADT"), read(live() / "QuoteHeaders.ADT"));

    // No list: every table of the source; a folder given as itself, which must exist.
    EXPECT_THROW(DMQDCRoutines->pADSRestoreTables("Backup", (root() / "restored").string(), ""),
                 QdcRoutineError);
    // A plain folder path, not an alias, must already exist; the call before this threw because it
    // did not.
    fs::create_directories(root() / "restored");
    DMQDCRoutines->pADSRestoreTables("Backup", (root() / "restored").string(), "");
    // Every table in Backup is restored, but keep.txt is not, and Rooms was never backed up.
    EXPECT_THAT(names(snapshot(root() / "restored")),
                ElementsAre("QuoteHeaders.ADT", "dealer.ADT"));
    EXPECT_EQ(firstName(root() / "restored", "dealer"), "Demo Kitchens");
}

TEST_F(BackupTest, BadListsAndFoldersAreRefusedBeforeAnyCopy)
{
    // Taken before any refused call, so a partial write by any of them would show.
    const auto before = snapshot(backup());
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"a name with a separator",
         [] { DMQDCRoutines->pADSBackupTables("Live", "Backup", "Dealer, ../Rooms"); }},
        {"a backslash", [] { DMQDCRoutines->pADSBackupTables("Live", "Backup", "a\\Rooms"); }},
        {"a table the source lacks",
         [] { DMQDCRoutines->pADSBackupTables("Live", "Backup", "Dealer,Invoices"); }},
        {"a file that is no table",
         [] { DMQDCRoutines->pADSBackupTables("Live", "Backup", "notes.txt"); }},
        {"an empty source", [] { DMQDCRoutines->pADSBackupTables("", "Backup", ""); }},
        {"a missing destination",
         [] { DMQDCRoutines->pADSRestoreTables("Live", "NoSuchAlias", "Dealer"); }},
    };
    for (const auto &[name, call] : cases) {
        EXPECT_THROW(call(), QdcRoutineError) << name;
        // Even in "Dealer,Invoices", where Dealer itself is valid, nothing is copied, so each
        // check runs before the first copy.
        EXPECT_EQ(snapshot(backup()), before) << name;
    }
}

TEST_F(BackupTest, AFailureHalfwayLeavesTheDestinationAsItWas)
{
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restore" : "backup");
        const fs::path from = restore ? backup() : live();
        const fs::path to = restore ? live() : backup();
        const auto sourceFiles = snapshot(from);
        const auto old = snapshot(to);
        // The first lambda resets the destination before each run, the second runs the operation,
        // and the third checks the result.
        const int runs = runWithFaults(
            env,
            [&] {
                // Each run starts from the destination exactly as it was in old.
                fs::remove_all(to);
                fs::create_directories(to);
                for (const auto &[name, bytes] : old)
                    put(to / name, bytes);
            },
            [&] {
                if (restore)
                    DMQDCRoutines->pADSRestoreTables("Backup", "Live", "");
                else
                    DMQDCRoutines->pADSBackupTables("Live", "Backup", "");
            },
            [&](bool faulted) {
                const auto now = snapshot(to);
                if (faulted) {
                    // Any fault leaves the destination byte for byte as it was.
                    EXPECT_EQ(now, old);
                    return;
                }
                // Complete: every source table replaced or added, the other files kept.
                for (const auto &[name, bytes] : sourceFiles) {
                    if (!name.ends_with(".ADT"))
                        continue;
                    // Names are compared ignoring case because the destination keeps its own
                    // spelling, such as "dealer.ADT" for the source's "Dealer.ADT".
                    const auto same = std::find_if(now.begin(), now.end(), [&](const auto &f) {
                        return text::iequals(f.first, name);
                    });
                    ASSERT_NE(same, now.end()) << name;
                    EXPECT_EQ(same->second, bytes) << name;
                }
                // Backup: the two old files plus the new QuoteHeaders and Rooms make 4; restore
                // puts all 3 tables over the live ones, so the count stays.
                EXPECT_EQ(now.size(), restore ? old.size() : old.size() + 2);
            });
        // Backup: 3 copies, then 2 renames for the table the destination holds and 1 for each
        // new one, and a last run without a fault; the restore brings the same 3 tables back
        // over the live ones: 3 copies and 6 renames.
        EXPECT_EQ(runs, restore ? 10 : 8);
    }
}

} // namespace
