/*
 * A modal month calendar for picking a date into a text field. The constructor places month and
 * year spinner buttons above a caption and a QCalendarWidget whose own navigation bar is hidden,
 * and each spinner moves the selected date. pDbPopupCalendar is the entry point: it starts the
 * selection from the field's text, runs the dialog modally and, on OK, writes the chosen date back
 * as MM/dd/yyyy and returns it.
 */
#include "pricing/pages/customer/calendar_dialog.h"

#include "platform/ui/prompts.h"
#include "pricing/dialogs/dialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TCalForm::TCalForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("CalForm");
    setWindowTitle("Calendar");
    auto *layout = new QVBoxLayout(this);
    auto *spinners = new QHBoxLayout;
    // Builds one pair of back and forward buttons; both call the same member, with false or true,
    // so one handler covers both directions.
    auto spinner = [&](const char *name, const char *hint, const char *back, const char *forward,
                       void (TCalForm::*click)(bool)) {
        auto *box = new QWidget(this);
        box->setObjectName(name);
        box->setToolTip(hint);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        for (bool ahead : {false, true}) {
            auto *b = new QToolButton(box);
            b->setObjectName(QString(name) + (ahead ? "Forward" : "Back"));
            b->setText(ahead ? forward : back);
            row->addWidget(b);
            connect(b, &QToolButton::clicked, this,
                    [this, click, ahead] { (this->*click)(ahead); });
        }
        spinners->addWidget(box);
    };
    spinner("MonthSpinner", "Change the displayed month", "<", ">", &TCalForm::MonthSpinnerClick);
    spinner("YearSpinner", "Change the displayed year", "v", "^", &TCalForm::YearSpinnerClick);
    layout->addLayout(spinners);
    // The calendar's own navigation bar is replaced by the spinners; the caption names the
    // shown month and year.
    Caption = new QLabel(this);
    Caption->setObjectName("CalendarCaption");
    Caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(Caption);
    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName("Calendar");
    Calendar->setNavigationBarVisible(false);
    layout->addWidget(Calendar);
    auto showCaption = [this](int year, int month) {
        Caption->setText(QDate(year, month, 1).toString("MMMM yyyy"));
    };
    connect(Calendar, &QCalendarWidget::currentPageChanged, this, showCaption);
    // currentPageChanged fires only on a change, so the caption is set once here for the page
    // shown at start.
    showCaption(Calendar->yearShown(), Calendar->monthShown());
    QDialogButtonBox *buttons = pricing::okCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    FormCreate();
}

void TCalForm::FormCreate()
{
    Calendar->setSelectedDate(QDate::currentDate());
}

void TCalForm::MonthSpinnerClick(bool forward)
{
    // QDate::addMonths clamps to the last valid day, so the 31st moved into a 30-day month lands
    // on the 30th.
    Calendar->setSelectedDate(Calendar->selectedDate().addMonths(forward ? 1 : -1));
}

void TCalForm::YearSpinnerClick(bool forward)
{
    Calendar->setSelectedDate(Calendar->selectedDate().addYears(forward ? 1 : -1));
}

std::optional<QDate> TCalForm::pDbPopupCalendar(QLineEdit &Sender)
{
    TCalForm form(QApplication::activeWindow());
    // A field that holds its mask's separators but no digits does not parse, so the calendar opens
    // on today.
    const QDate start = QDate::fromString(Sender.text().trimmed(), "MM/dd/yyyy");
    form.Calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    if (ui::prompts().runModal(form) != QDialog::Accepted)
        return std::nullopt;
    const QDate chosen = form.Calendar->selectedDate();
    Sender.setText(chosen.toString("MM/dd/yyyy"));
    return chosen;
}
