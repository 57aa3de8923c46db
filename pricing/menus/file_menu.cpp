// TMainForm: the "&File" menu's transfers. Backup and restore of every quote, export and import
// of one, over the quote store's transfer sets; the folder and file choices, the confirmations,
// the lock checks, the meter, the messages and the activity-log lines.

#include "pricing/window/main_form.h"

#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/menus/vp_meter.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/base/wait_cursor.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

using pricing::PageIndex;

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

void TMainForm::buildFileDialogs()
{
    OpenDialogImport = new QFileDialog(this);
    OpenDialogImport->setObjectName("OpenDialogImport");
    OpenDialogImport->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialogImport->setFileMode(QFileDialog::ExistingFile);
    OpenDialogImport->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialogImport->setDefaultSuffix("ADT");
    OpenDialogImport->setSizeGripEnabled(true);
    // Sets come from diskettes and other systems in any case ("RestoreAll.Adt").
    OpenDialogImport->setFilter(OpenDialogImport->filter() & ~QDir::CaseSensitive);

    dlgVPMeter = new TdlgVPMeter(this);
}

void TMainForm::File1Click()
{
    const bool onQuotes = QuoteBook->currentIndex() == int(PageIndex::Quotes);
    for (QAction *a : File1->actions())
        if (a->data() == QVariant(int(MenuEnabling::OnQuotesPage)))
            a->setEnabled(onQuotes);
}

bool TMainForm::fCheckForRecordBeingEditedBeforeBUOps()
{
    if (!Quote->fIsRecordLockedMenuBUOps(m_state.LockIdentity))
        return false;
    ui::prompts().showMessage("This operation can not be performed!!!\r\r"
                              "A record is currently being edited by another user.\r\r"
                              "NOTE!!!    If doing a \"Restore all quotes from...\r"
                              "then the quote being edited, needs to be Exported\r"
                              "before the restore can be performed, else the\r"
                              "Quote will be lost");
    return true;
}

std::string TMainForm::chosenPath(QFileDialog &dialog)
{
    const bool chosen =
        ui::prompts().runModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Left open, the list would stay painted over the window through the long work that
    // follows, and after it.
    for (QCompleter *completer : dialog.findChildren<QCompleter *>())
        if (completer->popup())
            completer->popup()->hide();
    return chosen ? dialog.selectedFiles().front().toStdString() : std::string();
}

std::string TMainForm::chooseDirectory(const QString &title)
{
    QFileDialog dialog(this, title);
    dialog.setObjectName("DirectoryDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    return chosenPath(dialog);
}

std::string TMainForm::chooseSetFile(const std::string &kind, const std::string &pattern)
{
    const QString name = QString::fromStdString(m_state.ProgramName + " " + kind + " Files");
    OpenDialogImport->setNameFilter(name + " (" + QString::fromStdString(pattern) + ")");
    OpenDialogImport->setWindowTitle(name);
    return chosenPath(*OpenDialogImport);
}

void TMainForm::showQuotesPage()
{
    QuoteBook->setCurrentIndex(int(PageIndex::Quotes));
    // The program's turn lets go of the quote it left, as the dealer's click does: no lock is
    // left behind on a quote the list no longer shows as entered.
    if (QuoteBook->currentIndex() == int(PageIndex::Quotes))
        QuoteBookTabClick();
}

void TMainForm::writeLog(const std::string &line, int code)
{
    if (CL)
        CL->pWriteLog(m_state.CurrentUserId, line, code);
}

// --- export and backup -----------------------------------------------------------------------

void TMainForm::mnExportQuoteClick()
{
    // Without a current quote there is nothing to export.
    if (!Quote->Headers.isOpen() || Quote->Headers.isEmpty() || Quote->fGetQuoteNo() == 0)
        return;
    if (fCheckForRecordBeingEdited())
        return;
    showQuotesPage();
    const int quoteNo = Quote->fGetQuoteNo();
    const std::string n = std::to_string(quoteNo);
    const std::string directory = chooseDirectory("Choose a location to Export the Current Quote");
    if (directory.empty())
        return;
    const pricing::WaitCursor wait;
    const MainWindowInputBlock block(this);
    const MeterShown meter(*dlgVPMeter);
    try {
        Quote->fExportCurrentQuoteFiles(directory, quoteNo);
    } catch (const std::exception &e) {
        writeLog("Quote # " + n + " NOT exported * " + e.what(), kLogExport);
        ui::prompts().showMessage(std::string("Export was NOT successful!\r\r") +
                                  pricing::dealerMessage(e));
        return;
    }
    ui::prompts().showMessage("Export successful!\r\r"
                              "Current Quote was Exported to the following directory: \r" +
                              directory);
    writeLog("Quote # " + n + " exported to " + directory, kLogExport);
}

void TMainForm::mnBackupQuoteClick()
{
    if (fCheckForRecordBeingEditedBeforeBUOps())
        return;
    showQuotesPage();
    const std::string directory = chooseDirectory("Choose a location to Save/Backup the Quotes");
    if (directory.empty())
        return;
    const pricing::WaitCursor wait;
    const MainWindowInputBlock block(this);
    const MeterShown meter(*dlgVPMeter);
    try {
        Quote->fExportAllQuoteFiles(directory);
    } catch (const std::exception &e) {
        writeLog(std::string("Backup Failed * ") + e.what(), kLogBackup);
        ui::prompts().showMessage(std::string("Backup was NOT successful!\r\r") +
                                  pricing::dealerMessage(e));
        return;
    }
    writeLog("Backup SuccesSful * " + directory, kLogBackup);
    ui::prompts().showMessage("Backup successful!\r\r"
                              "Quotes were Backed Up to the following directory: \r" +
                              directory);
}

// --- restore ---------------------------------------------------------------------------------

bool TMainForm::fAskUserRestoreAll()
{
    return ui::prompts().confirm("You have chosen to Restore Quotes!!!!!\r\r"
                                 "This process DESTROYS all of your quotes and replaces them\r"
                                 "with the Backup File that you choose in the next step.\r\r"
                                 "ARE YOU SURE?",
                                 ui::Answer::No) == ui::Answer::Yes;
}

bool TMainForm::fAskUserRestoreAppendAll()
{
    return ui::prompts().confirm("You have chosen to Restore Quotes in the Append Mode!!!!!\r\r"
                                 "This process APPENDS all of your quotes from the Backup File\r"
                                 "that you choose in the next step.\r\r"
                                 "ARE YOU SURE?",
                                 ui::Answer::No) == ui::Answer::Yes;
}

void TMainForm::mnRestoreQuotesClick()
{
    if (fAskUserRestoreAll())
        pRestoreQuotes(false);
}

void TMainForm::RestoreAllQuotesInAppendModeClick()
{
    if (fAskUserRestoreAppendAll())
        pRestoreQuotes(true);
}

void TMainForm::pRestoreQuotes(bool AppendIt)
{
    if (fCheckForRecordBeingEditedBeforeBUOps())
        return;
    showQuotesPage();
    std::string file;
    {
        // The room-number edit follows no room while the store is replaced under it.
        const QSignalBlocker unbound(rooms->dbtxtRoomsRoomNo);
        file = chooseSetFile("Restore", "Restore*.ADT");
        if (file.empty())
            return;
        const pricing::WaitCursor wait;
        const MainWindowInputBlock block(this);
        try {
            if (!setFilesMissing(file, "Restore", "RestoreAll")) {
                if (AppendIt) {
                    Quote->pRestoreAllQuotes(file, true);
                    writeLog("Restore Append Successful * " + file, kLogRestore);
                } else {
                    // The set replaces the quotes in one step that looks at the locks again, so
                    // a quote another workstation took up during the file choice is not lost.
                    Quote->pRestoreAllQuotes(file, false, m_state.LockIdentity);
                    writeLog("Restore Overwrite Successful * " + file, kLogRestore);
                }
            }
        } catch (const std::exception &e) {
            writeLog(std::string("Restore Failed * ") + e.what(), kLogRestore);
            ui::prompts().showMessage(std::string("Restore was NOT successful!\r\r") +
                                      pricing::dealerMessage(e));
        }
        // A restore may leave rows under number 0, which no quote owns.
        Quote->pQuoteDeleteQuote(0);
    }
    afterTransferIn();
}

void TMainForm::afterTransferIn()
{
    pShowCurrentQuote();
    rooms->rebindRoomNo();
}

// --- import ----------------------------------------------------------------------------------

void TMainForm::mnImportQuoteClick()
{
    showQuotesPage();
    const std::string file = chooseSetFile("Import", "Import*.ADT");
    if (file.empty())
        return;
    {
        const pricing::WaitCursor wait;
        const MainWindowInputBlock block(this);
        try {
            if (!setFilesMissing(file, "Import", "Import")) {
                Quote->pSetGlobalDealer(m_state.CurrentUserId);
                Quote->fImportQuotes(file, "", m_state.LockIdentity);
            }
        } catch (const std::exception &e) {
            ui::prompts().showMessage(std::string("Import was NOT successful!\r\r") +
                                      pricing::dealerMessage(e));
        }
    }
    afterTransferIn();
}
