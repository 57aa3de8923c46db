// A dealer's years of quotes: the main window of Pricing on stores of 1,000 and 20,000 quotes
// (bench/scale_store.h), each action timed as the window runs it and the same work as plain
// SQLCipher statements on the same files, in one run. Prints per action
//     ratio scale_<action> <median at 20,000 / median at 1,000>      (goal at most 1.3)
//     ratio <action>_raw <window / plain statements at 20,000>
// and "ratio backup_memory" / "ratio restore_memory" (the rise of the process's resident size over
// where it stood, at the action's peak, at 20,000 over that at 1,000, goal at most 1.25), "ratio
// activity_log_50mb" (one entry into a 50 MB activity log over a plain copy of that file flushed to
// disk, goal at most 1.5). The goals of the raw ratios: backup and restore at most 1.5, opening a
// quote with its pages at most 10. Each plain side does the reads the program cannot do without:
// a backup keeps whole quotes only, opening a quote reads the names of its room's choices.

#include "catalog/catalog.h"
#include "catalog/choice_tables.h"
#include "catalog/parm_registry.h"
#include "demo/demo_quote.h"
#include "platform/os/settings.h"
#include "pricing/application.h"
#include "pricing/base/dataset_model.h"
#include "pricing/menus/print_menu.h"
#include "pricing/pages/customer/customer_page.h"
#include "pricing/pages/forms/forms_page.h"
#include "pricing/pages/quotes/quotes_page.h"
#include "pricing/window/main_form.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"
#include "reports/qr.h"
#include "reports/quote_review.h"
#include "tests/fixtures/demo_install.h"
#include "tests/fixtures/qt_app.h"

#include "bench/main_window.h"
#include "bench/raw_statement.h"
#include "bench/scale_store.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int g_failures = 0;

void fail(const std::string &what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    ++g_failures;
}

void check(bool ok, const std::string &what)
{
    if (!ok)
        fail(what);
}

// The median of `runs` timings of `once` in milliseconds; `before` runs untimed ahead of each.
double medianMs(int runs, const std::function<void()> &once,
                const std::function<void()> &before = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before();
        const auto start = std::chrono::steady_clock::now();
        once();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A line of /proc/self/status in kB.
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

// Runs `once`, returning how far the process's resident size rose above where it stood before:
// the memory the action itself takes at its peak, not what the window already holds. Freed
// memory the allocator kept goes back first, so an earlier action's leftovers count neither.
long ownPeakKb(const std::function<void()> &once)
{
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    once();
    return statusKb("VmHWM:") - before;
}

// --- the plain engine -------------------------------------------------------------------------

std::string keyLiteral()
{
    return quotes::tableKey(quotes::quoteTable("QuoteHeaders")).pragmaLiteral();
}

// A connection on dir/first.ADT with the other tables attached under their names.
sqlite3 *openRaw(const fs::path &dir, const std::string &first,
                 const std::vector<std::string> &others = {})
{
    sqlite3 *db = nullptr;
    bench::check(db, sqlite3_open((dir / (first + ".ADT")).c_str(), &db));
    bench::exec(db, "PRAGMA key = \"" + keyLiteral() + "\"");
    for (const std::string &t : others)
        bench::exec(db, "ATTACH DATABASE '" + (dir / (t + ".ADT")).string() + "' AS \"" + t +
                            "\" KEY \"" + keyLiteral() + "\"");
    return db;
}

void run(sqlite3 *db, const std::string &sql, const std::vector<std::string> &texts = {},
         const std::vector<long long> &ints = {})
{
    sqlite3_stmt *s = nullptr;
    bench::check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr));
    int n = 1;
    for (const std::string &t : texts)
        sqlite3_bind_text(s, n++, t.c_str(), -1, SQLITE_TRANSIENT);
    for (long long i : ints)
        sqlite3_bind_int64(s, n++, i);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    bench::check(db, rc);
    sqlite3_finalize(s);
}

// The rows of the table file dir/stem.ADT, whose table has the file's name.
long long rowsIn(const fs::path &dir, const std::string &stem)
{
    if (!fs::exists(dir / (stem + ".ADT")))
        return 0;
    sqlite3 *db = openRaw(dir, stem);
    sqlite3_stmt *s = nullptr;
    bench::check(db, sqlite3_prepare_v2(db, ("SELECT count(*) FROM \"" + stem + "\"").c_str(), -1,
                                        &s, nullptr));
    bench::check(db, sqlite3_step(s));
    const long long n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// The tables of a backup set in `dir` ("<dealer>$All%<table>.ADT"): table name -> file stem.
std::map<std::string, std::string> backupTables(const fs::path &dir)
{
    std::map<std::string, std::string> tables;
    for (const auto &e : fs::directory_iterator(dir)) {
        const std::string stem = e.path().stem().string();
        const auto at = stem.find("$All%");
        if (at != std::string::npos)
            tables[stem.substr(at + 5)] = stem;
    }
    return tables;
}

const std::vector<std::string> kQuoteTables = {"QuoteHeaders", "QuoteRooms",  "QuoteParts",
                                               "QuoteMods",    "QuoteAddOns", "QuoteShipTo",
                                               "QuoteControl", "Dealer"};

// The rows of `table` a backup keeps: those of whole quotes, a room of a header, a part of such
// a room, a modification of such a part, an add-on of a header. A row no header owns would
// make the set one a restore refuses.
std::string rawWholeQuotes(const std::string &table)
{
    const std::string header =
        "EXISTS (SELECT 1 FROM QuoteHeaders.QuoteHeaders h WHERE h.QuoteNo = ";
    const std::string room =
        "EXISTS (SELECT 1 FROM QuoteRooms.QuoteRooms r WHERE r.QuoteNo = x.QuoteNo "
        "AND r.RoomId = x.RoomId AND " +
        header + "r.QuoteNo))";
    if (table == "QuoteRooms" || table == "QuoteAddOns")
        return " WHERE " + header + "x.QuoteNo)";
    if (table == "QuoteParts")
        return " WHERE " + room;
    if (table == "QuoteMods")
        return " WHERE EXISTS (SELECT 1 FROM QuoteParts.QuoteParts p WHERE p.QuoteNo = x.QuoteNo "
               "AND "
               "p.RoomId = x.RoomId AND p.PartId = x.PartId AND EXISTS (SELECT 1 FROM "
               "QuoteRooms.QuoteRooms r WHERE r.QuoteNo = p.QuoteNo AND r.RoomId = p.RoomId AND " +
               header + "r.QuoteNo)))";
    return {};
}

// The store's tables copied into new files of `to`, each by one INSERT ... SELECT of the rows
// of whole quotes.
void rawBackup(const fs::path &store, const fs::path &to)
{
    for (const std::string &t : kQuoteTables) {
        sqlite3 *db = openRaw(to, t);
        bench::exec(db, "ATTACH DATABASE '" + (store / (t + ".ADT")).string() + "' AS src KEY \"" +
                            keyLiteral() + "\"");
        for (const char *parent : {"QuoteHeaders", "QuoteRooms", "QuoteParts"})
            if (t != parent && !rawWholeQuotes(t).empty())
                bench::exec(db, "ATTACH DATABASE '" +
                                    (store / (std::string(parent) + ".ADT")).string() + "' AS \"" +
                                    parent + "\" KEY \"" + keyLiteral() + "\"");
        sqlite3_stmt *s = nullptr;
        bench::check(db, sqlite3_prepare_v2(db,
                                            "SELECT sql FROM src.sqlite_master WHERE type = "
                                            "'table'",
                                            -1, &s, nullptr));
        bench::check(db, sqlite3_step(s));
        const std::string create = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        bench::exec(db, "BEGIN");
        bench::exec(db, create);
        bench::exec(db, "INSERT INTO main.\"" + t + "\" SELECT * FROM src.\"" + t + "\" x" +
                            rawWholeQuotes(t));
        bench::exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

// Every table of the store replaced by the rows of the backup set in `from` that the program
// wrote, the headers unlocked, one table at a time (the engine attaches at most ten files).
void rawRestore(const fs::path &store, const fs::path &from)
{
    for (const auto &[t, stem] : backupTables(from)) {
        if (t == "QuoteControl" ||
            std::find(kQuoteTables.begin(), kQuoteTables.end(), t) == kQuoteTables.end())
            continue;
        sqlite3 *db = openRaw(store, t);
        bench::exec(db, "ATTACH DATABASE '" + (from / (stem + ".ADT")).string() + "' AS b KEY \"" +
                            keyLiteral() + "\"");
        std::string columns, values;
        sqlite3_stmt *s = nullptr;
        bench::check(db, sqlite3_prepare_v2(db, ("PRAGMA main.table_info(\"" + t + "\")").c_str(),
                                            -1, &s, nullptr));
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
            columns += (columns.empty() ? "\"" : ", \"") + name + "\"";
            values +=
                (values.empty() ? "" : ", ") + (name == "Editing"         ? std::string("0")
                                                : name == "CurrentEditor" ? std::string("NULL")
                                                                          : "\"" + name + "\"");
        }
        sqlite3_finalize(s);
        bench::exec(db, "BEGIN IMMEDIATE");
        bench::exec(db, "DELETE FROM main.\"" + t + "\"");
        bench::exec(db, "INSERT INTO main.\"" + t + "\" (" + columns + ") SELECT " + values +
                            " FROM b.\"" + stem + "\" ORDER BY rowid");
        bench::exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

// --- the window -------------------------------------------------------------------------------

void clickTab(pricing::PageIndex page)
{
    QTabBar *bar = MainForm->findChild<TQuoteBook *>("QuoteBook")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(int(page)).center());
}

bool onPage(pricing::PageIndex page)
{
    return MainForm->findChild<TQuoteBook *>("QuoteBook")->currentIndex() == int(page);
}

void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void choose(QGroupBox *group, int index)
{
    QTest::mouseClick(group->findChild<QButtonGroup *>()->button(index), Qt::LeftButton);
}

QTableView *quoteList()
{
    return MainForm->quotes()->findChild<QTableView *>("QuoteManagerGrid");
}

// The row of quote `quoteNo` in the list, -1 when it is not there. The walk is the benchmark's
// own way of finding it (the dealer sees the number), so it runs ahead of the timing: at 20,000
// quotes it costs about as much as the click.
int rowOfQuote(int quoteNo)
{
    QAbstractItemModel *model = quoteList()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toInt() == quoteNo)
            return r;
    fail("quote " + std::to_string(quoteNo) + " is not in the list");
    return -1;
}

// The dealer scrolls to row `row` of the list and clicks it.
void clickRow(int row)
{
    QTableView *grid = quoteList();
    grid->scrollTo(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 1)).center());
}

struct Times
{
    std::map<std::string, double> program, raw;
    std::map<std::string, long> peakKb;
};

// Every action on a store of `quotes` quotes.
void measure(int quotes, Times &t)
{
    fixtures::DemoInstall install;
    install.build();
    const fs::path store = install.layout().quotes();
    demo::writeRoomsDemoQuote(store);
    bench::growQuoteStore(store, quotes);
    const int last = quotes + 1;
    const fs::path work = install.root() / "bench";
    fs::create_directories(work);

    bench::MainWindow window(fail);
    ui::ScriptedPrompts &prompts = window.prompts();
    const auto &state = window.services().state;
    {
        QListWidget *list = MainForm->findChild<QListWidget *>("QotForm");
        const QPoint at = list->visualItemRect(list->item(1)).center();
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        t.program["startup"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    check(onPage(pricing::PageIndex::Quotes), "the double-click did not open the list");
    check(quoteList()->model()->rowCount() == quotes, "the list does not show every quote");

    // Searches land on quotes spread over the store.
    int probe = 0;
    const auto nextQuote = [&] { return 3 + (probe++ * 7919) % (quotes - 1); };
    t.program["search"] = medianMs(31, [&] {
        const int q = nextQuote();
        prompts.expectInput("Enter Last Name:", bench::scaleLastName(q));
        MainForm->findChild<QAction *>("mnSearchByCustName")->trigger();
        check(Quote->fGetQuoteNo() == q, "the search did not find quote " + std::to_string(q));
    });
    {
        bench::RawStatement search(store, keyLiteral(), "QuoteHeaders", "QuoteNo",
                                   "LastName >= ?1 COLLATE NOCASE ORDER BY LastName COLLATE "
                                   "NOCASE LIMIT 1");
        t.raw["search"] = medianMs(31, [&] {
            const int q = nextQuote();
            const std::string name = bench::scaleLastName(q);
            sqlite3_stmt *s = search.bind(name);
            check(sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == q, "raw search");
        });
    }

    // Opening a quote from the list with its "Rooms" and "Cabinets" pages.
    int opened = 0, row = -1;
    t.program["open_quote"] = medianMs(
        21,
        [&] {
            clickRow(row);
            clickTab(pricing::PageIndex::Rooms);
            clickTab(pricing::PageIndex::Cabinets);
            check(onPage(pricing::PageIndex::Cabinets) && Quote->fGetQuoteNo() == opened,
                  "the cabinets of quote " + std::to_string(opened) + " did not open");
        },
        [&] {
            clickTab(pricing::PageIndex::Quotes);
            opened = nextQuote();
            row = rowOfQuote(opened);
        });
    // The same reads as plain statements: the quote's header, rooms and first room's parts, and
    // the name of the choice the "Rooms" page shows for each of the room's parameters, one keyed
    // read in that parameter's choice table (its statement prepared ahead).
    {
        sqlite3 *db = openRaw(store, "QuoteHeaders", {"QuoteRooms", "QuoteParts"});
        sqlite3_stmt *room = nullptr;
        bench::check(db, sqlite3_prepare_v2(db,
                                            "SELECT * FROM QuoteRooms WHERE QuoteNo = ? AND "
                                            "RoomId = 1",
                                            -1, &room, nullptr));
        const std::string catalogKey =
            db::Key::fromPassword(os::Settings::get(os::kTablePassword)).pragmaLiteral();
        struct ChoiceRead
        {
            int column = -1; // of the parameter's choice in the room's row
            int parmNo = 0;  // bound too in the table every parameter without its own shares
            std::unique_ptr<bench::RawStatement> name;
        };
        std::vector<ChoiceRead> choices;
        for (const catalog::ListItem &parm : Catalog->ParmNames) {
            const auto def = catalog::findParm(Catalog->fGetRoomParmCode(parm.number));
            const catalog::ChoiceTable &table =
                def && def->choices() ? *def->choices() : catalog::tables::kParmChoices;
            const bool shared = &table == &catalog::tables::kParmChoices;
            const std::string number = "\"" + std::string(table.no) + "\"";
            ChoiceRead read{
                -1, shared ? parm.number : 0,
                std::make_unique<bench::RawStatement>(
                    Catalog->directory(), catalogKey, Catalog->dataset(table.ds).tableName(),
                    "\"" + std::string(table.name) + "\"",
                    shared ? "\"ParmNo\" = ?1 AND " + number + " = ?2" : number + " = ?1")};
            const std::string column = "Parm" + std::to_string(parm.number);
            for (int c = 0; c < sqlite3_column_count(room); ++c)
                if (column == sqlite3_column_name(room, c))
                    read.column = c;
            choices.push_back(std::move(read));
        }
        int named = 0;
        t.raw["open_quote"] = medianMs(21, [&] {
            const int q = nextQuote();
            run(db, "SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {}, {q});
            run(db, "SELECT * FROM QuoteRooms WHERE QuoteNo = ?", {}, {q});
            run(db, "SELECT * FROM QuoteParts WHERE QuoteNo = ? AND RoomId = 1", {}, {q});
            sqlite3_reset(room);
            sqlite3_bind_int(room, 1, q);
            check(sqlite3_step(room) == SQLITE_ROW, "raw room");
            for (ChoiceRead &read : choices) {
                const int choice = read.column < 0 ? 0 : sqlite3_column_int(room, read.column);
                if (choice <= 0)
                    continue;
                sqlite3_stmt *s =
                    read.parmNo ? read.name->bind(read.parmNo, choice) : read.name->bind(choice);
                named += sqlite3_step(s) == SQLITE_ROW;
            }
        });
        check(named > 0, "the raw reads found no choice of the rooms");
        sqlite3_finalize(room);
        sqlite3_close(db);
    }

    // The customer quote of the quote last opened, repriced and printed to a PDF file through
    // the print menu, its options and print dialog answered with OK; the same reads of the
    // quote's rows as plain statements.
    {
        const int q = Quote->fGetQuoteNo();
        const fs::path pdf = work / "quote.pdf";
        QR->rbQuote.printer().setOutputFileName(QString::fromStdString(pdf.string()));
        const auto ok = [](QDialog &d) {
            d.show();
            auto *review = dynamic_cast<TQuoteReview *>(&d);
            QAbstractButton *button =
                review ? review->btnOk
                       : d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            QTest::mouseClick(button, Qt::LeftButton);
            return d.result();
        };
        t.program["print"] = medianMs(
            9,
            [&] {
                prompts.expectDialog("Select Options", ok).expectDialog("Print", ok);
                MainForm->findChild<QAction *>("PrnCustQuote")->trigger();
                prompts.verify();
            },
            [&] { fs::remove(pdf); });
        check(fs::exists(pdf) && fs::file_size(pdf) > 1000, "the quote was not printed");
        sqlite3 *db = openRaw(store, "QuoteHeaders",
                              {"QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"});
        t.raw["print"] = medianMs(9, [&] {
            for (const char *table :
                 {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"})
                run(db, std::string("SELECT * FROM ") + table + " WHERE QuoteNo = ?", {}, {q});
        });
        sqlite3_close(db);
    }

    // One option click on the "Customer" page of the quote last opened.
    clickTab(pricing::PageIndex::Customer);
    check(onPage(pricing::PageIndex::Customer), "the customer page did not open");
    int option = 0;
    t.program["option_click"] = medianMs(31, [&] {
        choose(MainForm->customer()->findChild<QGroupBox *>("dbrgMarketingInfo"), option++ % 2);
    });
    {
        sqlite3 *db = openRaw(store, "QuoteHeaders");
        t.raw["option_click"] = medianMs(31, [&] {
            run(db, "UPDATE QuoteHeaders SET Marketing = ? WHERE QuoteNo = ?",
                {option++ % 2 ? "Re-Modeling" : "New Construction"}, {last});
        });
        sqlite3_close(db);
    }

    // New Quote, a name, Accept; the quote's choices are made untimed after.
    int made = 0;
    t.program["new_quote"] = medianMs(
        9,
        [&] {
            QTest::mouseClick(MainForm->findChild<QPushButton *>("NewQuoteBtn"), Qt::LeftButton);
            type(MainForm->customer()->findChild<QLineEdit *>("CustLastName"), "Vasquez");
            QTest::mouseClick(MainForm->findChild<QPushButton *>("AcceptBtn"), Qt::LeftButton);
            ++made;
            check(MainForm->findChild<QPushButton *>("NewQuoteBtn")->isEnabled(),
                  "the new quote was not accepted");
        },
        [&] {
            if (made == 0)
                return;
            choose(MainForm->customer()->findChild<QGroupBox *>("dbrgMarketingInfo"), 1);
            choose(MainForm->customer()->findChild<QGroupBox *>("dbrgShipMethod"), 3);
            choose(MainForm->customer()->findChild<QGroupBox *>("dbrgOrderType"), 0);
        });
    choose(MainForm->customer()->findChild<QGroupBox *>("dbrgMarketingInfo"), 1);
    choose(MainForm->customer()->findChild<QGroupBox *>("dbrgShipMethod"), 3);
    choose(MainForm->customer()->findChild<QGroupBox *>("dbrgOrderType"), 0);
    {
        sqlite3 *db = openRaw(store, "QuoteHeaders", {"QuoteRooms", "QuoteControl"});
        int next = last + 1000;
        t.raw["new_quote"] = medianMs(9, [&] {
            ++next;
            bench::exec(db, "BEGIN IMMEDIATE");
            run(db, "INSERT INTO QuoteHeaders (QuoteNo, LastName, RoomCount) VALUES (?, ?, 1)", {},
                {next});
            run(db,
                "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName) VALUES (?, 1, 1, "
                "'Kitchen')",
                {}, {next});
            run(db, "UPDATE QuoteControl SET QuoteNo = ?", {}, {next + 1});
            bench::exec(db, "COMMIT");
        });
        bench::exec(db, "DELETE FROM QuoteHeaders WHERE QuoteNo > " + std::to_string(last + 1000));
        bench::exec(db, "DELETE FROM QuoteRooms WHERE QuoteNo > " + std::to_string(last + 1000));
        sqlite3_close(db);
    }
    clickTab(pricing::PageIndex::Quotes);
    check(onPage(pricing::PageIndex::Quotes), "the list did not open after the new quotes");

    // Import one quote over itself: its export, imported again with Overwrite.
    const fs::path exportDir = work / "export";
    fs::create_directories(exportDir);
    Quote->fExportCurrentQuoteFiles(exportDir.string(), 2);
    const std::string importList = (exportDir / "Import2.ADT").string();
    t.program["import"] = medianMs(15, [&] {
        prompts.expectConfirm("Do you want to Overwrite this quote?", ui::Answer::Yes)
            .expectMessage(ui::MessageKind::Plain, "The Quote has been imported as QuoteNo.:  2");
        bench::windowNotebook().showQuotesPage();
        Quote->pSetGlobalDealer(state.CurrentUserId);
        Quote->fImportQuotes(importList, "", state.LockIdentity);
        bench::windowNotices().afterTransferIn();
    });
    {
        std::map<std::string, std::string> files;
        for (const auto &e : fs::directory_iterator(exportDir)) {
            const std::string stem = e.path().stem().string();
            const auto at = stem.find('%');
            if (at != std::string::npos)
                files[stem.substr(at + 1)] = stem;
        }
        std::vector<std::string> others;
        for (const std::string &table : kQuoteTables)
            if (table != "QuoteHeaders" && table != "Dealer" && table != "QuoteControl")
                others.push_back(table);
        sqlite3 *db = openRaw(store, "QuoteHeaders", others);
        for (const auto &[table, stem] : files)
            bench::exec(db, "ATTACH DATABASE '" + (exportDir / (stem + ".ADT")).string() +
                                "' AS \"x" + table + "\" KEY \"" + keyLiteral() + "\"");
        t.raw["import"] = medianMs(15, [&] {
            bench::exec(db, "BEGIN IMMEDIATE");
            for (const auto &[table, stem] : files) {
                if (table != "QuoteHeaders" && table != "QuoteRooms" && table != "QuoteParts" &&
                    table != "QuoteMods" && table != "QuoteAddOns")
                    continue;
                const std::string to = table == "QuoteHeaders" ? "main" : table;
                bench::exec(db, "DELETE FROM \"" + to + "\".\"" + table + "\" WHERE QuoteNo = 2");
                bench::exec(db, "INSERT INTO \"" + to + "\".\"" + table + "\" SELECT * FROM \"x" +
                                    table + "\".\"" + stem + "\"");
            }
            bench::exec(db, "COMMIT");
        });
        sqlite3_close(db);
    }

    // Backup of every quote into a new folder, then a replacing restore of it.
    int backups = 0;
    fs::path backupDir;
    const auto backup = [&] {
        bench::windowNotebook().showQuotesPage();
        Quote->fExportAllQuoteFiles(backupDir.string());
        bench::windowWorkstation().writeLog("Backup SuccesSful * " + backupDir.string(), 0);
    };
    const auto nextBackupDir = [&] {
        backupDir = work / ("backup" + std::to_string(++backups));
        fs::create_directories(backupDir);
    };
    t.program["backup"] = medianMs(5, backup, nextBackupDir);
    nextBackupDir();
    t.peakKb["backup"] = ownPeakKb(backup);
    const fs::path rawBackupDir = work / "raw-backup";
    t.raw["backup"] = medianMs(
        5, [&] { rawBackup(store, rawBackupDir); },
        [&] {
            fs::remove_all(rawBackupDir);
            fs::create_directories(rawBackupDir);
        });
    check(backupTables(backupDir).size() >= 6, "the backup wrote too few files");
    for (const auto &[table, stem] : backupTables(backupDir))
        check(rowsIn(backupDir, stem) == rowsIn(rawBackupDir, table),
              "the plain backup holds other rows of " + table);

    const std::string restoreList = (backupDir / "RestoreAll.ADT").string();
    const auto restore = [&] {
        bench::windowNotebook().showQuotesPage();
        Quote->pRestoreAllQuotes(restoreList, false, state.LockIdentity);
        Quote->pQuoteDeleteQuote(0);
        bench::windowNotices().afterTransferIn();
    };
    t.program["restore"] = medianMs(5, restore);
    t.peakKb["restore"] = ownPeakKb(restore);
    check(quoteList()->model()->rowCount() == quotes + made,
          "the restore did not bring back every quote");
    t.raw["restore"] = medianMs(5, [&] { rawRestore(store, backupDir); });
    // The raw restore changed the files behind the window: the window reads them again.
    bench::windowNotices().afterTransferIn();
}

// One entry into a 50 MB activity log against a plain copy of the file.
void measureActivityLog(Times &t)
{
    fixtures::DemoInstall install;
    install.build();
    TCL log;
    const std::string user = "BNCH54";
    log.pWriteLog(user, "first", 2);
    const fs::path file = log.logFileName(user);
    {
        std::string line = "12/17/2026\t10:14:07\tQuote Activity     \t";
        line += std::string(120 - line.size(), 'x') + "\r\n";
        std::string block;
        while (block.size() < (1u << 20))
            block += line;
        std::ofstream out(file, std::ios::binary | std::ios::app);
        for (int i = 0; i < 50; ++i)
            out << block;
    }
    const auto size = fs::file_size(file);
    // The copy is flushed to disk as the log's new file is: both survive a power cut.
    const fs::path copy = file.parent_path() / "plain-copy.qdc";
    const auto plainCopy = [&] {
        fs::copy_file(file, copy);
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CLOEXEC);
        ::fsync(fd);
        ::close(fd);
    };
    // The entry and the copy take turns, so that the load other work puts on the disk, which
    // comes and goes, weighs on both alike.
    std::vector<double> entries, copies;
    for (int i = 0; i < 7; ++i) {
        entries.push_back(medianMs(1, [&] { log.pWriteLog(user, "Quote # 7 added.", 2); }));
        copies.push_back(medianMs(1, plainCopy, [&] { fs::remove(copy); }));
    }
    check(fs::file_size(file) > size, "the entry was not written");
    std::sort(entries.begin(), entries.end());
    std::sort(copies.begin(), copies.end());
    t.program["activity_log_50mb"] = entries[entries.size() / 2];
    t.raw["activity_log_50mb"] = copies[copies.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QDC_SOURCE_DIR", QDC_SOURCE_DIR, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app<pricing::Application>();
    // "scripts/bench" passes nothing; "bench_scale 1000 5000" measures other sizes.
    const int small = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int large = argc > 2 ? std::atoi(argv[2]) : 20000;

    Times at[2];
    measure(small, at[0]);
    measure(large, at[1]);
    Times logs;
    measureActivityLog(logs);

    for (const auto &[action, ms] : at[1].program) {
        const double raw = at[1].raw.count(action) ? at[1].raw[action] : 0;
        std::printf("%-14s %6d quotes %9.2f ms   %6d quotes %9.2f ms   raw %9.3f ms\n",
                    action.c_str(), small, at[0].program[action], large, ms, raw);
    }
    for (const auto &[action, kb] : at[1].peakKb)
        std::printf("%-14s peak %ld kB at %d, %ld kB at %d\n", action.c_str(), at[0].peakKb[action],
                    small, kb, large);
    std::printf("activity_log   entry into 50 MB %9.2f ms   plain copy %9.2f ms\n",
                logs.program["activity_log_50mb"], logs.raw["activity_log_50mb"]);
    for (const auto &[action, ms] : at[1].program) {
        // A backup and a restore copy every quote: they follow the store, against the raw.
        if (!at[1].peakKb.count(action))
            std::printf("ratio scale_%s %.3f\n", action.c_str(), ms / at[0].program[action]);
        if (at[1].raw.count(action))
            std::printf("ratio %s_raw %.3f\n", action.c_str(), ms / at[1].raw[action]);
    }
    for (const auto &[action, kb] : at[1].peakKb)
        std::printf("ratio %s_memory %.3f\n", action.c_str(),
                    double(kb) / double(at[0].peakKb[action]));
    std::printf("ratio activity_log_50mb %.3f\n",
                logs.program["activity_log_50mb"] / logs.raw["activity_log_50mb"]);
    std::fflush(stdout);
    return g_failures == 0 ? 0 : 1;
}
