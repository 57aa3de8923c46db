#pragma once

// The small dialogs of the program's start: the logon, the drive prompt, the help viewer, the
// about box and the splash form; the "OK" and "Cancel" row of the pages' small dialogs.

#include <QDialog>

#include <functional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pricing {
// "OK" (the default button, "OKBtn") and "Cancel" ("CancelBtn", which rejects `dialog`); the
// caller connects accepted().
QDialogButtonBox *okCancelButtons(QDialog *dialog);
} // namespace pricing

// "Program Logon": user name and password, three tries.
class TdlgLogon : public QDialog
{
    Q_OBJECT

public:
    // `terminate` ends the program when the logon is given up (cancel, third failure);
    // `thirdFailure` runs first on the third failure (the window records it as a user of this
    // workstation), and an error it raises does not keep the program from ending.
    TdlgLogon(QWidget *parent, std::function<void()> terminate, std::function<void()> thirdFailure);

    QLineEdit *UserName = nullptr;
    QLineEdit *Password = nullptr;
    int LogonTries = 0;

    void FormShow();
    void OKBtnClick();
    // Cancel, Escape and the window's close button: the program ends.
    void CancelBtnClick();
    void reject() override;
    // The logon was given up (cancelled or failed three times): it is not offered again.
    bool gaveUp() const { return m_gaveUp; }
    // Checks the typed name and password (upper-cased) against the users; shows which half was
    // wrong when they do not match.
    bool fTryToGetGoodUser();
    // The salesman id of the user who logged on.
    std::string fGetDealerId() const { return m_dealerId; }

protected:
    void showEvent(QShowEvent *event) override;
    // Enter counts as OK wherever the focus is.
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::string m_dealerId;
    bool m_gaveUp = false;
    std::function<void()> m_terminate;
    std::function<void()> m_thirdFailure;
};

// "Choose the Quotes Drive:": drive A:, drive B: or the hard drive.
class TdlgDrivePrompt : public QDialog
{
    Q_OBJECT

public:
    // The results, as the buttons close the dialog.
    enum Result { DriveA = QDialog::Accepted + 10, DriveB, HardDrive };

    explicit TdlgDrivePrompt(QWidget *parent = nullptr);
    void OKBtnClick();     // "Drive &A:"
    void CancelBtnClick(); // "Drive &B:"

private:
    void chooseDrive(int drive, int result);
};

// The size of the disk in diskette drive A: (1) or B: (2), or -1 when the drive has no folder
// in the settings or its folder is missing (a drive without a disk).
long long driveSize(int drive);

// The read-only viewer of "Readme.txt" with its topic jumps.
class TdlgHelp : public QDialog
{
    Q_OBJECT

public:
    // Scaled to the screen as the window it opens over is, by `adjust` (the window's
    // FormAdjust); without one it keeps its size.
    explicit TdlgHelp(QWidget *parent = nullptr, const std::function<void(QWidget *)> &adjust = {});

    QPlainTextEdit *Viewer = nullptr;

    void pSetStartRow(int InValue) { m_startRow = InValue; }
    void FormShow();
    void btnTopicsClick();
    void OvcTextFileViewer1Click();
    void btnHelpPrintClick();
    int topLine() const;
    // The topic a caret line leads to (its first line), or -1 for a line that is no topic.
    static int topicTarget(int caretLine);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTopLine(int line);
    int m_startRow = 0;
};

class TAboutbox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutbox(QWidget *parent = nullptr);
    void setValues(const std::string &version, const std::string &dealerId,
                   const std::string &effectiveDate, const std::string &product,
                   const std::string &developer);

    QLabel *Version = nullptr;
    QLabel *DealerId = nullptr;
    QLabel *EffectiveDate = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Developer = nullptr;
};

// Shown while the modules load; released at the end of the first activation.
class TSplashForm : public QWidget
{
    Q_OBJECT

public:
    TSplashForm();
};

extern TSplashForm *SplashForm;
extern TdlgLogon *dlgLogon;
extern TdlgDrivePrompt *dlgDrivePrompt;
extern TdlgHelp *dlgHelp;
extern TAboutbox *Aboutbox;
