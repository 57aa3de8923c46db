#pragma once

// "Purchase Order Send Status": the lines of a purchase-order send, in a window that stays
// open beside the main window (not modal). Lines are collected whether or not it is shown.
// From the first connection attempt to the end of the send it shows the host and the step
// under way and holds the dealer's input: its "Cancel" button is the only control that input
// reaches, and a click on it asks the send to stop at once, whatever it is waiting for.

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TdlgEmailStatus : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgEmailStatus(QWidget *parent);

    QLabel *lblStep = nullptr;              // the host and the step of the send under way
    QPlainTextEdit *memEMailStat = nullptr; // read-only
    QPushButton *btnCancel = nullptr;       // "Cancel": enabled only during a send
    QPushButton *btnClose = nullptr;        // "Close"

    void pClearStatus();
    // Adds a line and repaints the memo at once, so it shows while a transfer blocks.
    void pAddMessage(const std::string &InMess);
    // The memo's lines, oldest first.
    std::string text() const;

    // Shows the window and holds the dealer's input until pEndSend: every click and key
    // press goes nowhere but to "Cancel". A new send starts without a step or a stop request;
    // during a send it only shows the window.
    void pBeginSend();
    // Gives the input back and clears the step; the window stays shown.
    void pEndSend();
    bool fSending() const { return m_sending; }
    // Shows the step under way ("Connecting to 127.0.0.1 . . .") and repaints it at once.
    void pSetStep(const std::string &InStep);
    // The stop handler of "Cancel".
    void btnCancelClick();
    // Whether "Cancel" was clicked during the current send.
    bool fStopRequested() const { return m_stop; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_sending = false;
    bool m_stop = false;
};

extern TdlgEmailStatus *dlgEmailStatus;
