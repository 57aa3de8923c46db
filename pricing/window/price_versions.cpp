// Read-only quotes and quotes priced on an older price version: a transmitted quote and an
// older quote the dealer keeps on its own prices can be viewed and printed but not changed;
// an older quote can instead be converted to current prices, and when its own version's
// catalog is missing, that version's archive can be downloaded.

#include "pricing/window/main_form.h"

#include "catalog/catalog.h"
#include "catalog/catalog_tables.h"
#include "platform/os/env.h"
#include "platform/text/strings.h"
#include "platform/ui/held_messages.h"
#include "platform/ui/prompts.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/pages/customer/customer_page.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/updates/downloads.h"
#include "pricing/window/version_files_dialog.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "shared/qdcroutines.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using pricing::PageIndex;

namespace {

// The activity-log code of downloads and their failures.
constexpr int kDownloadLogCode = 6;

// Whether there is a current quote and it was priced on another version than the current one.
bool onOtherVersion(const pricing::MainState &state)
{
    return !Quote->Headers.isEmpty() && Quote->fGetQuotePriceVers() != state.CurrentPriceVersion;
}

} // namespace

void TMainForm::pShowActiveQuote()
{
    const std::string version = Quote->Headers.isEmpty() ? "" : Quote->fGetQuotePriceVers();
    ActiveQuotePanel->setText(" Active Quote:  " + m_customer->quoteNumberText() + "(" +
                              QString::fromStdString(version) + ") - " +
                              m_customer->lastNameText() + " - " + m_customer->quoteTitleText());
}

void TMainForm::pSetRmCabPagesEnabled(bool Value)
{
    QuoteBook->setTabEnabled(int(PageIndex::Rooms), Value);
    QuoteBook->setTabEnabled(int(PageIndex::Cabinets), Value);
}

void TMainForm::pNoChangesAllowed()
{
    m_rooms->setParmCheck(false);
    // The "Quotes" page first: a disabled current page would hand the notebook to another.
    QuoteBook->setCurrentIndex(int(PageIndex::Quotes));
    // Back on the list, as after a click on "Quotes": a quote that may not be changed is not
    // kept locked by this workstation (a send on it keeps its lock).
    pLetGoOfQuote();
    pSetRmCabPagesEnabled(false);
    m_rooms->setParmCheck(true);
}

void TMainForm::pCanChangesBeMade()
{
    if (Quote->Headers.isEmpty())
        return;
    const std::string status = Quote->fGetEMailStatus();
    if (!status.empty()) {
        pNoChangesAllowed();
        ui::prompts().showMessage("No changes allowed for the following reason:\r\r" + status);
    } else if (onOtherVersion(m_state)) {
        pNoChangesAllowed();
        pAskUserToUpdateQuote();
        if (QuoteBook->isTabEnabled(int(PageIndex::Rooms)))
            QuoteBook->setCurrentIndex(int(PageIndex::Rooms));
    }
}

bool TMainForm::fQuoteMayNotChange()
{
    if (Quote->Headers.isEmpty())
        return true;
    const std::string status = Quote->fGetEMailStatus();
    if (!status.empty()) {
        ui::prompts().showMessage("No changes allowed for the following reason:\r\r" + status);
        return true;
    }
    // A quote kept on an older price version is read-only.
    if (Quote->fGetQuotePriceVers() != m_state.CurrentPriceVersion) {
        ui::prompts().beep();
        return true;
    }
    return fCheckForRecordBeingEdited();
}

bool TMainForm::pCheckQuoteMenuItem()
{
    if (!onOtherVersion(m_state))
        return true;
    pAskUserToUpdateQuote();
    // A quote is never priced with another version's catalog: one still on its own version
    // goes on only while the catalog is open at that version. Under "CY" the catalog is the
    // one the dealer asked for.
    return !m_state.CYArgument.empty() || !onOtherVersion(m_state) ||
           text::iequals(Catalog->priceVersion(), Quote->fGetQuotePriceVers());
}

void TMainForm::pAskUserToUpdateQuote()
{
    if (m_state.UpdateOfferMade || !m_state.CYArgument.empty())
        return;
    if (ui::prompts().confirm("Would you like to Update the Current Quote to Current Prices?") ==
        ui::Answer::Yes) {
        pConvertQuoteToCurrentPrices();
    } else {
        const std::string version = Quote->fGetQuotePriceVers();
        // A version whose tables are not there is said so in plain words before the choice;
        // one that is there but does not open shows why.
        const bool missing =
            catalog::checkPriceVersion(version) && !Catalog->fVersionInstalled(version);
        Catalog->pSetRmParmsIndex("PRIMARY");
        if (!missing && Catalog->OpenAllTables(version, true)) {
            Catalog->pSetRmParmsIndex("VPSort");
            pNoChangesAllowed();
        } else {
            Catalog->pSetRmParmsIndex("VPSort");
            if (missing)
                ui::prompts().showMessage("The price version " + version +
                                          " of this quote is not installed on this computer.");
            TdlgDownloadVerFiles choice(this);
            const int chosen = ui::prompts().runModal(choice);
            if (chosen == TdlgDownloadVerFiles::Yes) {
                downloadVersionFiles(version);
            } else if (chosen == TdlgDownloadVerFiles::No) {
                pConvertQuoteToCurrentPrices();
            } else {
                // Closed without a choice: the dealer declined the update already, so the
                // quote keeps its version, read-only, and is priced and sent at neither.
                Catalog->pSetRmParmsIndex("VPSort");
                pNoChangesAllowed();
            }
        }
    }
    // The lists and the parameter grid follow the version the catalog now stands on. The
    // grid's rows come back empty, and no page change may follow to fill them (the question
    // can come from the "Cabinets" tab or a menu), so the room's choices are shown again.
    m_rooms->rebuildParmSet();
    m_rooms->ShowRoomChoices();
    m_state.UpdateOfferMade = true;
}

std::filesystem::path TMainForm::pricingDirectory() const
{
    const std::optional<std::string> dir = DMQDCRoutines->fFindLocalAliasDirectory("QdPricing");
    if (!dir || dir->empty())
        return {};
    // The lookup leaves the working directory where "Ads.ini" is, which a relative entry means.
    return std::filesystem::absolute(*dir) / "";
}

void TMainForm::downloadVersionFiles(const std::string &version)
{
    // The version names the archive and the tables: only a valid one goes on.
    const std::optional<std::string> checked = catalog::checkPriceVersion(version);
    const std::filesystem::path directory = pricingDirectory();
    std::string why; // what failed after the fetch, in the dealer's words
    bool done = false;
    if (checked && !checked->empty() && !directory.empty()) {
        const std::string file = *checked + ".zip";
        m_downloads->pToggleDownLoad(true);
        // The main window comes back also when the unpacking or the client defaults raise.
        struct ShowAgain
        {
            TMainForm *form;
            ~ShowAgain() { form->m_downloads->pToggleDownLoad(false); }
        } showAgain{this};
        if (m_downloads->fGetInetFileFTP(file)) {
            catalog::UnZipFailure failure;
            try {
                if (!Catalog->fUnZipFile((m_downloads->downloadsFolder() / file).string(),
                                         directory.string(), *checked, &failure))
                    why = "The price archive " + file + " was not installed: " + failure.message +
                          ".";
                else if (!Catalog->pSetStyleEnabledClient(*checked))
                    failure.technical = "the client defaults of " + *checked + " did not open";
                else
                    done = true;
            } catch (const std::exception &e) {
                // A version whose tables lack the dealer's columns: installed, not usable.
                failure.technical = e.what();
            }
            if (!done && why.empty())
                why = "The tables of price version " + *checked +
                      " were installed but cannot be used by this program.";
            if (!done)
                writeLog("Price version " + *checked + " not installed * " + failure.technical,
                         kDownloadLogCode);
        }
    }
    if (!done) {
        ui::prompts().showMessage(why.empty() ? std::string("Download Failed")
                                              : "Download Failed\r\r" + why);
        // Whatever came of it, the quote is never changed on another version's catalog: it
        // opens read-only on its own version when that now opens, else stays on the list.
        if (checked && Catalog->fVersionInstalled(*checked))
            openOwnVersionReadOnly(*checked);
        else
            pNoChangesAllowed();
        return;
    }
    openOwnVersionReadOnly(*checked);
}

void TMainForm::openOwnVersionReadOnly(const std::string &version)
{
    Catalog->pSetRmParmsIndex("PRIMARY");
    if (Catalog->OpenAllTables(version, true))
        Catalog->pSetRmParmsIndex("VPSort");
    pNoChangesAllowed();
}

void TMainForm::pConvertQuoteToCurrentPrices()
{
    const std::string ownVersion = Quote->fGetQuotePriceVers();
    // A quote another workstation edits, or one already sent, is not changed.
    if (m_state.NetworkMode && fCheckForRecordBeingEdited()) {
        openOwnVersionReadOnly(ownVersion);
        return;
    }
    if (const std::string status = Quote->fGetEMailStatus(); !status.empty()) {
        ui::prompts().showMessage("No changes allowed for the following reason:\r\r" + status);
        openOwnVersionReadOnly(ownVersion);
        return;
    }
    pricing::WaitCursor wait;
    Catalog->pSetRmParmsIndex("PRIMARY");
    const bool opened = Catalog->OpenAllTables(m_state.CurrentPriceVersion, true);
    Catalog->pSetRmParmsIndex("VPSort");
    // Nothing is written unless the numbers can be found at the current version.
    if (!opened) {
        openOwnVersionReadOnly(ownVersion);
        return;
    }
    quotes::ConversionResult result;
    try {
        result =
            m_services.convertQuoteInfo(m_state.CurrentPriceVersion, m_state.CurrentVersionDate);
    } catch (const std::exception &e) {
        // The conversion was rolled back whole: the quote keeps its version and numbers.
        ui::prompts().error(e.what());
        openOwnVersionReadOnly(ownVersion);
        return;
    }
    CL->pWriteLog(m_state.CurrentUserId,
                  "Quote # " + std::to_string(Quote->fGetQuoteNo()) + " updated to version " +
                      m_state.CurrentPriceVersion,
                  15);
    ui::showMessages(result.messages);
    for (const std::string &line : result.problems)
        m_rooms->parmProblem(line);
    pShowActiveQuote();
    pSetRmCabPagesEnabled(true);
    QuoteBook->setCurrentIndex(int(PageIndex::Rooms));
    pUpdateRoomScreen(true);
}
