#pragma once

// TModsDialog: the modifications of one cabinet of a room (the form "ModsDialog"). The widgets
// show the unit's view (pricing::ModsEditor) and hand it the dealer's entries and clicks;
// everything the dialog decides is the unit's.

#include "pricing/pages/cabinets/mods_editor.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

class TModsDialog : public QDialog
{
    Q_OBJECT

public:
    // `adjust` scales its help text to the screen (the window's FormAdjust).
    explicit TModsDialog(QWidget *parent = nullptr, std::function<void(QWidget *)> adjust = {});

    pricing::ModsEditor &editor() { return m_editor; }

    // Opens the dialog modally on the cabinet: activation before, deactivation after the
    // modal run (never on window activation, which every message box would fire).
    int runFor(pricing::ModsCabinet &cabinet);
    // The widgets show the unit's view again.
    void showView();

    // Escape and the close button ask like "&Done".
    void reject() override;

private:
    // Runs a handler of the unit with the widgets' entries read first and shown after.
    void handle(const std::function<void()> &handler);
    void readEntries();

    QLineEdit *CabinetName = nullptr;
    QListWidget *ModsAvailList = nullptr;
    QListWidget *ModsSelectedList = nullptr;
    QPushButton *SelectBtn = nullptr;
    QPushButton *UnSelectBtn = nullptr;
    QPushButton *UpBtn = nullptr;
    QPushButton *DoneBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    QLabel *EntryLbl = nullptr;
    QLineEdit *NumberEdit = nullptr;
    QLineEdit *MinEdit = nullptr;
    QLineEdit *MaxEdit = nullptr;
    QLabel *MinMaxLbl = nullptr;
    QLabel *MaxLbl = nullptr;
    QLineEdit *StepEdit = nullptr;
    QGroupBox *SideRadioGrp = nullptr;
    QRadioButton *sideButtons[3] = {nullptr, nullptr, nullptr};
    QLineEdit *txtComment = nullptr;
    QLineEdit *txtListPrice = nullptr;
    QLabel *lblListPrice = nullptr;
    QComboBox *cbMtlDoor = nullptr;
    QComboBox *cbMtlDoorInsert = nullptr;
    QLineEdit *ErrorEdit = nullptr;
    QWidget *pnlModDimensions = nullptr;
    QScrollBar *sbModInches = nullptr;
    QScrollBar *sbModFractions = nullptr;
    QLineEdit *txtModInches = nullptr;
    QLineEdit *txtModFraction = nullptr;

    pricing::ModsEditor m_editor;
    std::function<void(QWidget *)> m_adjust;
    bool m_showing = false;
    bool m_rowByPress = false;
};
