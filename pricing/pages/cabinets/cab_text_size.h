#pragma once

// "Adjust Find Cabinets Text Size": "+" and "-" change the search list's font by one point at
// once and show the new size; "Ok" closes with OK (the caller then stores the size).

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TdlgAdjCabTextSize : public QDialog
{
    Q_OBJECT

public:
    TdlgAdjCabTextSize(QListWidget *list, QWidget *parent = nullptr);

    // Shows the list's present size (the dialog opens with it).
    void FormShow();
    // The list's font size in points.
    int size() const;

private:
    void change(int points);
    QLabel *lblSize = nullptr;
    QPushButton *btnPlus = nullptr;
    QPushButton *btnMinus = nullptr;
    QPushButton *btnOk = nullptr;
    QListWidget *m_list;
};
