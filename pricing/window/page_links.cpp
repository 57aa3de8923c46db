// The window's members that hand their work to a page or a menu family: the names other parts
// of the program know the window by, kept as one-line forwarders.

#include "pricing/window/main_form.h"

#include "pricing/pages/customer/customer_page.h"

#include <QLabel>
#include <QLineEdit>

// --- the "Quotes" page --------------------------------------------------------------------


// --- the "Customer" page ------------------------------------------------------------------
void TMainForm::pRefreshCustomerPage() { customer->pRefreshCustomerPage(); }
void TMainForm::postHeaderEdit() { customer->postHeaderEdit(); }
void TMainForm::showHeaderStatus(const std::string &emailStatus, const std::string &roomCount)
{
    dbtxtEmailStatus->setText(QString::fromStdString(emailStatus));
    lblRoomCt->setText(QString::fromStdString(roomCount));
}


// --- the "Rooms" page ---------------------------------------------------------------------


// --- the "Cabinets" page ------------------------------------------------------------------


// --- the "Forms" page ---------------------------------------------------------------------


// --- the menus ----------------------------------------------------------------------------


// --- the transmission and the downloads ---------------------------------------------------


// --- set-up and dialogs -------------------------------------------------------------------

