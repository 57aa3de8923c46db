#include "pricing/menus/file_menu.h"

#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/dialogs/run_dialogs.h"
#include "pricing/menus/vp_meter.h"
#include "quotes/quote.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

#include <filesystem>

namespace pricing {

namespace {

// Activity-log codes of the transfers.
constexpr int kLogExport = 9;
constexpr int kLogBackup = 11;
constexpr int kLogRestore = 12;

// While a transfer runs the main window takes no input: the meter lets pending events through
// so it stays painted, and a click or key reaching the window then would start another command
// on tables half written. Dialogs the transfer itself opens (its questions) have windows of
// their own and still answer.
class MainWindowInputBlock : public QObject
{
public:
    explicit MainWindowInputBlock(QWidget *window) : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~MainWindowInputBlock() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu: {
            auto *widget = qobject_cast<QWidget *>(watched);
            return widget && widget->window() == m_window;
        }
        default:
            return false;
        }
    }

private:
    QWidget *m_window;
};

// The meter shown for an export or a backup, hidden again on every way out.
class MeterShown
{
public:
    explicit MeterShown(TdlgVPMeter &meter) : m_meter(meter)
    {
        m_meter.pSetMeterType("VP");
        m_meter.FormShow();
    }
    ~MeterShown() { m_meter.finish(); }
    MeterShown(const MeterShown &) = delete;
    MeterShown &operator=(const MeterShown &) = delete;

private:
    TdlgVPMeter &m_meter;
};

// True, after the message naming them, when the folder of the list `file` lacks files the list
// names; `operation` and `list` name the step and the list in the message.
bool setFilesMissing(const std::string &file, const char *operation, const char *list)
{
    const std::string missing = Quote->fFindAllFiles(file);
    if (missing.empty())
        return false;
    ui::prompts().showMessage(std::string("All of the files that are needed for the ") + operation +
                              " were not found?\r\r"
                              "Please make sure the following files are in the same directory \r"
                              "as the " +
                              list + " file: \r" + missing);
    return true;
}

} // namespace

FileMenu::FileMenu(Workstation &workstation, Notebook &notebook, QuoteChecks &checks,
                   ChangeNotices &notices, std::function<QObject *()> roomNoEdit, QWidget *owner)
    : MenuFamily(workstation, owner), m_notebook(notebook), m_checks(checks), m_notices(notices),
      m_roomNoEdit(std::move(roomNoEdit))
{
}

std::vector<MenuItem> FileMenu::items()
{
    return {{&mnBackupQuote, "mnBackupQuote", "Backup all Quotes to...",
             [this] { mnBackupQuoteClick(); }, MenuEnabling::OnQuotesPage},
            {&mnRestoreQuotes, "mnRestoreQuotes", "Restore all Quotes from...",
             [this] { mnRestoreQuotesClick(); }, MenuEnabling::OnQuotesPage},
            {},
            {&mnExportQuote, "mnExportQuote", "Export the Current Quote to...",
             [this] { mnExportQuoteClick(); }, MenuEnabling::OnQuotesPage},
            {&mnImportQuote, "mnImportQuote", "Import Quote from...",
             [this] { mnImportQuoteClick(); }, MenuEnabling::OnQuotesPage},
            {},
            {&RestoreAllQuotesInAppendMode, "RestoreAllQuotesInAppendMode",
             "Restore All Quotes In Append Mode", [this] { RestoreAllQuotesInAppendModeClick(); },
             MenuEnabling::OnQuotesPage}};
}

void FileMenu::attachMenu(QMenu *menu)
{
    File1 = menu;
    connectGuarded(menu, &QMenu::aboutToShow, this, [this] { File1Click(); });
    buildFileDialogs();
}

void FileMenu::buildFileDialogs()
{
    OpenDialogImport = new QFileDialog(owner());
    OpenDialogImport->setObjectName("OpenDialogImport");
    OpenDialogImport->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialogImport->setFileMode(QFileDialog::ExistingFile);
    OpenDialogImport->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialogImport->setDefaultSuffix("ADT");
    OpenDialogImport->setSizeGripEnabled(true);
    // Sets come from diskettes and other systems in any case ("RestoreAll.Adt").
    OpenDialogImport->setFilter(OpenDialogImport->filter() & ~QDir::CaseSensitive);
    m_firstSetFolder = OpenDialogImport->directory().absolutePath();

    dlgVPMeter = new TdlgVPMeter(owner());
}

void FileMenu::File1Click()
{
    const bool onQuotes = m_notebook.currentPage() == PageIndex::Quotes;
    for (QAction *a : File1->actions())
        if (a->data() == QVariant(int(MenuEnabling::OnQuotesPage)))
            a->setEnabled(onQuotes);
}

bool FileMenu::fCheckForRecordBeingEditedBeforeBUOps()
{
    if (!Quote->fIsRecordLockedMenuBUOps(state().LockIdentity))
        return false;
    ui::prompts().showMessage("This operation can not be performed!!!\r\r"
                              "A record is currently being edited by another user.\r\r"
                              "NOTE!!!    If doing a \"Restore all quotes from...\r"
                              "then the quote being edited, needs to be Exported\r"
                              "before the restore can be performed, else the\r"
                              "Quote will be lost");
    return true;
}

std::string FileMenu::chooseDirectory(const QString &title)
{
    QFileDialog dialog(owner(), title);
    dialog.setObjectName("DirectoryDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    return chosenPath(dialog);
}

std::string FileMenu::chooseSetFile(const std::string &kind, const std::string &pattern)
{
    const QString name = QString::fromStdString(state().ProgramName + " " + kind + " Files");
    OpenDialogImport->setNameFilter(name + " (" + QString::fromStdString(pattern) + ")");
    OpenDialogImport->setWindowTitle(name);
    // Each use starts in the folder of its own last choice with an empty name: a name left
    // from an import would otherwise be restored as a backup of all quotes.
    const auto last = m_lastSetFolder.find(kind);
    OpenDialogImport->setDirectory(last != m_lastSetFolder.end() ? last->second : m_firstSetFolder);
    OpenDialogImport->selectFile(QString());
    // The dialog keeps the name typed last in its field whatever it is told to select.
    if (auto *typed = OpenDialogImport->findChild<QLineEdit *>("fileNameEdit"))
        typed->clear();
    const std::string chosen = chosenPath(*OpenDialogImport);
    // The chosen file's own folder: a whole path typed into the name field leaves the dialog
    // showing the folder it opened in.
    if (!chosen.empty())
        m_lastSetFolder[kind] =
            QString::fromStdString(std::filesystem::path(chosen).parent_path().string());
    return chosen;
}

// --- export and backup -----------------------------------------------------------------------

void FileMenu::mnExportQuoteClick()
{
    // Without a current quote there is nothing to export.
    if (!Quote->Headers.isOpen() || Quote->Headers.isEmpty() || Quote->fGetQuoteNo() == 0)
        return;
    if (m_checks.fCheckForRecordBeingEdited())
        return;
    m_notebook.showQuotesPage();
    const int quoteNo = Quote->fGetQuoteNo();
    const std::string n = std::to_string(quoteNo);
    const std::string directory = chooseDirectory("Choose a location to Export the Current Quote");
    if (directory.empty())
        return;
    const WaitCursor wait;
    const MainWindowInputBlock block(owner());
    const MeterShown meter(*dlgVPMeter);
    try {
        Quote->fExportCurrentQuoteFiles(directory, quoteNo);
    } catch (const std::exception &e) {
        workstation().writeLog("Quote # " + n + " NOT exported * " + e.what(), kLogExport);
        ui::prompts().showMessage(std::string("Export was NOT successful!\r\r") + dealerMessage(e));
        return;
    }
    ui::prompts().showMessage("Export successful!\r\r"
                              "Current Quote was Exported to the following directory: \r" +
                              directory);
    workstation().writeLog("Quote # " + n + " exported to " + directory, kLogExport);
}

void FileMenu::mnBackupQuoteClick()
{
    if (fCheckForRecordBeingEditedBeforeBUOps())
        return;
    m_notebook.showQuotesPage();
    const std::string directory = chooseDirectory("Choose a location to Save/Backup the Quotes");
    if (directory.empty())
        return;
    const WaitCursor wait;
    const MainWindowInputBlock block(owner());
    const MeterShown meter(*dlgVPMeter);
    try {
        Quote->fExportAllQuoteFiles(directory);
    } catch (const std::exception &e) {
        workstation().writeLog(std::string("Backup Failed * ") + e.what(), kLogBackup);
        ui::prompts().showMessage(std::string("Backup was NOT successful!\r\r") + dealerMessage(e));
        return;
    }
    workstation().writeLog("Backup SuccesSful * " + directory, kLogBackup);
    ui::prompts().showMessage("Backup successful!\r\r"
                              "Quotes were Backed Up to the following directory: \r" +
                              directory);
}

// --- restore ---------------------------------------------------------------------------------

bool FileMenu::fAskUserRestoreAll()
{
    return ui::prompts().confirm("You have chosen to Restore Quotes!!!!!\r\r"
                                 "This process DESTROYS all of your quotes and replaces them\r"
                                 "with the Backup File that you choose in the next step.\r\r"
                                 "ARE YOU SURE?",
                                 ui::Answer::No) == ui::Answer::Yes;
}

bool FileMenu::fAskUserRestoreAppendAll()
{
    return ui::prompts().confirm("You have chosen to Restore Quotes in the Append Mode!!!!!\r\r"
                                 "This process APPENDS all of your quotes from the Backup File\r"
                                 "that you choose in the next step.\r\r"
                                 "ARE YOU SURE?",
                                 ui::Answer::No) == ui::Answer::Yes;
}

void FileMenu::mnRestoreQuotesClick()
{
    if (fAskUserRestoreAll())
        pRestoreQuotes(false);
}

void FileMenu::RestoreAllQuotesInAppendModeClick()
{
    if (fAskUserRestoreAppendAll())
        pRestoreQuotes(true);
}

void FileMenu::pRestoreQuotes(bool AppendIt)
{
    if (fCheckForRecordBeingEditedBeforeBUOps())
        return;
    m_notebook.showQuotesPage();
    std::string file;
    {
        // The room-number edit follows no room while the store is replaced under it.
        const QSignalBlocker unbound(m_roomNoEdit());
        file = chooseSetFile("Restore", "Restore*.ADT");
        if (file.empty())
            return;
        const WaitCursor wait;
        const MainWindowInputBlock block(owner());
        try {
            if (!setFilesMissing(file, "Restore", "RestoreAll")) {
                if (AppendIt) {
                    Quote->pRestoreAllQuotes(file, true);
                    workstation().writeLog("Restore Append Successful * " + file, kLogRestore);
                } else {
                    // The set replaces the quotes in one step that looks at the locks again, so
                    // a quote another workstation took up during the file choice is not lost.
                    Quote->pRestoreAllQuotes(file, false, state().LockIdentity);
                    workstation().writeLog("Restore Overwrite Successful * " + file, kLogRestore);
                }
            }
        } catch (const std::exception &e) {
            workstation().writeLog(std::string("Restore Failed * ") + e.what(), kLogRestore);
            ui::prompts().showMessage(std::string("Restore was NOT successful!\r\r") +
                                      dealerMessage(e));
        }
        // A restore may leave rows under number 0, which no quote owns.
        Quote->pQuoteDeleteQuote(0);
    }
    m_notices.afterTransferIn();
}

// --- import ----------------------------------------------------------------------------------

void FileMenu::mnImportQuoteClick()
{
    m_notebook.showQuotesPage();
    const std::string file = chooseSetFile("Import", "Import*.ADT");
    if (file.empty())
        return;
    {
        const WaitCursor wait;
        const MainWindowInputBlock block(owner());
        try {
            if (!setFilesMissing(file, "Import", "Import")) {
                Quote->pSetGlobalDealer(state().CurrentUserId);
                Quote->fImportQuotes(file, "", state().LockIdentity);
            }
        } catch (const std::exception &e) {
            // The technical text goes to the log under the restores' code: an import restores
            // one quote.
            workstation().writeLog(std::string("Import Failed * ") + e.what(), kLogRestore);
            ui::prompts().showMessage(std::string("Import was NOT successful!\r\r") +
                                      dealerMessage(e));
        }
    }
    m_notices.afterTransferIn();
}

} // namespace pricing
