/*
 * Resizes the font of a list widget that the dialog does not own. "+" and "-" step the list's
 * point size by one at once and relabel the size, and "Ok" accepts. The dialog keeps no size of
 * its own, so size() and the label always read the list's present font.
 */
#include "pricing/pages/cabinets/cab_text_size.h"

#include "pricing/base/handler_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TdlgAdjCabTextSize::TdlgAdjCabTextSize(QListWidget *list, QWidget *parent)
    : QDialog(parent), m_list(list)
{
    setObjectName("dlgAdjCabTextSize");
    setWindowTitle("Adjust Find Cabinets Text Size");
    auto *layout = new QVBoxLayout(this);
    lblSize = new QLabel(this);
    lblSize->setObjectName("lblSize");
    layout->addWidget(lblSize);
    auto *buttons = new QHBoxLayout;
    btnPlus = new QPushButton("+", this);
    btnMinus = new QPushButton("-", this);
    btnOk = new QPushButton("Ok", this);
    for (QPushButton *b : {btnPlus, btnMinus, btnOk})
        buttons->addWidget(b);
    btnPlus->setObjectName("btnPlus");
    btnMinus->setObjectName("btnMinus");
    btnOk->setObjectName("btnOk");
    layout->addLayout(buttons);
    pricing::connectGuarded(btnPlus, &QPushButton::clicked, this, [this] { change(1); });
    pricing::connectGuarded(btnMinus, &QPushButton::clicked, this, [this] { change(-1); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

int TdlgAdjCabTextSize::size() const
{
    // The value comes from the list's font, so it follows changes made while the dialog is open.
    return m_list->font().pointSize();
}

void TdlgAdjCabTextSize::FormShow()
{
    lblSize->setText(QString::number(size()));
}

void TdlgAdjCabTextSize::change(int points)
{
    QFont font = m_list->font();
    // The floor of 1 keeps the size valid: at 1 point, "-" gives max(1, 0) = 1 and the size stays.
    font.setPointSize(std::max(1, font.pointSize() + points));
    m_list->setFont(font);
    FormShow();
}
