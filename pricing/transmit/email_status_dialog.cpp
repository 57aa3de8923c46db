#include "pricing/transmit/email_status_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

TdlgEmailStatus *dlgEmailStatus = nullptr;

namespace {

// The events the dealer's hands make; the input hold drops them.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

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
    auto *buttons = new QHBoxLayout;
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setEnabled(false);
    buttons->addWidget(btnCancel);
    btnClose = new QPushButton("Close", this);
    btnClose->setObjectName("btnClose");
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, &TdlgEmailStatus::btnCancelClick);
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
    memEMailStat->viewport()->repaint();
}

std::string TdlgEmailStatus::text() const
{
    return memEMailStat->toPlainText().toStdString();
}

void TdlgEmailStatus::pBeginUpload()
{
    m_stop = false;
    show();
    btnCancel->setEnabled(true);
    if (!m_uploading)
        qApp->installEventFilter(this);
    m_uploading = true;
}

void TdlgEmailStatus::pEndUpload()
{
    if (m_uploading)
        qApp->removeEventFilter(this);
    m_uploading = false;
    btnCancel->setEnabled(false);
}

void TdlgEmailStatus::btnCancelClick()
{
    m_stop = true;
    btnCancel->setEnabled(false);
    pAddMessage("Cancelling: the send stops after the server's current reply.");
}

bool TdlgEmailStatus::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_uploading || !isInput(event->type()))
        return false;
    // The window system hands input to this window first, which passes it to the widget
    // under the mouse or with the focus; only "Cancel" takes it from there.
    if (watched == btnCancel || (windowHandle() && watched == windowHandle()))
        return false;
    return true;
}
