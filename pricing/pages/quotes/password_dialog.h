#pragma once

// The password dialog of "Restore Record Lock".

#include <QDialog>

#include <string>

class QLineEdit;

// "Password Dialog": one masked edit, "OK" and "Cancel".
class TPasswordDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TPasswordDlg(QWidget *parent = nullptr);
    void OKBtnClick();
    // What the dealer typed.
    std::string password() const;

private:
    QLineEdit *Password = nullptr;
};
