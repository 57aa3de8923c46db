/*
 * A modeless status window whose read-only memo collects the lines of a purchase-order send.
 * dlgEmailStatus is the single global pointer to it and starts null. Close only hides the window,
 * and pClearStatus empties the memo for the next send.
 */
#include "pricing/email_status_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgEmailStatus *dlgEmailStatus = nullptr;

TdlgEmailStatus::TdlgEmailStatus(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgEmailStatus");
    setWindowTitle("Purchase Order Send Status");
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    memEMailStat = new QPlainTextEdit(this);
    memEMailStat->setObjectName("memEMailStat");
    memEMailStat->setReadOnly(true);
    layout->addWidget(memEMailStat);
    btnClose = new QPushButton("Close", this);
    btnClose->setObjectName("btnClose");
    layout->addWidget(btnClose, 0, Qt::AlignHCenter);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    resize(420, 300);
}

void TdlgEmailStatus::pClearStatus()
{
    memEMailStat->clear();
}

void TdlgEmailStatus::pAddMessage(const std::string &InMess)
{
    memEMailStat->appendPlainText(QString::fromStdString(InMess));
    // repaint paints at once, without waiting for the event loop to run.
    memEMailStat->viewport()->repaint();
}

std::string TdlgEmailStatus::text() const
{
    // The lines are joined by newlines.
    return memEMailStat->toPlainText().toStdString();
}
