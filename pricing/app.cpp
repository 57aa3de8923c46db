/*
 * Builds and tears down the program's global modules and forms. createModules makes the data
 * modules first, because the catalog's alias lookup calls DMQDCRoutines. It then makes the quote
 * store, the main window, the dialogs parented to it and the reports, and sets the MainServices
 * hooks last. Several callbacks read the globals when they run rather than when they are set.
 * destroyModules runs the window's destroy handler, frees what has no owner, only nulls the
 * dialogs the window deletes, and frees the window before the quote store and data modules.
 */
#include "pricing/app.h"

#include "catalog/catalog.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/main_services.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/dialogs/run_dialogs.h"
#include "pricing/menus/hidden_features.h"
#include "pricing/setup/setup_dialog.h"
#include "pricing/setup/users_dialog.h"
#include "pricing/transmit/email_status_dialog.h"
#include "pricing/window/main_form.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "reports/frm_reports.h"
#include "reports/po_review.h"
#include "reports/qr.h"
#include "reports/qr_two_view.h"
#include "reports/quote_review.h"
#include "reports/report_import.h"
#include "shared/connections.h"
#include "shared/proglog.h"
#include "shared/qdcroutines.h"

#include <QListWidget>
#include <QStringList>

namespace pricing {

void linkReviewHelp(TMainForm *window); // report_links.cpp

namespace {
// Deletes and nulls the global, so any hook or callback that tests it afterwards sees it gone.
template <typename T> void destroy(T *&p)
{
    delete p;
    p = nullptr;
}

// The hooks that ask the window's own parts or the Setup dialog.
void linkWindowHooks(MainServices &services)
{
    // Each hook reads the globals when it is called, so once destroyModules has nulled them it
    // does nothing, or answers false.
    services.showEMailStatus = [] { return SetupDialog && SetupDialog->fGetShowEMailStatus(); };
    services.printIntroduction = [] {
        if (!frmReports || !MainForm)
            return;
        frmReports->pPrintDisClaimer(MainForm->hiddenFeatures()->introductionLines());
    };
    services.acrossAllStyles = [] {
        if (MainForm)
            MainForm->pPrintAcrossAllStyles(true);
    };
}
} // namespace

void createModules(MainServices &services)
{
    DMConnections = new TDMConnections;
    DMQDCRoutines = new TDMQDCRoutines;
    Catalog = new TCatalog;
    // The lookup goes through DMQDCRoutines on every call, so that module must exist before the
    // catalog is made and is freed only after it.
    Catalog->setAliasDirectoryLookup(
        [](const std::string &alias) { return DMQDCRoutines->fGetLocalAliasDirectory(alias); });
    DMProgLog = new TDMProgLog;
    Catalog->pSetPRGM("VeltoPricing");
    Quote = new TQuote;
    // Captures `services` by reference, so the services must outlive Quote.
    Quote->Beep = [&services] { services.beep(); };
    MainForm = new TMainForm(services);
    // From here until destroyModules clears it, the handler guard reads services.state.
    setGuardedState(&services.state);
    // The window owns its dialogs, so while one can ask, the window is there.
    dlgLogon = new TdlgLogon(
        MainForm, [&services] { services.logonTerminate(); },
        [] { MainForm->pCreateDealerID(false); });
    dlgDrivePrompt = new TdlgDrivePrompt(MainForm);
    Aboutbox = new TAboutbox(MainForm);
    QuoteReview = new TQuoteReview(*Quote, MainForm);
    PoReview = new TPoReview(*Quote, MainForm);
    linkReviewHelp(MainForm);
    dlgHelp = new TdlgHelp(MainForm, [](QWidget *form) { MainForm->FormAdjust(form); });
    dlgEmailStatus = new TdlgEmailStatus(MainForm);
    SetupDialog = new TSetupDialog(*MainForm, MainForm);
    CustPassWord = new TCustPassWord(MainForm);
    dlgClient = new TdlgClient(MainForm);
    dlgClientEU = new TdlgClientEU(MainForm);
    dlgVersion = new TdlgVersion(MainForm);
    QR = new TQR(*Quote, *Catalog, MainForm);
    // Has no parent window, so destroyModules deletes it itself.
    frmReports = new TfrmReports(*Catalog);
    frmReports->cherryDisclaimerImage = [] {
        return MainForm->fGetCherryDisclaimerImage().toImage();
    };
    // The page source asks QR each time it is called, so it gets whatever QR last produced.
    QRTwoView = new TQRTwoView([] { return QR->lastPages(); }, MainForm);
    linkReportPrinter(MainForm);
    ReportImport = new TReportImport;
    CL = new TCL;
    // Set last, when every module the hooks read exists.
    linkWindowHooks(services);
}

void destroyModules()
{
    // The window's destroy handler runs while every module is still there.
    if (MainForm)
        MainForm->FormDestroy();
    destroy(CL);
    // These dialogs and review windows are children of MainForm and are deleted with it; only
    // their pointers are cleared here.
    dlgVersion = nullptr;
    dlgClient = nullptr;
    dlgClientEU = nullptr;
    CustPassWord = nullptr;
    SetupDialog = nullptr;
    dlgHelp = nullptr;
    dlgEmailStatus = nullptr;
    destroy(ReportImport);
    QRTwoView = nullptr;
    destroy(frmReports);
    destroy(QR);
    dlgHelp = nullptr;
    PoReview = nullptr;
    QuoteReview = nullptr;
    Aboutbox = nullptr;
    dlgDrivePrompt = nullptr;
    dlgLogon = nullptr;
    destroy(MainForm); // owns the dialogs
    // From here the handler guard reads no state; this happens only once the window is gone.
    setGuardedState(nullptr);
    // The quote store and data modules go after the window and reports that were built over them,
    // in reverse order of creation.
    destroy(Quote);
    destroy(DMProgLog);
    destroy(Catalog);
    destroy(DMQDCRoutines);
    destroy(DMConnections);
}

} // namespace pricing
