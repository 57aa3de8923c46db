#pragma once

// The calendar of the install date.

#include <QDate>
#include <QDialog>

#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;

// "Calendar": a month view with month and year spinners, "OK" and "Cancel".
class TCalForm : public QDialog
{
    Q_OBJECT

public:
    explicit TCalForm(QWidget *parent = nullptr);

    void FormCreate();
    void MonthSpinnerClick(bool forward);
    void YearSpinnerClick(bool forward);

    // A fresh calendar for each use, freed afterwards: starts at the field's date ("MM/dd/yyyy"),
    // or today when it holds none; on "OK" the field shows the chosen date, which is returned
    // for the caller to store.
    static std::optional<QDate> pDbPopupCalendar(QLineEdit &Sender);

private:
    QCalendarWidget *Calendar = nullptr;
    QLabel *Caption = nullptr; // "December 2026": the month and year shown
};
