/*
 * Builds the "Password Dialog". The constructor lays out a label, a masked line edit and the
 * OK/Cancel buttons, and wires only the buttons' accepted signal to OKBtnClick, which accepts the
 * dialog. After a run, password() hands back the typed text as a std::string.
 */
#include "pricing/pages/quotes/password_dialog.h"

#include "pricing/dialogs/dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TPasswordDlg::TPasswordDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("PasswordDlg");
    setWindowTitle("Password Dialog");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter password:"));
    Password = new QLineEdit(this);
    Password->setObjectName("Password");
    // The Password echo mode masks the characters on screen only; text() still returns what was
    // typed.
    Password->setEchoMode(QLineEdit::Password);
    layout->addWidget(Password);
    QDialogButtonBox *buttons = pricing::okCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPasswordDlg::OKBtnClick);
    layout->addWidget(buttons);
}

void TPasswordDlg::OKBtnClick()
{
    accept();
}

std::string TPasswordDlg::password() const
{
    return Password->text().toStdString();
}
