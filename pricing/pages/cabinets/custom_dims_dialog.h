#pragma once

// "Custom Item By Dimension": the width and height of a part priced by its size, with scroll
// bars within the catalog's limits for the part type and the item price as the dealer scrolls.
// The rules live in pricecalc::DimensionModel; this is its window.

#include "pricecalc/custom_dims.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class TdlgMtlDoorInsert;

class TdlgDimensions : public QDialog
{
    Q_OBJECT

public:
    TdlgDimensions(QWidget *parent, TdlgMtlDoorInsert *metalDialog);

    // Shows the dialog for the current quote part of type `partType` (Modify: a part with a
    // size; else the part just added). Accepted when the dealer confirmed a size; a refused
    // showing and Cancel give Rejected, and a part just added is then removed again.
    int pShowModal(bool Modify, int partType);
    double fGetWidth() const;
    double fGetHeight() const;
    // The metal door and insert the size was priced with.
    const pricecalc::MetalChoice &metal() const { return m_model.metal(); }
    bool pricedWithMetal() const;

    void sbWidthInchesChange();
    void sbHeightInchesChange();
    void sbWidthFractionsChange();
    void sbHeightFractionChange();
    void OKBtnClick();
    // Cancel, Escape and the close button.
    void CancelBtnClick();
    void reject() override;
    void pSetPriceOfItem();

private:
    // The showing's limits, labels and starting size; false when the part cannot be sized.
    bool FormShow(int partType);
    bool chooseMetal(int partType);
    void pResetScrollBars();
    void pSetNewValues();
    void pSetExistingValues();
    void pSetScrollBarsFractions();
    void wholeChanged(QScrollBar *whole, QLineEdit *edit, QScrollBar *fraction,
                      QLineEdit *fractionEdit);
    void fractionChanged(QScrollBar *whole, QScrollBar *fraction, QLineEdit *fractionEdit);

    QScrollBar *sbWidthInches = nullptr, *sbHeightInches = nullptr;
    QScrollBar *sbWidthFractions = nullptr, *sbHeightFraction = nullptr;
    QLineEdit *txtWidthInches = nullptr, *txtWidthFraction = nullptr;
    QLineEdit *txtHeightInches = nullptr, *txtHeightFraction = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
    QLabel *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
    QLabel *lblPerSq = nullptr, *lblPSI = nullptr, *lblPrice = nullptr, *lblPartName = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;

    pricecalc::DimensionModel m_model;
    TdlgMtlDoorInsert *m_metalDialog;
    bool m_modify = false;
    bool m_cancelled = false;
};
