#pragma once

// The "&File" menu's transfers. Backup and restore of every quote, export and import of one,
// over the quote store's transfer sets; the folder and file choices, the confirmations, the
// lock checks, the meter, the messages and the activity-log lines.

#include "pricing/base/change_notices.h"
#include "pricing/base/notebook.h"
#include "pricing/base/quote_checks.h"
#include "pricing/menus/menu_family.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QFileDialog;
class QMenu;
class TdlgVPMeter;

namespace pricing {

class FileMenu : public MenuFamily
{
public:
    // `roomNoEdit` answers the "Rooms" page's hidden room-number edit, whose change follows
    // the current room; a restore keeps it quiet while the store is replaced under it.
    FileMenu(Workstation &workstation, Notebook &notebook, QuoteChecks &checks,
             ChangeNotices &notices, std::function<QObject *()> roomNoEdit, QWidget *owner);

    // The rows of the five transfer items, for the window's table of the "&File" menu.
    std::vector<MenuItem> items();
    // The "&File" menu, its items added: opening it runs File1Click; the dialogs of the
    // transfers are made.
    void attachMenu(QMenu *menu);

    // The five transfer items are usable only from the "Quotes" page.
    void File1Click();
    void mnBackupQuoteClick();
    void mnRestoreQuotesClick();
    void RestoreAllQuotesInAppendModeClick();
    void mnExportQuoteClick();
    void mnImportQuoteClick();
    // The warnings before a restore; true only for "Yes".
    bool fAskUserRestoreAll();
    bool fAskUserRestoreAppendAll();
    void pRestoreQuotes(bool AppendIt);
    // True (after the message) when another workstation edits any quote of the store.
    bool fCheckForRecordBeingEditedBeforeBUOps();

private:
    // The dialogs of the transfers.
    void buildFileDialogs();
    // The folder chosen in a directory dialog titled `title`; empty when cancelled.
    std::string chooseDirectory(const QString &title);
    // The list file chosen in OpenDialogImport for `kind` ("Restore", "Import"); empty when
    // cancelled.
    std::string chooseSetFile(const std::string &kind, const std::string &pattern);

    Notebook &m_notebook;
    QuoteChecks &m_checks;
    ChangeNotices &m_notices;
    std::function<QObject *()> m_roomNoEdit;
    // The items.
    QAction *mnBackupQuote = nullptr;
    QAction *mnRestoreQuotes = nullptr;
    QAction *mnExportQuote = nullptr;
    QAction *mnImportQuote = nullptr;
    QAction *RestoreAllQuotesInAppendMode = nullptr;
    QMenu *File1 = nullptr; // the "&File" menu
    // The file choice of imports and restores (filter and title set before each use).
    QFileDialog *OpenDialogImport = nullptr;
    // The progress window of exports and backups.
    TdlgVPMeter *dlgVPMeter = nullptr;
    // The folder of the last list chosen for each kind, and where a kind's first choice starts.
    std::map<std::string, QString> m_lastSetFolder;
    QString m_firstSetFolder;
};

} // namespace pricing
