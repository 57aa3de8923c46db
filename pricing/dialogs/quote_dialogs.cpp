/*
 * Builds three small dialogs of the quote window in code: a password entry, a choice between
 * downloading old pricing files and updating the quote to new pricing, and a calendar with month
 * and year spinners. Each widget gets an object name, so scripts and tests can find it. The
 * password and calendar dialogs share the OK/Cancel box that okCancel makes. pDbPopupCalendar is
 * the entry point for a date field: it starts the calendar from the field's text, runs the form
 * through the prompt service and writes the chosen date back.
 */
#include "pricing/dialogs/quote_dialogs.h"

#include "platform/ui/prompts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// OK is the default button, so Enter accepts. Only Cancel is wired here (to reject); each caller
// connects accepted itself, the password dialog to OKBtnClick and the calendar straight to accept.
QDialogButtonBox *okCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

// --- password --------------------------------------------------------------------------------

TPasswordDlg::TPasswordDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("PasswordDlg");
    setWindowTitle("Password Dialog");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter password:"));
    Password = new QLineEdit(this);
    Password->setObjectName("Password");
    Password->setEchoMode(QLineEdit::Password);
    layout->addWidget(Password);
    QDialogButtonBox *buttons = okCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPasswordDlg::OKBtnClick);
    layout->addWidget(buttons);
}

// Only accepts; the typed text stays in Password after the dialog closes.
void TPasswordDlg::OKBtnClick()
{
    accept();
}

// --- download or update ----------------------------------------------------------------------

TdlgDownloadVerFiles::TdlgDownloadVerFiles(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgDownloadVerFiles");
    setWindowTitle("Download Version Files");
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel("Do you want to Download old pricing files to keep old pricing "
                                "or update the quote to new pricing? ");
    question->setWordWrap(true);
    layout->addWidget(question);
    // Each choice is a note label followed by its button, and the button ends the dialog with
    // done(result). Download answers Yes and update answers No; there is no Cancel button, so
    // closing the window is the only other way out.
    auto addChoice = [&](const char *note, const char *caption, const char *name, int result) {
        layout->addWidget(new QLabel(note));
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    };
    addChoice("This will download Old Pricing Files and keep Old pricing!",
              "Download Old Version Files", "btnDownload", Yes);
    addChoice("This will update quote to new Pricing", "Update Quote to NEW PRICING", "btnUpdate",
              No);
}

// --- calendar --------------------------------------------------------------------------------

TCalForm::TCalForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("CalForm");
    setWindowTitle("Calendar");
    auto *layout = new QVBoxLayout(this);
    auto *spinners = new QHBoxLayout;
    // Both tool buttons of a spinner call the same member function, back passing false and forward
    // passing true. Their object names join the box name and the direction, for example
    // "MonthSpinnerBack" and "MonthSpinnerForward".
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
    // The caption formats the first day of the shown month, so month 3 reads "March" followed by
    // the four-digit year.
    auto showCaption = [this](int year, int month) {
        Caption->setText(QDate(year, month, 1).toString("MMMM yyyy"));
    };
    connect(Calendar, &QCalendarWidget::currentPageChanged, this, showCaption);
    // currentPageChanged fires only on a change, so the caption is filled once here for the page
    // shown at construction.
    showCaption(Calendar->yearShown(), Calendar->monthShown());
    QDialogButtonBox *buttons = okCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Selects today; pDbPopupCalendar then replaces this with the field's own date when that date
    // is valid.
    FormCreate();
}

void TCalForm::FormCreate()
{
    Calendar->setSelectedDate(QDate::currentDate());
}

void TCalForm::MonthSpinnerClick(bool forward)
{
    // Moving the selected date also moves the shown page, which updates the caption. addMonths
    // keeps the day where it can and otherwise clamps it, so the 31st of January moved forward
    // lands on the last day of February.
    Calendar->setSelectedDate(Calendar->selectedDate().addMonths(forward ? 1 : -1));
}

void TCalForm::YearSpinnerClick(bool forward)
{
    // Works like the month spinner: the 29th of February moved by one year lands on the 28th.
    Calendar->setSelectedDate(Calendar->selectedDate().addYears(forward ? 1 : -1));
}

// The field's text is trimmed and read as MM/dd/yyyy. An empty or differently written text gives
// an invalid date, and the calendar then starts on today. Cancelling returns nullopt and leaves
// the field untouched.
std::optional<QDate> TCalForm::pDbPopupCalendar(QLineEdit &Sender)
{
    TCalForm form(QApplication::activeWindow());
    const QDate start = QDate::fromString(Sender.text().trimmed(), "MM/dd/yyyy");
    form.Calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    if (ui::prompts().runModal(form) != QDialog::Accepted)
        return std::nullopt;
    const QDate chosen = form.Calendar->selectedDate();
    // The date is written back in the same format, zero-padded, so month 3 becomes "03".
    Sender.setText(chosen.toString("MM/dd/yyyy"));
    return chosen;
}
