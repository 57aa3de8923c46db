#pragma once

// The small dialogs of the "Cabinets" page's part grid: the quote's add-ons, the replacement
// reasons of a replacement order, the room a part moves to, and the metal door and insert of a
// metal part.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// "Quote Add Ons": the add-ons of the rooms and of the job, in browse or edit mode.
class TdlgAddOns : public QDialog
{
    Q_OBJECT

public:
    // `styleName` refreshes the main window's style name after "Done"; `adjust` scales the
    // help text to the screen (the window's FormAdjust).
    TdlgAddOns(QWidget *parent, std::function<void()> styleName,
               std::function<void(QWidget *)> adjust = {});

    void FormShow();
    void pSetButtons(bool browse);
    bool browsing() const { return m_browse; }
    void btnAddClick();
    void btnEditClick();
    void lbRoomListClick(int index);
    void btnSaveClick();
    void btnCancelClick();
    void btnDeleteClick();
    void btnDoneClick();
    void btnHelpClick();
    // Escape and the close button: "Done" in browse mode, nothing while an add-on is edited.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The grid shows the quote's add-ons and the edits the current one.
    void showAddOns();
    void showCurrent();
    void onGridRow(int row);
    // The edits into the add-on row; false, after saying why, when the price does not fit
    // its picture (the row is left as it was).
    bool takeEdits();
    std::function<void()> m_styleName;
    std::function<void(QWidget *)> m_adjust;
    QListWidget *lbRoomList = nullptr;
    QTableWidget *grdAddOns = nullptr;
    QLineEdit *dbtxtAddOnName = nullptr;
    QLineEdit *dbtxtNAddOnPrice = nullptr; // "$##,###.##"
    QCheckBox *dbxbTaxable = nullptr;
    QPushButton *btnAdd = nullptr, *btnEdit = nullptr, *btnDelete = nullptr;
    QPushButton *btnSave = nullptr, *btnCancel = nullptr, *btnDone = nullptr, *btnHelp = nullptr;
    std::vector<std::int64_t> m_rows; // the bookmark of each grid row
    bool m_browse = true;
};

// "Replacement Selection Criteria": the reason of each part of a replacement order.
class TdlgReplace : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kGroups = 12;
    explicit TdlgReplace(QWidget *parent = nullptr);

    // Fills every group from the reason codes of its class (once per showing).
    void FormActivate();
    void FormShow();
    // A line chosen in group `group` (0-based).
    void cboPONC1Click(int group);
    void pnlClearReasonClick();
    // The part navigator: 0 first, 1 prior, 2 next, 3 last.
    void navigate(int button);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPart();
    QLabel *lblPONC[kGroups] = {};    // lblPONC1 ... lblPONC12
    QComboBox *cboPONC[kGroups] = {}; // cboPONC1 ... cboPONC12
    QLabel *dbtxtPartId = nullptr;    // the current part's number, name and reason
    QLabel *dbtxtPartName = nullptr;
    QLabel *dbtxtPONC = nullptr;
    QPushButton *pnlClearReason = nullptr; // "Clear Reason"
    QPushButton *btnExit = nullptr;        // "E X I T"
    QToolButton *navFirst = nullptr, *navPrior = nullptr, *navNext = nullptr, *navLast = nullptr;
    QPlainTextEdit *memNote = nullptr;
};

// "Select Room": the room a part moves to.
class TSelectARoom : public QDialog
{
    Q_OBJECT

public:
    explicit TSelectARoom(QWidget *parent = nullptr);

    // The other rooms of quote `quoteNo` than `currentRoom`; no room is chosen yet.
    void pLoadAvailableRooms(int quoteNo, int currentRoom);
    void chkListBoxClick(int row);
    // The checked room's number, 0 when none is checked in this showing.
    int fGetSelectionValue() const { return m_selection; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_selection = 0;
    QListWidget *chkListBox = nullptr;     // the rooms' numbers, checkable
    QListWidget *chkDescription = nullptr; // their names, for reading only
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
};

// "Choose Metal Door/Drawer and Insert": the door and insert of a metal part; closed by OK only.
class TdlgMtlDoorInsert : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgMtlDoorInsert(QWidget *parent = nullptr);

    // Loads the lists for part type `partType`, showing `door` and `insert` where the lists
    // hold them; for 1410 and 2410 the door is "INSERT" and cannot be changed.
    void pFormShow(int partType, const std::vector<std::string> &doors,
                   const std::vector<std::string> &inserts, const std::string &door,
                   const std::string &insert);
    std::string door() const;
    std::string insert() const;
    void reject() override;

private:
    void enableOk();
    QComboBox *cbMtlDoor = nullptr;
    QComboBox *cbMtlDoorInsert = nullptr;
    QPushButton *OKBtn = nullptr;
};
