// The "&File" menu's transfers on a demo installation: backup, restore (replacing and
// appending), export and import, as the dealer reaches them through the menu, with the folder
// and file dialogs answered as a dealer fills them in, and a second workstation (a real second
// process) holding a quote's lock.

#include "file_dialogs.h"
#include "other_workstation.h"
#include "platform/db/database.h"
#include "platform/db/files.h"
#include "pricing/menus/vp_meter.h"
#include "quotes/transferset.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/quote_faults.h"
#include "tests/fixtures/quote_manager_fixture.h"
#include "tests/fixtures/scratch_dir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using fixtures::QuoteManagerTest;
namespace fs = std::filesystem;

// The text shown when a quote is locked by another workstation. The lock tests expect it as a
// whole message, and also after the "Restore was NOT successful!" lines and in the "Restore Failed
// * " log line.
const char *const kLockMessage = "A record is currently being edited by another user.";

// The dealer goes to the folder of `path` and accepts it there: a folder as it is, a file by
// typing its name into the name field.
int chooseAndAccept(QDialog &d, const fs::path &path, bool folder)
{
    // The scripted prompts pass each dialog as a QDialog. This helper is only registered for the
    // menu's file and folder choosers, so the cast takes the dialog to be a QFileDialog.
    auto &dialog = static_cast<QFileDialog &>(d);
    // The dialog is shown first so typed keys and clicks reach live widgets. The lookups below
    // rely on the object names Qt's own file dialog gives its name field and button box.
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
    auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
    // If either widget is missing, the test records a non-fatal failure and answers Rejected. The
    // menu flow then carries on as if the dealer had cancelled, and the rest of the test still
    // runs.
    if (!name || !buttons) {
        ADD_FAILURE() << "no name field or buttons in " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    // A folder is opened as it is, and a file through its parent. For example, a file at
    // <sets>/RestoreAll.ADT opens the dialog in <sets>, and only "RestoreAll.ADT" is typed into
    // the name field.
    dialog.setDirectory(QString::fromStdString((folder ? path : path.parent_path()).string()));
    if (!folder)
        QTest::keyClicks(name, QString::fromStdString(path.filename().string()));
    // Open dialogs carry an Open button and save dialogs a Save button. The Open button is tried
    // first, so the same helper accepts either kind.
    QPushButton *accept = buttons->button(QDialogButtonBox::Open);
    if (!accept)
        accept = buttons->button(QDialogButtonBox::Save);
    // The click accepts the dialog at once, so result() reports Accepted here. If the dialog
    // refused the choice and stayed open, result() is still Rejected.
    QTest::mouseClick(accept, Qt::LeftButton);
    return dialog.result();
}
// Used for the restore and import choosers: the file's name is typed into the name field of its
// folder.
int typeAndAccept(QDialog &d, const fs::path &path)
{
    return chooseAndAccept(d, path, false);
}
// Used for the backup and export choosers: the folder itself is opened and accepted with an empty
// name field.
int chooseFolder(QDialog &d, const fs::path &path)
{
    return chooseAndAccept(d, path, true);
}

// The dealer clicks the dialog's Cancel button.
int cancel(QDialog &d)
{
    // Cancel is found through the button box's standard Cancel role, not its text. A click on it
    // rejects the dialog, so the menu flow sees the dealer back out.
    d.show();
    QPushButton *button =
        d.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel);
    QTest::mouseClick(button, Qt::LeftButton);
    return d.result();
}

// Each test starts working and adds two quotes, Olsen and Berg. Every expected quote list below
// assumes these come out as numbers 1 and 2 on a fresh store.
class FileMenuTest : public QuoteManagerTest
{
protected:
    void SetUp() override
    {
        startWorking();
        // The numbers handed out are kept so tests can select, export or lock a given quote
        // without hard-coding it.
        m_first = addQuote("Olsen");
        m_second = addQuote("Berg");
    }

    // Runs a SELECT on the installation's quote store and returns the rows as text: each field
    // followed by '|', each row ending in a newline. For example, quote 1 of Olsen reads
    // "1|Olsen|\n".
    std::string storeRows(const std::string &select) const
    {
        return fixtures::storeRows(m_install.layout().quotes(), select);
    }

    std::string quoteList() const
    {
        // The rows are ordered by QuoteNo so the text compared does not depend on the order the
        // store returns them in.
        return storeRows("SELECT QuoteNo, LastName FROM QuoteHeaders ORDER BY QuoteNo");
    }

    // The answer is registered now and used later, when the flow opens the dialog. That is why the
    // lambda captures the path by value and not by reference.
    void expectDirectory(const char *title, const fs::path &dir)
    {
        m_prompts.expectDialog(title, [dir](QDialog &d) { return chooseFolder(d, dir); });
    }
    void expectFile(const char *title, const fs::path &file)
    {
        m_prompts.expectDialog(title, [file](QDialog &d) { return typeAndAccept(d, file); });
    }

    // Runs a whole backup from the menu into `dir`: the folder is chosen, "Backup successful!" is
    // expected, and the prompts are verified. A backup that asked anything else fails here rather
    // than in a later step.
    void backupTo(const fs::path &dir)
    {
        expectDirectory("Choose a location to Save/Backup the Quotes", dir);
        m_prompts.expectMessage(ui::MessageKind::Plain, "Backup successful!");
        clickMenuItem(fixtures::child<QAction>(*MainForm, "mnBackupQuote"));
        m_prompts.verify();
    }

    // A substring search over the current user's log. A short needle such as "Successful * "
    // therefore matches both the overwrite and the append success lines.
    bool logHas(const std::string &line) const
    {
        return log(m_services.state.CurrentUserId).find(line) != std::string::npos;
    }

    int m_first = 0;
    int m_second = 0;
    // The scratch folder that every set in a test is written into. The cancel test relies on it
    // staying empty.
    fixtures::ScratchDir m_sets;
};

TEST_F(FileMenuTest, TheTransferItemsAreUsableOnlyFromTheQuotesPage)
{
    // The five transfer items that depend on the page. New Quote and Exit are checked apart from
    // them because they stay usable on every page.
    const std::vector<QAction *> items = {
        fixtures::child<QAction>(*MainForm, "mnBackupQuote"),
        fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"),
        fixtures::child<QAction>(*MainForm, "mnExportQuote"),
        fixtures::child<QAction>(*MainForm, "mnImportQuote"),
        fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode")};
    struct Case
    {
        pricing::PageIndex page;
        bool usable;
    };
    // The Customer page is checked first, then the Quotes page, so the items are seen turning from
    // disabled to enabled.
    for (const Case c :
         {Case{pricing::PageIndex::Customer, false}, Case{pricing::PageIndex::Quotes, true}}) {
        tab(c.page);
        QMenuBar *bar = MainForm->menuBar();
        // The File menu is taken to be the menu bar's first action.
        QAction *file = bar->actions().front();
        // The menu is opened by a click at the centre of its title, so the enabled states are read
        // while it is up, as the dealer sees them.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        ASSERT_TRUE(file->menu()->isVisible());
        for (QAction *item : items)
            EXPECT_EQ(item->isEnabled(), c.usable)
                << item->text().toStdString() << " page " << int(c.page);
        EXPECT_TRUE(fixtures::child<QAction>(*MainForm, "mnNewQuote")->isEnabled());
        EXPECT_TRUE(fixtures::child<QAction>(*MainForm, "Exit1")->isEnabled());
        // The menu is closed so the next pass opens it afresh on its own page.
        file->menu()->close();
    }
    // The menu in its order.
    QStringList texts;
    // Separators are written as "-", so the joined text below checks both the items and where the
    // groups break.
    for (QAction *a : MainForm->menuBar()->actions().front()->menu()->actions())
        texts << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(texts.join("|"), "&New Quote|-|Backup all Quotes to...|Restore all Quotes from...|-|"
                               "Export the Current Quote to...|Import Quote from...|-|"
                               "Restore All Quotes In Append Mode|-|E&xit");
}

TEST_F(FileMenuTest, ABackupRestoresReplacingOrAppendingWithItsLogLines)
{
    const fs::path dir = m_sets.path();
    backupTo(dir);
    // A backup leaves its list file, RestoreAll.ADT, in the chosen folder. Restores are started
    // from that file.
    EXPECT_TRUE(fs::exists(dir / "RestoreAll.ADT"));
    // The log text is matched exactly as the application writes it, including its capitals.
    EXPECT_TRUE(logHas("Backup SuccesSful * " + dir.string()));
    // The progress meter must be hidden again once the backup has finished.
    EXPECT_FALSE(fixtures::child<TdlgVPMeter>(*MainForm, "dlgVPMeter")->isVisible());

    // After the backup a third quote is added and the first is renamed; rows are left under
    // quote 0.
    addQuote("Dahl");
    // The first quote is renamed after the backup. A replacing restore can then be seen to bring
    // back the old name "Olsen".
    ASSERT_TRUE(Quote->FindQuote(m_first));
    fixtures::setRow(Quote->Headers, {{"LastName", "Renamed"}});
    // The log lines of both restores end in the full path of the list that was chosen.
    const std::string list = (dir / "RestoreAll.ADT").string();

    // Replacing: the two quotes of the backup, as they were.
    m_prompts.expectConfirm("You have chosen to Restore Quotes!!!!!", ui::Answer::Yes);
    expectFile("Velto Pricing Restore Files", dir / "RestoreAll.ADT");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.verify();
    // Dahl (quote 3) is gone and "Renamed" is back to Olsen: the store now holds the backup's two
    // quotes only.
    EXPECT_EQ(quoteList(), "1|Olsen|\n2|Berg|\n");
    EXPECT_TRUE(logHas("Restore Overwrite Successful * " + list));
    // The quote grid is checked too, so the visible list is refreshed after the restore and not
    // only the store.
    EXPECT_EQ(
        fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")->model()->rowCount(),
        2);

    // Appending: the backup's quotes once more, under the next numbers. The replacing restore
    // left the counter at 4, where Dahl's quote had taken it: number 3 was handed out before
    // and is not handed out again.
    m_prompts.expectConfirm("in the Append Mode!!!!!", ui::Answer::Yes);
    expectFile("Velto Pricing Restore Files", dir / "RestoreAll.ADT");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode"));
    m_prompts.verify();
    // Olsen and Berg come back a second time as 4 and 5, beside the 1 and 2 that the replacing
    // restore left.
    EXPECT_EQ(quoteList(), "1|Olsen|\n2|Berg|\n4|Olsen|\n5|Berg|\n");
    EXPECT_TRUE(logHas("Restore Append Successful * " + list));
    EXPECT_EQ(
        fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")->model()->rowCount(),
        4);
    // A count of 0 shows that appending adds no room rows under quote number 0.
    EXPECT_EQ(storeRows("SELECT count(*) FROM QuoteRooms WHERE QuoteNo = 0"), "0|\n");
}

// Rows that no quote owns (under number 0, or of a quote without a header) are left out of the
// backup: no restore brings them under number 0, and a replacing one removes them with the
// tables it refills.
TEST_F(FileMenuTest, ARestoreLeavesNoRowsUnderQuoteZero)
{
    {
        // Quote 77 has a room, a part, a modification and an add-on but no header; number 0
        // holds a room and a part of its own.
        db::Database sql(m_install.layout().quotes(), fixtures::quoteStoreKey());
        // The inner scope ends this connection before the backup reads the store. Quote 77 gets
        // rows in every child table, and number 0 gets a room and a part.
        sql.exec("INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo) VALUES (77, 1, 1), (0, 9, 1)");
        sql.exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName) VALUES "
                 "(77, 1, 1, 'B12'), (0, 9, 1, 'W3030')");
        sql.exec("INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode) VALUES "
                 "(77, 1, 1, 1, 'FE')");
        sql.exec("INSERT INTO QuoteAddOns (QuoteNo, AddOnId, RoomId, AddOnName) VALUES "
                 "(77, 1, 1, 'Delivery')");
    }
    const fs::path dir = m_sets.path();
    backupTo(dir);
    // Each table's quote numbers, one line a table.
    auto numbers = [this] {
        std::string out;
        for (const char *table :
             {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"})
            out += std::string(table) + ": " +
                   storeRows(std::string("SELECT group_concat(QuoteNo, ' ') FROM (SELECT "
                                         "QuoteNo FROM ") +
                             table + " ORDER BY QuoteNo)");
        return out;
    };
    // Before any restore, the rooms include 1 and 2 (from the fixture's two quotes) beside 0 and
    // 77. Parts, mods and add-ons exist only under 0 and 77.
    ASSERT_EQ(numbers(), "QuoteHeaders: 1 2|\nQuoteRooms: 0 1 2 77|\nQuoteParts: 0 77|\n"
                         "QuoteMods: 77|\nQuoteAddOns: 77|\n");

    // Replacing: every quote comes back under its own number; the rows of 77 and 0 go.
    m_prompts.expectConfirm("DESTROYS", ui::Answer::Yes);
    expectFile("Restore Files", dir / "RestoreAll.ADT");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.verify();
    // After the replacing restore, parts, mods and add-ons are empty, since only 0 and 77 had any.
    // The rooms are those of quotes 1 and 2.
    EXPECT_EQ(numbers(), "QuoteHeaders: 1 2|\nQuoteRooms: 1 2|\nQuoteParts: |\n"
                         "QuoteMods: |\nQuoteAddOns: |\n");

    // Appending: quotes 1 and 2 come as 3 and 4, with nothing under 0.
    m_prompts.expectConfirm("APPENDS", ui::Answer::Yes);
    expectFile("Restore Files", dir / "RestoreAll.ADT");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode"));
    m_prompts.verify();
    // The append adds quotes 1 and 2 again as 3 and 4, each with its room, and still nothing under
    // 0.
    EXPECT_EQ(numbers(), "QuoteHeaders: 1 2 3 4|\nQuoteRooms: 1 2 3 4|\nQuoteParts: |\n"
                         "QuoteMods: |\nQuoteAddOns: |\n");
}

// The set's list named by typing it whole and pressing Enter while the name field's completion
// list is up: the list closes with the dialog, and the restore ends as it does, with no message.
TEST_F(FileMenuTest, ARestoreChosenByTypingTheNameLeavesNoCompletionListUp)
{
    const fs::path dir = m_sets.path();
    backupTo(dir);
    addQuote("Dahl");
    m_prompts.expectConfirm("You have chosen to Restore Quotes!!!!!", ui::Answer::Yes);
    // Capturing by reference is fine here: the answer runs inside clickMenuItem, while `dir` is
    // still in scope.
    m_prompts.expectDialog("Velto Pricing Restore Files", [&](QDialog &d) {
        return pricing_test::typeNameAndEnter(d, dir / "RestoreAll.ADT");
    });
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.verify();
    EXPECT_EQ(quoteList(), "1|Olsen|\n2|Berg|\n");
    // No popup, the completion list included, may stay active after the dialog has closed.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The dialog named "OpenDialogImport" stays a child of the main form after closing, so its
    // name field's completer can still be checked.
    auto *name = fixtures::child<QFileDialog>(*MainForm, "OpenDialogImport")
                     ->findChild<QLineEdit *>("fileNameEdit");
    EXPECT_FALSE(name->completer()->popup()->isVisible());
}

TEST_F(FileMenuTest, AnExportedQuoteIsImportedAsANewQuote)
{
    const fs::path dir = m_sets.path();
    select(m_first);
    // The quote number names the export file, "Import<n>.ADT", and appears in the export log line.
    const std::string n = std::to_string(m_first);
    expectDirectory("Choose a location to Export the Current Quote", dir);
    // The message's lines are separated by '\r', and its last line is the chosen folder.
    m_prompts.expectMessage(ui::MessageKind::Plain,
                            "Export successful!\r\rCurrent Quote was Exported to the following "
                            "directory: \r" +
                                dir.string());
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnExportQuote"));
    m_prompts.verify();
    EXPECT_TRUE(logHas("Quote # " + n + " exported to " + dir.string()));

    // The quote is there: the dealer imports it as a new one.
    expectFile("Velto Pricing Import Files", dir / ("Import" + n + ".ADT"));
    // The dealer answers No to the question asked on import, and the quote then comes in under the
    // next free number, 3.
    m_prompts.expectConfirm("", ui::Answer::No)
        .expectMessage(ui::MessageKind::Plain, "The Quote has been imported as QuoteNo.:  3");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnImportQuote"));
    m_prompts.verify();
    EXPECT_EQ(quoteList(), "1|Olsen|\n2|Berg|\n3|Olsen|\n");
    // The imported quote becomes the current one, and the Customer page shows its number.
    EXPECT_EQ(Quote->fGetQuoteNo(), 3);
    EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteNo")->text(), "3");
}

// Each flow's dialog cancelled: no file, no log line, the store as it was.
TEST_F(FileMenuTest, CancellingAChooserChangesNothing)
{
    struct Flow
    {
        const char *name;
        std::function<void(ui::ScriptedPrompts &)> expect;
        QAction *item;
    };
    // Each flow is driven to a cancel. "restore refused" stops at the confirmation itself, without
    // reaching the file chooser.
    const std::vector<Flow> flows = {
        {"backup", [](ui::ScriptedPrompts &p) { p.expectDialog("Save/Backup the Quotes", cancel); },
         fixtures::child<QAction>(*MainForm, "mnBackupQuote")},
        {"export",
         [](ui::ScriptedPrompts &p) { p.expectDialog("Export the Current Quote", cancel); },
         fixtures::child<QAction>(*MainForm, "mnExportQuote")},
        {"restore",
         [](ui::ScriptedPrompts &p) {
             p.expectConfirm("DESTROYS", ui::Answer::Yes).expectDialog("Restore Files", cancel);
         },
         fixtures::child<QAction>(*MainForm, "mnRestoreQuotes")},
        {"restore refused",
         [](ui::ScriptedPrompts &p) { p.expectConfirm("DESTROYS", ui::Answer::No); },
         fixtures::child<QAction>(*MainForm, "mnRestoreQuotes")},
        {"append",
         [](ui::ScriptedPrompts &p) {
             p.expectConfirm("APPENDS", ui::Answer::Yes).expectDialog("Restore Files", cancel);
         },
         fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode")},
        {"import", [](ui::ScriptedPrompts &p) { p.expectDialog("Import Files", cancel); },
         fixtures::child<QAction>(*MainForm, "mnImportQuote")},
    };
    // The store and the log are taken once before the loop. Every flow is compared against the
    // same state, so no cancel may leave a trace for the next flow.
    const std::string before = fixtures::storeDump(m_install.layout().quotes());
    const std::string logBefore = log(state().CurrentUserId);
    for (const Flow &flow : flows) {
        flow.expect(m_prompts);
        clickMenuItem(flow.item);
        m_prompts.verify();
        // An empty scratch folder shows that the cancelled backup or export wrote no file.
        EXPECT_TRUE(fs::is_empty(m_sets.path())) << flow.name;
        EXPECT_EQ(fixtures::storeDump(m_install.layout().quotes()), before) << flow.name;
        EXPECT_EQ(log(state().CurrentUserId), logBefore) << flow.name;
    }
}

TEST_F(FileMenuTest, AWriterThatFailsIsReportedAndLoggedAsAFailure)
{
    // The folder chosen is gone before the set is written.
    const fs::path gone = m_sets.path() / "stick";
    struct Flow
    {
        const char *title;
        QAction *item;
        const char *message;
        std::string logLine;
    };
    const std::vector<Flow> flows = {
        {"Save/Backup the Quotes", fixtures::child<QAction>(*MainForm, "mnBackupQuote"),
         "Backup was NOT successful!", "Backup Failed * "},
        {"Export the Current Quote", fixtures::child<QAction>(*MainForm, "mnExportQuote"),
         "Export was NOT successful!", "Quote # " + std::to_string(m_second) + " NOT exported * "},
    };
    for (const Flow &flow : flows) {
        // The folder is made again on each pass, because the previous pass removed it.
        fs::create_directory(gone);
        // The chooser accepts the existing folder first, and only then is the folder removed. The
        // writer is what finds it missing, not the dialog.
        m_prompts.expectDialog(flow.title, [gone](QDialog &d) {
            const int result = chooseFolder(d, gone);
            fs::remove(gone);
            return result;
        });
        // Two messages in this order: the error creating the files, then the flow's own "NOT
        // successful!".
        m_prompts.expectMessage(ui::MessageKind::Plain, "Error Creating Quote files!!!")
            .expectMessage(ui::MessageKind::Plain, flow.message);
        clickMenuItem(flow.item);
        m_prompts.verify();
        EXPECT_TRUE(logHas(flow.logLine)) << flow.title;
        // Neither success line may appear for either flow. That includes a backup success logged
        // by the export pass, or an export success logged by the backup pass.
        EXPECT_FALSE(logHas("Backup SuccesSful")) << flow.title;
        EXPECT_FALSE(logHas(" exported to ")) << flow.title;
        EXPECT_FALSE(fixtures::child<TdlgVPMeter>(*MainForm, "dlgVPMeter")->isVisible())
            << flow.title;
        // The wait cursor and the meter are both put back even though the writer failed.
        EXPECT_FALSE(QApplication::overrideCursor()) << flow.title;
    }
}

TEST_F(FileMenuTest, ASetWithAFileMissingOrSpoiledRestoresNothing)
{
    const fs::path dir = m_sets.path();
    backupTo(dir);
    addQuote("Dahl");
    const std::string before = quoteList();
    std::string rooms;
    // The rooms copy is found by suffix, because its name begins with the customer number.
    for (const auto &entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().ends_with("$All%QuoteRooms.ADT"))
            rooms = entry.path().filename().string();
    ASSERT_FALSE(rooms.empty());

    // The list names a file, in another case, that the folder lacks.
    fs::rename(dir / "RestoreAll.ADT", dir / "RestoreAll.Adt");
    fs::rename(dir / rooms, dir / "elsewhere.ADT");
    m_prompts.expectConfirm("DESTROYS", ui::Answer::Yes);
    expectFile("Restore Files", dir / "RestoreAll.Adt");
    // The message ends with the name of the missing file, taken from the list.
    m_prompts.expectMessage(ui::MessageKind::Plain,
                            "All of the files that are needed for the Restore were not found?\r\r"
                            "Please make sure the following files are in the same directory \r"
                            "as the RestoreAll file: \r\r" +
                                rooms);
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.verify();
    EXPECT_EQ(quoteList(), before);

    // The file is back but spoiled: the restore fails before it changes anything.
    fs::rename(dir / "elsewhere.ADT", dir / rooms);
    {
        // The rooms copy is back under its own name, but its contents are replaced with plain
        // text.
        std::ofstream(dir / rooms, std::ios::binary | std::ios::trunc) << "not a table";
    }
    // Both restore modes are tried on the spoiled set, and each must leave the quote list as it
    // was.
    for (QAction *item : {fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"),
                          fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode")}) {
        m_prompts.expectConfirm("ARE YOU SURE?", ui::Answer::Yes);
        expectFile("Restore Files", dir / "RestoreAll.Adt");
        m_prompts.expectMessage(ui::MessageKind::Plain, "Restore was NOT successful!");
        clickMenuItem(item);
        m_prompts.verify();
        EXPECT_EQ(quoteList(), before);
    }
    EXPECT_TRUE(logHas("Restore Failed * "));
    // No "Successful * " line of either mode may appear in the log.
    EXPECT_FALSE(logHas("Successful * "));
}

// A backup of the layout before SixWeekLeadTime (an upgrade's backup of an older store) is
// restored whole from the menu, the column its header copy lacks False.
TEST_F(FileMenuTest, AnOlderLayoutsBackupIsRestoredWhole)
{
    const fs::path dir = m_sets.path();
    backupTo(dir);
    // A backup's header copy is named "<customer number>$All%QuoteHeaders".
    const std::string headers = std::to_string(Quote->fGetCustomerNo()) + "$All%QuoteHeaders";
    // The column is dropped from the set's header copy, to stand in for a backup made before that
    // column existed.
    db::dropColumn(dir, headers, fixtures::quoteStoreKey(), "SixWeekLeadTime");
    addQuote("Dahl");
    m_prompts.expectConfirm("DESTROYS", ui::Answer::Yes);
    expectFile("Restore Files", dir / "RestoreAll.ADT");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.verify();
    // The dropped column reads 0 for both restored quotes.
    EXPECT_EQ(storeRows("SELECT QuoteNo, LastName, SixWeekLeadTime FROM QuoteHeaders ORDER BY "
                        "QuoteNo"),
              "1|Olsen|0|\n2|Berg|0|\n");
    EXPECT_EQ(storeRows("SELECT QuoteNo, RoomName FROM QuoteRooms ORDER BY QuoteNo"),
              "1|Kitchen|\n2|Kitchen|\n");
    EXPECT_TRUE(logHas("Restore Overwrite Successful * " + (dir / "RestoreAll.ADT").string()));
}

// Rewrites the list of the backup in `set` without the rows `keep` refuses.
void relist(const fs::path &set, const std::function<bool(const std::string &)> &keep)
{
    // The rows that are kept are added back with their recorded sizes, so the new list describes
    // the same files.
    quotes::TransferList rows;
    for (const quotes::ListRow &row : quotes::readList(set / "RestoreAll.ADT"))
        if (keep(row.fileName))
            rows.pAddFileToImportList(row.fileName, row.fileSize);
    // The old list is removed before the new one is written under the same base name,
    // "RestoreAll".
    fs::remove(set / "RestoreAll.ADT");
    rows.pCreateImportList(set, "RestoreAll");
}

// Sets the menu refuses in the dealer's words, before anything changes: what spoils a good
// set (a fresh copy each), the item the dealer clicks, and what follows "... NOT successful!".
TEST_F(FileMenuTest, ARefusedSetIsNamedInPlainWordsAndNothingChanges)
{
    // Quote 1 counts its one room, quote 2 leaves its count empty.
    db::Database(m_install.layout().quotes(), fixtures::quoteStoreKey())
        .exec("UPDATE QuoteHeaders SET RoomCount = 1 WHERE QuoteNo = 1");
    const fs::path good = m_sets / "good";
    fs::create_directory(good);
    // The backup and the export of quote 1 go into the same folder. Each copy of it holds both
    // RestoreAll.ADT and Import1.ADT.
    backupTo(good);
    select(m_first);
    expectDirectory("Export the Current Quote", good);
    m_prompts.expectMessage(ui::MessageKind::Plain, "Export successful!");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnExportQuote"));
    m_prompts.verify();
    // "$All%" prefixes the backup's copies and "$1%" the export of quote 1. Both begin with the
    // customer number.
    const std::string all = std::to_string(Quote->fGetCustomerNo()) + "$All%";
    const std::string one = std::to_string(Quote->fGetCustomerNo()) + "$1%";
    const std::string exported = "Restore was NOT successful!\r\rImport1.ADT is the export of "
                                 "Quote # 1, not a backup of all quotes.\rAn exported quote is "
                                 "brought in with File > Import Quote from...";

    struct Case
    {
        const char *name;
        std::string spoil; // run on the set's folder
        QAction *item;
        const char *list;
        std::string message;
        // An optional step on the copied set, run after the SQL spoil. Most cases leave it empty.
        std::function<void(const fs::path &set)> alter = {};
    };
    const std::vector<Case> cases = {
        // The dealer picks the export of quote 1 for a restore of all quotes.
        {"replacing restore of a one-quote export", "",
         fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"), "Import1.ADT", exported},
        {"appending restore of a one-quote export", "",
         fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode"), "Import1.ADT",
         exported},
        // Quote 1's room, quote 2's, then 77's.
        {"room without its header",
         "INSERT INTO \"" + all + "QuoteRooms\" (QuoteNo, RoomId, RoomNo) VALUES (77, 1, 1)",
         fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode"), "RestoreAll.ADT",
         "Restore was NOT successful!\r\rThe set cannot be read: " + all +
             "QuoteRooms.ADT row 3, room 1 of quote 77, has no header in the set (" + all +
             "QuoteHeaders.ADT lacks it)."},
        {"header row removed", "DELETE FROM \"" + all + "QuoteHeaders\" WHERE QuoteNo = 2",
         fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"), "RestoreAll.ADT",
         "Restore was NOT successful!\r\rThe set cannot be read: " + all +
             "QuoteRooms.ADT row 2, room 1 of quote 2, has no header in the set (" + all +
             "QuoteHeaders.ADT lacks it)."},
        {"no rooms copy", "", fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"),
         "RestoreAll.ADT",
         "Restore was NOT successful!\r\rThe set cannot be read: " + all +
             "QuoteHeaders.ADT row 1, quote 1, counts 1 room but the set holds 0 (the list "
             "names no copy of QuoteRooms).",
         [](const fs::path &set) {
             // The list is rewritten without the rooms copy, so the set names no QuoteRooms at
             // all.
             relist(set,
                    [](const std::string &name) { return !name.ends_with("%QuoteRooms.ADT"); });
         }},
        {"dealer copy of two rows",
         "INSERT INTO \"" + all + "Dealer\" SELECT * FROM \"" + all + "Dealer\"",
         fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"), "RestoreAll.ADT",
         "Restore was NOT successful!\r\rThe set cannot be read: " + all +
             "Dealer.ADT holds 2 dealer rows; a backup holds the one dealer row."},
        {"dealer copy without rows", "DELETE FROM \"" + all + "Dealer\"",
         fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"), "RestoreAll.ADT",
         "Restore was NOT successful!\r\rThe set cannot be read: " + all +
             "Dealer.ADT holds no rows."},
        {"quote date that is no date",
         "UPDATE \"" + all + "QuoteHeaders\" SET QuoteDate = 'not a date' WHERE QuoteNo = 2",
         fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"), "RestoreAll.ADT",
         "Restore was NOT successful!\r\rThe set cannot be read: " + all +
             "QuoteHeaders.ADT row 2, column QuoteDate: \"not a date\" is not a date."},
        {"import of a purchase-order number too long",
         "UPDATE \"" + one + "QuoteHeaders\" SET PONo = '" + std::string(31, '7') + "'",
         fixtures::child<QAction>(*MainForm, "mnImportQuote"), "Import1.ADT",
         "Import was NOT successful!\r\rThe set cannot be read: " + one +
             "QuoteHeaders.ADT row 1, column PONo: a text of 31 characters is longer than the "
             "column's 30."},
    };
    const std::string before = fixtures::storeDump(m_install.layout().quotes());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, named after the case, holding a fresh copy of the good
        // set.
        const fs::path set = m_sets / c.name;
        fs::copy(good, set);
        // The SQL spoil runs against the set's folder opened as a database, with the same key as
        // the store.
        if (!c.spoil.empty())
            db::Database(set, fixtures::quoteStoreKey()).exec(c.spoil);
        if (c.alter)
            c.alter(set);
        // Only the restores ask for confirmation; an import goes straight to its file chooser.
        if (c.item != fixtures::child<QAction>(*MainForm, "mnImportQuote"))
            m_prompts.expectConfirm("ARE YOU SURE?", ui::Answer::Yes);
        // The title "Files" is matched here by both the restore and the import choosers.
        expectFile("Files", set / c.list);
        m_prompts.expectMessage(ui::MessageKind::Plain, c.message);
        clickMenuItem(c.item);
        m_prompts.verify();
        // Each refused set must leave the whole store unchanged, not just the quote list.
        EXPECT_EQ(fixtures::storeDump(m_install.layout().quotes()), before);
    }
    EXPECT_TRUE(logHas("Restore Failed * "));
    EXPECT_FALSE(logHas("Restore Overwrite Successful"));
    EXPECT_FALSE(logHas("Restore Append Successful"));
}

// The one file dialog serves imports and restores: each use starts in the folder of its own
// last choice with an empty name, so a restore after an import does not offer the import's list.
TEST_F(FileMenuTest, EachUseOfTheFileDialogStartsEmptyInItsOwnLastFolder)
{
    const fs::path backups = m_sets / "backups";
    const fs::path exports = m_sets / "exports";
    fs::create_directories(backups);
    fs::create_directories(exports);
    // The backup goes to one folder and the export to another, so each chooser has its own last
    // folder.
    backupTo(backups);
    select(m_first);
    expectDirectory("Export the Current Quote", exports);
    m_prompts.expectMessage(ui::MessageKind::Plain, "Export successful!");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnExportQuote"));
    m_prompts.verify();

    // One restore from the backups folder and one import from the exports folder set each use's
    // last choice.
    m_prompts.expectConfirm("DESTROYS", ui::Answer::Yes);
    expectFile("Restore Files", backups / "RestoreAll.ADT");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.verify();
    expectFile("Import Files", exports / ("Import" + std::to_string(m_first) + ".ADT"));
    m_prompts.expectConfirm("", ui::Answer::No)
        .expectMessage(ui::MessageKind::Plain, "The Quote has been imported as QuoteNo.:  ");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnImportQuote"));
    m_prompts.verify();

    // What each dialog shows as it opens: its folder and the name field.
    const auto opened = [&](const char *title, QAction *item, const fs::path &folder) {
        SCOPED_TRACE(title);
        m_prompts.expectDialog(title, [folder](QDialog &d) {
            auto &dialog = static_cast<QFileDialog &>(d);
            EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.string());
            EXPECT_EQ(dialog.findChild<QLineEdit *>("fileNameEdit")->text(), "");
            return cancel(d);
        });
        clickMenuItem(item);
        m_prompts.verify();
    };
    m_prompts.expectConfirm("DESTROYS", ui::Answer::Yes);
    opened("Restore Files", fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"), backups);
    m_prompts.expectConfirm("APPENDS", ui::Answer::Yes);
    opened("Restore Files", fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode"),
           backups);
    // The import opens in the exports folder even though the latest restore used the backups
    // folder.
    opened("Import Files", fixtures::child<QAction>(*MainForm, "mnImportQuote"), exports);
}

TEST_F(FileMenuTest, AFilePastedWithItsWholePathIsWhereTheNextUseOfItsDialogStarts)
{
    // The dealer pastes the set's whole path into the name field of a dialog that shows another
    // folder; the dialog's next use starts in the set's folder, not in the one it showed.
    const fs::path backups = m_sets / "typed" / "backups";
    fs::create_directories(backups);
    backupTo(backups);
    const fs::path list = backups / "RestoreAll.ADT";
    m_prompts.expectConfirm("DESTROYS", ui::Answer::Yes);
    m_prompts.expectDialog("Restore Files", [list](QDialog &d) {
        auto &dialog = static_cast<QFileDialog &>(d);
        dialog.show();
        // The dialog must open somewhere other than the set's folder. Otherwise the pasted path
        // would prove nothing.
        EXPECT_NE(dialog.directory().absolutePath().toStdString(), list.parent_path().string());
        // The whole path goes through the clipboard and Ctrl+V, as a dealer would paste it.
        QApplication::clipboard()->setText(QString::fromStdString(list.string()));
        QTest::keyClick(dialog.findChild<QLineEdit *>("fileNameEdit"), Qt::Key_V,
                        Qt::ControlModifier);
        QTest::mouseClick(
            dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Open),
            Qt::LeftButton);
        return dialog.result();
    });
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.verify();
    EXPECT_TRUE(logHas("Restore Overwrite Successful * " + list.string()));

    m_prompts.expectConfirm("APPENDS", ui::Answer::Yes);
    m_prompts.expectDialog("Restore Files", [list](QDialog &d) {
        auto &dialog = static_cast<QFileDialog &>(d);
        // The next restore starts in the folder of the pasted file, not the one the dialog had
        // shown.
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), list.parent_path().string());
        return cancel(d);
    });
    clickMenuItem(fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode"));
    m_prompts.verify();
}

TEST_F(FileMenuTest, ARunningBackupTakesNoInputWhileTheMeterIsPainted)
{
    bool clicked = false;
    m_prompts.expectDialog("Save/Backup the Quotes", [&](QDialog &d) {
        // A click on "New Quote" that arrives while the set is written.
        QTimer::singleShot(0, MainForm, [&] {
            clicked = true;
            QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"),
                              Qt::LeftButton);
        });
        return chooseFolder(d, m_sets.path());
    });
    m_prompts.expectMessage(ui::MessageKind::Plain, "Backup successful!");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnBackupQuote"));
    m_prompts.verify();
    // The timer must have fired, so the click really arrived during the backup.
    EXPECT_TRUE(clicked);
    // The click had no effect: still on Quotes, no new quote, and the button is usable again
    // afterwards.
    EXPECT_EQ(currentPage(), "Quotes");
    EXPECT_TRUE(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn")->isEnabled());
    EXPECT_EQ(quoteList(), "1|Olsen|\n2|Berg|\n");
}

TEST(VPMeter, FollowsTheStoresMeterOnlyForTypeVP)
{
    app<pricing::Application>();
    TQuote store;
    // The global Quote points at a local store for the meter to read. It is reset at the end so it
    // does not outlive `store`.
    Quote = &store;
    TdlgVPMeter meter;
    // The store's meter gets a caption and 38 percent. The dialog takes up neither until its type
    // is "VP".
    quotes::setMeter("Quote Backup...   Please Wait...", 38);
    meter.FormShow();
    EXPECT_EQ(meter.windowTitle(), "");
    EXPECT_EQ(meter.percent(), 0);
    // A tick before the type is set leaves the percent at 0.
    meter.Timer1Timer();
    EXPECT_EQ(meter.percent(), 0);
    meter.pSetMeterType("VP");
    // After the type is set to "VP", one tick copies both the percent and the caption.
    meter.Timer1Timer();
    EXPECT_EQ(meter.percent(), 38);
    EXPECT_EQ(meter.windowTitle(), "Quote Backup...   Please Wait...");
    meter.finish();
    // finish() stops the meter's timer.
    EXPECT_FALSE(meter.Timer1->isActive());
    Quote = nullptr;
}

// --- a second workstation --------------------------------------------------------------------

class FileMenuLockTest : public FileMenuTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so the fixture's quotes are added with "NetWork" already
        // "True".
        setVersionRow("NetWork", "True");
        FileMenuTest::SetUp();
    }
    // The other workstation takes quote n's lock.
    void holdElsewhere(int n) { m_other.hold(m_install.layout().quotes(), n); }
    pricing_test::OtherWorkstation m_other;
};

TEST_F(FileMenuLockTest, AQuoteHeldElsewhereStopsBackupAndRestoreButNotImport)
{
    const fs::path dir = m_sets.path();
    backupTo(dir);
    // Quote 1 is held elsewhere and quote 2 is current, so only the whole-store flows meet the
    // lock.
    holdElsewhere(m_first);
    select(m_second);

    // The backup stops with the lock message itself and asks nothing else.
    m_prompts.expectMessage(ui::MessageKind::Plain, kLockMessage);
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnBackupQuote"));
    m_prompts.verify();
    // The warning comes first, then the lock.
    for (QAction *item : {fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"),
                          fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode")}) {
        // Each restore confirms first, then stops at "Quote will be lost".
        m_prompts.expectConfirm("ARE YOU SURE?", ui::Answer::Yes)
            .expectMessage(ui::MessageKind::Plain, "Quote will be lost");
        clickMenuItem(item);
        m_prompts.verify();
    }
    // The current quote is free: it is exported.
    expectDirectory("Export the Current Quote", dir);
    m_prompts.expectMessage(ui::MessageKind::Plain, "Export successful!");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnExportQuote"));
    m_prompts.verify();
    // The held one is not.
    select(m_first);
    // Exporting the held quote stops with this message.
    m_prompts.expectMessage(ui::MessageKind::Plain, "Please Select Another Quote!");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnExportQuote"));
    m_prompts.verify();
    // Nothing was changed by the refused flows.
    EXPECT_EQ(quoteList(), "1|Olsen|\n2|Berg|\n");
}

// Another workstation makes quotes 3 and 4 after the backup; quote 4 goes to the customer. A
// replacing restore of the backup brings back quotes 1 and 2, and the next quote made here
// takes 5: no number is handed out twice.
TEST_F(FileMenuLockTest, AReplacingRestoreOfAnOlderBackupHandsOutNoNumberAgain)
{
    const fs::path dir = m_sets.path();
    backupTo(dir);
    // The other process hands out 3 and 4 after the backup, which holds only 1 and 2.
    EXPECT_EQ(m_other.createQuote(m_install.layout().quotes()), 3);
    EXPECT_EQ(m_other.createQuote(m_install.layout().quotes()), 4);
    m_prompts.expectConfirm("DESTROYS", ui::Answer::Yes);
    expectFile("Restore Files", dir / "RestoreAll.ADT");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.verify();
    EXPECT_EQ(quoteList(), "1|Olsen|\n2|Berg|\n");
    // After the replacing restore, this workstation gets 5 and the other gets 6; neither 3 nor 4
    // is handed out again.
    EXPECT_EQ(addQuote("Dahl"), 5);
    EXPECT_EQ(m_other.createQuote(m_install.layout().quotes()), 6);
}

TEST_F(FileMenuLockTest, ALockTakenDuringTheFileChoiceFailsTheReplacingRestore)
{
    const fs::path dir = m_sets.path();
    backupTo(dir);
    addQuote("Dahl");
    const std::string before = fixtures::storeDump(m_install.layout().quotes());
    m_prompts.expectConfirm("DESTROYS", ui::Answer::Yes);
    m_prompts.expectDialog("Restore Files", [&](QDialog &d) {
        // The lock is taken inside the chooser, after the dealer has already confirmed the
        // restore.
        holdElsewhere(m_second);
        return typeAndAccept(d, dir / "RestoreAll.ADT");
    });
    m_prompts.expectMessage(ui::MessageKind::Plain,
                            std::string("Restore was NOT successful!\r\r") + kLockMessage);
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.verify();
    // The store keeps all three quotes, Dahl included: the failed restore removed nothing.
    EXPECT_EQ(quoteList(), "1|Olsen|\n2|Berg|\n3|Dahl|\n");
    // The lock message follows the failure marker in the log line.
    EXPECT_TRUE(logHas(std::string("Restore Failed * ") + kLockMessage));
}

} // namespace
