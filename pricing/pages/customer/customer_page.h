#pragma once

// The "Customer" page: the current quote header's fields, the order type with the special
// code and the replacement-order fields, the ship method, the marketing choice and the
// install date with its calendar and spinner.
//
// The fields are bound to the header: they show its current row (or the row being entered),
// and typing puts the header into edit state and sets the column; leaving the page posts it.

#include "pricing/base/change_notices.h"
#include "pricing/base/notebook.h"
#include "pricing/base/page.h"
#include "pricing/base/workstation.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pricing {

class CustomerPage : public Page
{
public:
    CustomerPage(Workstation &workstation, Notebook &notebook, ChangeNotices &notices,
                 QWidget *parent = nullptr);

    // With a header (also one being entered): a replacement order's originals decide (each
    // fault shown), then a header without a marketing choice, ship method or order type may
    // not be left (each named in a message, in that order); the header is posted either way.
    // Without one the window's answer stands.
    bool mayLeave(bool allow) override;
    // The fields open unless another workstation edits the quote (which is said, and a free
    // lock is claimed); the original order numbers show for a replacement order.
    void tabClicked() override;

    // What the quote bar names: the quote's number, its customer's last name and its title, as
    // the fields show them.
    QString quoteNumberText() const;
    QString lastNameText() const;
    QString quoteTitleText() const;
    // While a new quote is entered "New?" stands for its number and the install date has no
    // spinner: each call swaps between that and the usual fields.
    void toggleNewQuoteFields();
    void focusQuoteTitle();

    // --- handlers -----------------------------------------------------------------------------
    void CustLastNameChange();
    void pSetCustomerControls(bool InValue);
    void dbrgOrderTypeClick(int index);
    void pProcessSpecialCode();
    void dbrgShipMethodClick(int index);
    void pSetOrginalsVisible(bool Value);
    void InstallDateBtnClick();
    void InstallDateSpinnerClick(bool up);
    // The three radio groups are shown (true) or hidden.
    void pToggleDatabaseRadioGroups(bool Value);
    // The customer fields and radio groups read the current header (or its row buffer), and
    // the window is told its transmission status and room count.
    void pRefreshCustomerPage();
    // Leaves a header being edited by posting it; the quote list is read again then.
    void postHeaderEdit();

private:
    // A line edit bound to a header column, with its caption and picture.
    struct Bound;
    static const Bound kBound[];

    // The chosen item of a radio group, -1 for none; choosing one programmatically.
    static int radioIndex(QGroupBox *group);
    static void setRadioIndex(QGroupBox *group, int index);

    Workstation &m_workstation;
    Notebook &m_notebook;
    ChangeNotices &m_notices;

    // --- the widgets, bound to the current quote header -----------------------------------
    QLineEdit *QuoteNo = nullptr;    // read-only
    QLineEdit *txtQuoteNo = nullptr; // "New?" while a new quote is entered
    QLineEdit *QuoteTitle = nullptr;
    QLineEdit *CustLastName = nullptr;
    QLineEdit *CustFirstName = nullptr;
    QLineEdit *CustAddress1 = nullptr;
    QLineEdit *CustAddress2 = nullptr;
    QLineEdit *CustCity = nullptr;
    QLineEdit *CustState = nullptr;
    QLineEdit *CustZip = nullptr;
    QLineEdit *HomePhone = nullptr;
    QLineEdit *BusPhone = nullptr;
    QLineEdit *CellPhone = nullptr;
    QLineEdit *SalesPerson = nullptr;
    QLineEdit *PONo = nullptr;
    QLineEdit *QuoteDate = nullptr; // read-only
    QLineEdit *InstallDate = nullptr;
    QPushButton *InstallDateBtn = nullptr;
    QWidget *InstallDateSpinner = nullptr; // its buttons "InstallDateUp", "InstallDateDown"
    QPlainTextEdit *QuoteNotes = nullptr;
    QLabel *dbEmailStatus = nullptr; // the transmission status
    QGroupBox *dbrgOrderType = nullptr;
    QGroupBox *dbrgShipMethod = nullptr;
    QGroupBox *dbrgMarketingInfo = nullptr;
    QLineEdit *dbOrigON = nullptr;  // "Orginal Order No"
    QLineEdit *dbOrigPON = nullptr; // "Orginal P.O. No"
    QLabel *lblOrigON = nullptr;
    QLabel *lblOrigPON = nullptr;

    // Puts the current header into edit state for a bound control (nothing while inserting).
    bool editHeader();

    bool m_loadingCustomer = false; // the customer fields are being filled from the header
};

} // namespace pricing
