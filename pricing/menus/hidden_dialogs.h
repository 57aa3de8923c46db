#pragma once

// The dialogs of the main window's hidden features: the style pick list of the
// across-all-styles comparison, its information box and the quote discount.

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Velto Pricing --- Across Styles Selection": the enabled styles of the catalog to compare.
class TfrmAcrossStyles : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAcrossStyles(QWidget *parent = nullptr);

    QLabel *lblAvailStyles = nullptr;
    QListWidget *AvailStylesBox = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnClearAll = nullptr;
    QPushButton *btnOK = nullptr;

    // True when a checked entry equals `StyleName` exactly.
    bool fIsStyleChecked(const std::string &StyleName) const;
    int fGetNumberItemsChecked() const;
    void pClearAvailStylesBox();
    // The catalog's enabled styles, none checked.
    void pLoadAvailStylesBox();
    // Every entry checked or unchecked.
    void setAllChecked(bool checked);

protected:
    // Each showing starts from the catalog's styles again.
    void showEvent(QShowEvent *event) override;
    // The list takes 2/3 of the width and 5/6 of the height, centred, with the caption above
    // it and the buttons below.
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeControls();
};

// "Additional Informaton on Across All Styles": advice on choosing the styles to compare.
class TAboutAcrossAllStyles : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutAcrossAllStyles(QWidget *parent = nullptr);
    QPushButton *btnOK = nullptr;
    void btnOKClick();
};

// "Velto Pricing Discount": the discount percent of the current quote and whether it applies.
class TDiscountDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TDiscountDlg(QWidget *parent = nullptr);

    QLineEdit *DiscAmt = nullptr;
    QCheckBox *dbDiscountApplied = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr; // hidden

    // The header's Discounted stored as false unless true; the fields show the header.
    void FormShow();
    // "Apply Discount" checked without a usable percent: the message, and it is unchecked.
    void dbDiscountAppliedClick();
    // The percent typed, stored in the header when it reads as a number (empty: no value).
    void DiscAmtEditingFinished();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_loading = false;
};
