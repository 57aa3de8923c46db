// The parts import on the cabinet grid's popup menu: the file dialog and the import run.

#include "pricing/pages/cabinets/cabinets_page.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/dialogs/run_dialogs.h"
#include "pricing/pages/cabinets/mods_dialog.h"
#include "pricing/pages/cabinets/parts_import.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QTableWidget>

namespace pricing {

// Adds three import entries to the selected-cabinet popup menu, with the 20-20 CSV entry hidden,
// and connects the two visible entries to their click handlers.
void CabinetsPage::buildPartsImportMenu()
{
    pmnImportCSV = CabSelectedPopupMenu->addAction("Import Cabinets/Parts from CSV...");
    pmnImportCSV->setObjectName("pmnImportCSV");
    pmnImport2020TabDelim =
        CabSelectedPopupMenu->addAction("Import Cabinets/Parts from 20-20 Tab Delimited...");
    pmnImport2020TabDelim->setObjectName("pmnImport2020TabDelim");
    pmnImport2020CSV = CabSelectedPopupMenu->addAction("Import Cabinets/Parts from 20-20 CSV...");
    pmnImport2020CSV->setObjectName("pmnImport2020CSV");
    pmnImport2020CSV->setVisible(false);
    using pricing::connectGuarded;
    connectGuarded(pmnImportCSV, &QAction::triggered, this, [this] { pmnImportCSVClick(); });
    connectGuarded(pmnImport2020TabDelim, &QAction::triggered, this,
                   [this] { pmnImport2020TabDelimClick(); });
}

void CabinetsPage::pmnImportCSVClick()
{
    // Both conversion tables are opened before a file is chosen, because the import reads the
    // 2020Conversion table even for a CabVis file.
    Catalog->pOpenCabVisConversionTable();
    Catalog->pOpen2020ConversionTable();
    importChosenFile("CSV Import Files", "CSV Import Files (*.csv *.CSV);;All Files (*)", "CabVis",
                     ',');
}

void CabinetsPage::pmnImport2020TabDelimClick()
{
    // For a tab-separated 20-20 export, only the 2020 table is opened; the file is imported as
    // type "2020" with a tab as the separator.
    Catalog->pOpen2020ConversionTable();
    importChosenFile("TSV 2020 Import Files",
                     "TSV 2020 Import Files  (*.tsv *.TSV);;All Files  (*)", "2020", '\t');
}

void CabinetsPage::importChosenFile(const char *title, const char *filter,
                                    const std::string &InType, char InChar)
{
    // The dialog opens in the DesExport folder under the working directory and accepts only an
    // existing file; Qt's own dialog is used rather than the platform one.
    QFileDialog dialog(this, title, QDir::current().filePath("DesExport"), filter);
    dialog.setObjectName("OpenDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const std::string file = chosenPath(dialog);
    // An empty path ends here and nothing is imported.
    if (file.empty())
        return;
    pricing::WaitCursor wait;
    // Any std::exception from the import, such as a line with too few fields or a database error,
    // is shown as a single message; under the import's contract, the room is then unchanged.
    try {
        pImportCSVParts(file, InType, InChar);
    } catch (const std::exception &e) {
        ui::prompts().showMessage(std::string("Import was NOT successful!\r\r") + e.what());
    }
}

void CabinetsPage::pImportCSVParts(const std::string &InFileName, const std::string &InType,
                                   char InChar)
{
    // Each run uses a new PartsImport bound to the modifications dialog's editor, so modifications
    // are built in its import mode; partsAppended refreshes the cabinet grid as soon as the parts
    // are in the room.
    pricing::PartsImport import(ModsDialog->editor());
    import.showImportReport = m_workstation.services().showImportReport;
    import.partsAppended = [this] { pRefreshCabinetGrid();
};
import.DealerId = m_workstation.services().state.CurrentUserId;
import.pImportCSVParts(InFileName, InType, InChar);
} // namespace pricing

} // namespace pricing
