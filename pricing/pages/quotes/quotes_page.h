#pragma once

// The "Quotes" page: the list of the quote headers, coloured by their transmission, with the
// current quote's room count and labels, its Copy and Delete buttons; and the Search menu's
// look-ups and the restore of the record locks, which work on the list.

#include "pricing/base/change_notices.h"
#include "pricing/base/notebook.h"
#include "pricing/base/page.h"
#include "pricing/base/quote_checks.h"
#include "pricing/base/workstation.h"

#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QTableView;

namespace pricing {

class DatasetModel;

class QuotesPage : public Page
{
public:
    // Builds the page over the global quote store's headers; the list is read by
    // refreshQuoteList.
    QuotesPage(Workstation &workstation, Notebook &notebook, QuoteChecks &checks,
               ChangeNotices &notices, QWidget *parent = nullptr);

    // On the list no quote is entered: its record lock is let go, and the list shows what
    // another workstation committed since it was read.
    void tabClicked() override;
    // The list is left for a page of the current quote only while that is the quote the dealer
    // chose: when another workstation deleted or replaced it, the dealer is told and the list
    // is read again.
    bool mayLeave(bool allowed) override;

    // The list takes the dealer's clicks and keys when `enabled`.
    void setListEnabled(bool enabled);
    // The list's columns keep their shares of its width as it is resized.
    void keepColumnFractions();
    // The room count shown under the list.
    void showRoomCount(const std::string &count);
    // The current quote's transmission status, which the two labels follow.
    void showEmailStatus(const std::string &status);
    // Where the Delete button stands on the page; the window's scaling goes by its right edge.
    QRect deleteButtonGeometry() const;

    // Reads the quote list again after the headers changed and selects the current quote,
    // which becomes the chosen one; Copy and Delete are enabled while the list has a quote.
    void refreshQuoteList();
    // The rooms follow the current quote (through the window) and the room count shows the
    // header's, counted first for a browsed header that has none.
    void QuoteManagerGridColEnter();
    // Return on the list acts as a click on the "Rooms" tab; when the tab is disabled or the
    // notebook does not turn, only the read-only checks run.
    void QuoteManagerGridKeyPress(int key);
    // The colours of a quote-list row from its EmailStatus: white on green when transmitted,
    // black on fuchsia when exactly "FAXED"; nothing for the usual colours.
    struct RowColours
    {
        const char *foreground;
        const char *background;
    };
    static std::optional<RowColours> QuoteManagerGridDrawColumnCell(const std::string &EmailStatus);
    // Deletes the current quote after the dealer confirms; a quote locked elsewhere, the last
    // one and quote 1 are refused.
    void QuoteDeleteBtnClick();
    // Copies the current quote, claimed by this workstation, and turns to its "Customer" page.
    void btnCopyClick();
    // The labels follow the transmission status: "Faxed" for a status that starts with
    // "FAXED", "Transmitted" for any other, neither for none.
    void dbtxtEmailStatusChange();
    void pSetQuoteCaptions(bool Pri, bool Value);
    // The Search menu's items: the nearest quote to the key typed, on the list.
    void mnSearchByCustNameClick();
    void mnSearchByQuoteTitleClick();
    void mnSearchByPONoClick();
    // With the access code: clears the record lock of every quote.
    void RestoreRecordLock1Click();

private:
    Workstation &m_workstation;
    Notebook &m_notebook;
    QuoteChecks &m_checks;
    ChangeNotices &m_notices;

    QTableView *QuoteManagerGrid = nullptr;
    DatasetModel *QuoteManagerModel = nullptr;
    QLabel *lblRoomCt = nullptr; // the header's RoomCount
    QLabel *lblXMit = nullptr;
    QLabel *lblFaxed = nullptr;
    QPushButton *QuoteDeleteBtn = nullptr;
    QPushButton *btnCopy = nullptr;
    QLineEdit *dbtxtEmailStatus = nullptr; // hidden; its change drives the two labels

    // A row chosen in the list becomes the current quote, after a header being edited is
    // posted; the window is told. A row whose quote another workstation deleted or replaced
    // meanwhile changes nothing: the dealer is told and the list is read again.
    void onGridRowChosen(int row);
    // Whether the row of the quote chosen last still holds that quote (in the file as it is
    // now, whatever another workstation committed).
    bool chosenQuoteIsThere();
    // "Quote # n was deleted or replaced at another workstation", and the list read again.
    void tellQuoteGone(int quoteNo);
    // The search menu's common part: input box, nearest key on `index`, back to PRIMARY.
    void searchQuotes(const char *caption, const char *prompt, const char *index);

    bool m_syncingGrid = false; // the list's selection follows the header
    // The quote the dealer chose (or this workstation made current): its row and number.
    std::int64_t m_chosenRow = 0;
    int m_chosenQuoteNo = 0;
};

} // namespace pricing
