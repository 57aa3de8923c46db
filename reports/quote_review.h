#pragma once

// The print-options dialog "Select Options" (global QuoteReview): the header's multipliers and
// invoice number and the dealer's installation, freight, tax and dealer-cost settings, all
// edited in place. Ok and Cancel both post the edits; Cancel cancels the print job only. A
// transmitted quote's own fields are read-only and nothing of the quote is posted: a multiplier
// it never had gets the default for the run only, and the caller cancels that edit at the end.
// The caller shows it through the prompt service (ui::prompts().runModal).

#include "reports/field_links.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TQuote;

class TQuoteReview : public QDialog
{
public:
    explicit TQuoteReview(TQuote &quote, QWidget *parent = nullptr);

    // Enables "Show dealer cost" and the dealer-multiplier controls (the detailed quote).
    void pSetEnabledObjects(bool InValue);
    // Opens the help text at a line (the window wires it).
    std::function<void(int line)> openHelp;

    QCheckBox *xbShowCustMult;
    QCheckBox *xbShowValues;
    QLineEdit *edQuoteMult;
    QLineEdit *edDealerMult;
    QLabel *lblInvoiceNo;
    QLineEdit *edInvoiceNo;
    QCheckBox *xbShowDealerCost;
    QCheckBox *xbShowInstallPrice;
    QComboBox *cbInstallType;
    QLineEdit *edInstallFactor;
    QCheckBox *xbShowFreightPrice;
    QLineEdit *edFreightFactor;
    QLineEdit *edFreightMin;
    QCheckBox *xbTaxOnFreight;
    QLineEdit *edSalesTax;
    QListWidget *lbCustMult;
    QListWidget *lbDealerMult;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QPushButton *btnHelp;
    // The six dealer-multiplier controls, hidden until "Show dealer cost" is checked.
    std::vector<QWidget *> dealerControls;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void fillCustomerList();
    void fillDealerList();
    void listClicked(QListWidgetItem *item, bool customer);
    void close(int result);

    TQuote &m_quote;
    reports::FieldLinks m_links;
    bool m_sent = false; // the quote shown is transmitted
};

extern TQuoteReview *QuoteReview;
