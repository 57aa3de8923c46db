#pragma once

// "Purchase Order Send Status": the lines of a purchase-order send, in a window that stays
// open beside the main window (not modal). Lines are collected whether or not it is shown.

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
    QPushButton *btnClose = nullptr;        // "Close"

    void pClearStatus();
    // Adds a line and repaints the memo at once, so it shows while a transfer blocks.
    void pAddMessage(const std::string &InMess);
    // The memo's lines, oldest first.
    std::string text() const;
};

extern TdlgEmailStatus *dlgEmailStatus;
