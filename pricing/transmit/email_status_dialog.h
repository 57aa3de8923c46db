#pragma once

// "Purchase Order Send Status": the lines of a purchase-order send, in a window that stays
// open beside the main window (not modal). Lines are collected whether or not it is shown.
// During an upload it holds the dealer's input: its "Cancel" button is the only control that
// input reaches, and a click on it asks the send to stop after the server's current reply.

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

class TdlgEmailStatus : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgEmailStatus(QWidget *parent);

    QPlainTextEdit *memEMailStat = nullptr; // read-only
    QPushButton *btnCancel = nullptr;       // "Cancel": enabled only during an upload
    QPushButton *btnClose = nullptr;        // "Close"

    void pClearStatus();
    // Adds a line and repaints the memo at once, so it shows while a transfer blocks.
    void pAddMessage(const std::string &InMess);
    // The memo's lines, oldest first.
    std::string text() const;

    // Shows the window and holds the dealer's input until pEndUpload: every click and key
    // press goes nowhere but to "Cancel". Clears an earlier stop request.
    void pBeginUpload();
    // Gives the input back; the window stays shown.
    void pEndUpload();
    bool fUploading() const { return m_uploading; }
    // The stop handler of "Cancel".
    void btnCancelClick();
    // Whether "Cancel" was clicked during the current upload.
    bool fStopRequested() const { return m_stop; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_uploading = false;
    bool m_stop = false;
};

extern TdlgEmailStatus *dlgEmailStatus;
