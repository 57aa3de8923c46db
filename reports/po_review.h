#pragma once

// The purchase-order review dialog "Purchase Order Ship Review" (global PoReview): the
// header's purchase-order number, ship-to address, dates, flags and comments, edited in
// place; the ship-to address book steps through addresses and copies each into the header.
// OK checks what an order needs and keeps the dialog open on each fault; Cancel drops the
// header's pending edits. For a transmitted quote the fields are read-only, the address
// buttons disabled and OK stores nothing. The caller shows it through the prompt service.

#include "reports/field_links.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>

class QPushButton;
class TQuote;

class TPoReview : public QDialog
{
public:
    explicit TPoReview(TQuote &quote, QWidget *parent = nullptr);

    // Shows and enables "Ship Six Week LeadTime".
    void pSetPOSixWeekLeadTimeVisible(bool InValue);
    std::function<void(int line)> openHelp;

    // The editors by header column ("PONo", "ShipName", ...).
    std::map<std::string, QWidget *> editors;
    QCheckBox *xbRushOrder;
    QCheckBox *xbReplacement;
    QCheckBox *xbSixWeekLeadTime;
    QPushButton *btnNextAddress;
    QPushButton *btnPriorAddress;
    QPushButton *btnClearShipTo;
    QPushButton *btnCustomerAddress;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QPushButton *btnHelp;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void navigate(bool next);
    void afterHeaderChange(const std::function<void()> &change);
    void okClick();
    void cancelClick();

    TQuote &m_quote;
    reports::FieldLinks m_links;
    bool m_sent = false; // the quote shown is transmitted
};

extern TPoReview *PoReview;
