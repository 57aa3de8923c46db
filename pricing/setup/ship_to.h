#pragma once

// The dealer's book of ship-to addresses: the viewer ("Ship To Address Viewer") steps through
// the entries and adds, edits, deletes them or makes one the default; the editor ("Ship To
// Address Editor") changes the entry the viewer put in insert or edit state.

#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;

class TShipToEditor : public QDialog
{
    Q_OBJECT

public:
    explicit TShipToEditor(QWidget *parent = nullptr);

    std::vector<QLineEdit *> Fields; // the ten address columns, named after them
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // Posts or cancels the ship-to entry (an entry that cannot be posted says why and stays).
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
};

class TShipToViewer : public QDialog
{
    Q_OBJECT

public:
    explicit TShipToViewer(QWidget *parent = nullptr);

    std::vector<QLineEdit *> Fields; // read-only
    QPushButton *btnPrior = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnNew = nullptr;     // "Add New Address"
    QPushButton *btnEdit = nullptr;    // "Edit Current Address"
    QPushButton *btnDefault = nullptr; // "Set This Address as Default"
    QPushButton *btnDelete = nullptr;  // "Delete Current Address"
    QPushButton *btnClose = nullptr;

    void btnNewClick();
    void btnDefaultClick();
    void btnEditClick();
    void btnDeleteClick();
    // The shown entry changed: the default entry cannot be deleted.
    void OvcDbSimpleField12Change();
    // The fields show the current entry.
    void pShowEntry();

protected:
    void showEvent(QShowEvent *event) override;
};
