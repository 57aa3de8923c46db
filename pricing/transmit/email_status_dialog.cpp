/*
 * Builds the status window in code and runs its input hold. pBeginSend installs the dialog as an
 * application-wide event filter and sets m_sending, and pEndSend removes the filter. While
 * sending, eventFilter drops input bound for anything but Cancel, this window's QWindow, or the
 * active modal widget and its children. btnCancelClick only sets m_stop, so a send stops only
 * where its code polls fStopRequested.
 */
#include "pricing/transmit/email_status_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

TdlgEmailStatus *dlgEmailStatus = nullptr;

namespace {

// The events the dealer's hands make; the input hold drops them.
bool isInput(QEvent::Type type)
{
    // Mouse moves, hover, focus and paint events are not listed, so they keep passing during a
    // send.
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
    lblStep = new QLabel(this);
    lblStep->setObjectName("lblStep");
    layout->addWidget(lblStep);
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
    // During a send the filter drops input to Close, so it works only once pEndSend has run.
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

void TdlgEmailStatus::pBeginSend()
{
    show();
    raise();
    // pSendCurrentQuoteAsPO calls this and then fSendFiles calls it again. The second call keeps
    // m_stop and avoids a second installEventFilter.
    if (m_sending)
        return; // a send under way keeps its step and a stop already asked for
    m_stop = false;
    lblStep->clear();
    btnCancel->setEnabled(true);
    qApp->installEventFilter(this);
    m_sending = true;
}

void TdlgEmailStatus::pEndSend()
{
    // The filter is removed only while sending, so a second pEndSend from the nested send guards
    // changes nothing.
    if (m_sending)
        qApp->removeEventFilter(this);
    m_sending = false;
    btnCancel->setEnabled(false);
    lblStep->clear();
}

void TdlgEmailStatus::pSetStep(const std::string &InStep)
{
    lblStep->setText(QString::fromStdString(InStep));
    lblStep->repaint();
}

void TdlgEmailStatus::btnCancelClick()
{
    // m_stop stays true until a fresh pBeginSend, and the disabled button prevents a repeated
    // message.
    m_stop = true;
    btnCancel->setEnabled(false);
    pAddMessage("Cancelling the send . . .");
}

bool TdlgEmailStatus::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_sending || !isInput(event->type()))
        return false;
    // The window system hands input to this window first, which passes it to the widget
    // under the mouse or with the focus; only "Cancel" takes it from there.
    if (watched == btnCancel || (windowHandle() && watched == windowHandle()))
        return false;
    // A message box the send itself shows is answered as usual.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (watched == modal->windowHandle())
            return false;
        if (auto *widget = qobject_cast<QWidget *>(watched);
            widget && (widget == modal || modal->isAncestorOf(widget)))
            return false;
    }
    // Returning true swallows every other input event for the whole application.
    return true;
}
