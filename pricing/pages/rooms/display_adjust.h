#pragma once

// Two small dialogs of the "Rooms" page: the row height of the room-parameter grid ("Room Parm
// Grid Adjust") and the item height of the choice list. "Up" and "Down" change the height by
// one pixel at once, within 12 to 60 pixels, and show it; "OK" closes with OK.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace pricing {

inline constexpr int kMinRowHeight = 12;
inline constexpr int kMaxRowHeight = 60;
// The choice list's item height at every start; the list's "itemHeight" property overrides it.
inline constexpr int kChoiceItemHeight = 23;

// Sets every row of `grid` to `height`, kept within the bounds above; returns the height set.
int setGridRowHeight(QTableWidget *grid, int height);
// The choice list's item height.
int choiceItemHeight(const QListWidget *list);

} // namespace pricing

class TRoomsRowHeightAdjust : public QDialog
{
    Q_OBJECT

public:
    explicit TRoomsRowHeightAdjust(QTableWidget *grid, QWidget *parent = nullptr);

    // Shows the height of the grid's row 0.
    void FormShow();
    void btnUpClick();
    void btnDownClick();
    int fGetHeight() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *lblGridSize = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *btnOK = nullptr;
    QTableWidget *m_grid;
};

class TParamChoiceAdjust : public QDialog
{
    Q_OBJECT

public:
    explicit TParamChoiceAdjust(QListWidget *list, QWidget *parent = nullptr);

    void FormShow();
    void btnUpClick();
    void btnDownClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *lblParmSize = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *btnOK = nullptr;
    void setHeight(int height);
    QListWidget *m_list;
};
