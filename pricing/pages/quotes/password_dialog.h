#pragma once

// The password dialog of "Restore Record Lock".

#include <QDialog>

class QLineEdit;

// "Password Dialog": one masked edit, "OK" and "Cancel".
class TPasswordDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TPasswordDlg(QWidget *parent = nullptr);
    QLineEdit *Password = nullptr;
    void OKBtnClick();
};
