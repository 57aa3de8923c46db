/*
 * Tests the Qt prompts and the progress meter against live widgets. Each prompt call blocks inside
 * its box's own event loop, so a test first queues a whenModal action and then makes the call. The
 * action reads what the box shows into locals captured by reference, then closes the box. The test
 * checks those locals once the call returns. The fixture sets the display name that message
 * captions are expected to begin with.
 */
#include "platform/ui/meter.h"
#include "platform/ui/qt_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/fixtures/qt_app.h"

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

// Runs `act` on the modal window once it is up (polled from the event loop of the box itself;
// the deadline keeps a missing box from hanging the test).
void whenModal(std::function<void(QWidget *)> act)
{
    // The timer has no parent, so deleteLater frees it once it has fired either for the modal it
    // waited on or at the deadline.
    auto *timer = new QTimer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act, deadline] {
        QWidget *modal = QApplication::activeModalWidget();
        // Returning leaves the timer running so it polls again; past the deadline the code falls
        // through and reports a failure instead.
        if (!modal && std::chrono::steady_clock::now() < deadline)
            return;
        timer->stop();
        timer->deleteLater();
        if (modal)
            act(modal);
        else
            ADD_FAILURE() << "no modal window appeared";
    });
    // An interval of zero fires on every pass of whatever event loop is running, including the one
    // the blocking prompt call starts, so the action runs as soon as the box becomes the active
    // modal.
    timer->start(0);
}

class QtPromptsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Creates the shared QApplication before any widget in the test is made; later calls
        // return the same one.
        app();
        QApplication::setApplicationDisplayName("Velto Pricing");
    }
    ui::QtPrompts m_prompts;
};

TEST_F(QtPromptsTest, MessagesShowTheirTextIconAndCaption)
{
    const struct
    {
        ui::MessageKind kind;
        QMessageBox::Icon icon;
    } rows[] = {{ui::MessageKind::Plain, QMessageBox::NoIcon},
                {ui::MessageKind::Information, QMessageBox::Information},
                {ui::MessageKind::Warning, QMessageBox::Warning},
                {ui::MessageKind::Error, QMessageBox::Critical}};
    for (const auto &row : rows) {
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::TextFormat format = Qt::AutoText;
        whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            text = box->text();
            format = box->textFormat();
            title = box->windowTitle();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        // Runs once per kind. The carriage return must reach the box as a newline, and the <b>
        // tags must stay literal because the box is expected in plain text.
        m_prompts.message(row.kind, "Reload Client Setup!\rsecond <b>line</b>");
        EXPECT_EQ(text, "Reload Client Setup!\nsecond <b>line</b>");
        EXPECT_EQ(format, Qt::PlainText); // "<b>" shows as typed
        EXPECT_EQ(icon, row.icon);
        // Only the start is checked, so the caption may carry more text after the display name.
        EXPECT_TRUE(title.startsWith("Velto Pricing")) << title.toStdString();
    }
}

// Without a window manager no window is active: a box still opens centred on the program's
// main window (its largest), not at the screen's corner; so does a question and an input box.
TEST_F(QtPromptsTest, BoxesOpenCentredOnTheMainWindowWhenNoneIsActive)
{
    QWidget main;
    main.setGeometry(300, 200, 900, 700);
    main.show();
    QWidget small;
    small.setGeometry(0, 0, 120, 80);
    small.show();
    // With no active window, the prompts must choose a parent themselves; the expected one is the
    // larger window, not the small one at the origin.
    QApplication::setActiveWindow(nullptr);
    // At 900 by 700 the tolerance below comes to 90 pixels across and 70 down.
    const QPoint centre = main.frameGeometry().center();
    const std::function<void()> boxes[] = {
        [&] { m_prompts.message(ui::MessageKind::Plain, "Backup successful!"); },
        [&] { m_prompts.confirm("Delete,  Are You Sure?"); },
        [&] { m_prompts.input("Velto Pricing", "Enter", ""); },
    };
    for (const auto &open : boxes) {
        QWidget *parent = nullptr;
        QPoint at;
        whenModal([&](QWidget *w) {
            parent = w->parentWidget();
            at = w->frameGeometry().center();
            w->close();
        });
        open();
        EXPECT_EQ(parent, &main);
        // Within a tenth of the window's size of its centre (the box settles its own width
        // as it shows).
        EXPECT_LE(std::abs(at.x() - centre.x()), main.width() / 10)
            << at.x() << "," << at.y() << " against " << centre.x() << "," << centre.y();
        EXPECT_LE(std::abs(at.y() - centre.y()), main.height() / 10)
            << at.x() << "," << at.y() << " against " << centre.x() << "," << centre.y();
    }
}

TEST_F(QtPromptsTest, AMessageInColumnsLinesUpItsBlankPaddedColumns)
{
    // Labels of narrow and of wide letters, each padded with blanks to 25 characters.
    const char *const text = "Bill To Name             -  See Options/Setup Menu\r"
                             "Customer Number          -  See Options/Setup Menu\r"
                             "Reply To E-Mail Address  -  See Options/Setup Menu";
    QString shown;
    QFont font;
    Qt::TextFormat format = Qt::AutoText;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        format = box->textFormat();
        // The label whose text equals the box's text is the one showing the message, so its font
        // is the one the columns are measured in.
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (label->text() == shown)
                font = label->font();
        box->button(QMessageBox::Ok)->click();
    });
    m_prompts.messageInColumns(ui::MessageKind::Plain, text);
    EXPECT_EQ(shown.count('\n'), 2);
    EXPECT_EQ(format, Qt::PlainText);
    // The "  -  " of every line starts at the same offset.
    const QFontMetrics metrics(font);
    // Measures the part of a line before its separator in pixels; if the separator is missing,
    // indexOf gives -1 and left(-1) returns the whole line, so the line fails the comparison.
    const auto dashAt = [&](const QString &line) {
        return metrics.horizontalAdvance(line.left(line.indexOf("  -  ")));
    };
    const QStringList lines = shown.split('\n');
    for (const QString &line : lines)
        EXPECT_EQ(dashAt(line), dashAt(lines[0])) << line.toStdString();
}

TEST_F(QtPromptsTest, ConfirmationAnswersTheButtonClickedAndFocusesTheDefault)
{
    // Four runs pair each default answer with each clicked button, so the returned answer is shown
    // to follow the click while the focus follows the default.
    for (ui::Answer defaultAnswer : {ui::Answer::Yes, ui::Answer::No}) {
        for (QMessageBox::StandardButton click : {QMessageBox::Yes, QMessageBox::No}) {
            QMessageBox::StandardButton focused = QMessageBox::NoButton;
            whenModal([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                ASSERT_NE(box, nullptr);
                focused = box->standardButton(box->defaultButton());
                EXPECT_EQ(box->textFormat(), Qt::PlainText);
                box->button(click)->click();
            });
            const ui::Answer answer = m_prompts.confirm("Delete this quote?", defaultAnswer);
            EXPECT_EQ(answer, click == QMessageBox::Yes ? ui::Answer::Yes : ui::Answer::No);
            EXPECT_EQ(focused,
                      defaultAnswer == ui::Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
        }
    }
    // reject closes the box as Escape would, with neither button pressed; confirm, called here
    // without a default answer, must then answer No.
    whenModal([](QWidget *w) { qobject_cast<QMessageBox *>(w)->reject(); }); // Escape
    EXPECT_EQ(m_prompts.confirm("Quit?"), ui::Answer::No);
}

TEST_F(QtPromptsTest, InputBoxReturnsTheTextOrNothingAndMasksPasswords)
{
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString shownValue;
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        echo = dialog->textEchoMode();
        shownValue = dialog->textValue();
        dialog->setTextValue("S3CR3T");
        dialog->accept();
    });
    // The fourth argument asks for masked entry, and the echo mode is read from the dialog itself.
    EXPECT_EQ(m_prompts.input("Password Request", "Enter Password", "", true), "S3CR3T");
    EXPECT_EQ(echo, QLineEdit::Password);

    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        echo = dialog->textEchoMode();
        shownValue = dialog->textValue();
        dialog->reject();
    });
    // The dialog is cancelled, yet the call is expected to return the prefilled value rather than
    // an empty string.
    EXPECT_EQ(m_prompts.inputBox("Find Quote", "Enter Last Name:", "Smith"), "Smith");
    EXPECT_EQ(echo, QLineEdit::Normal);
    EXPECT_EQ(shownValue, "Smith");
}

TEST_F(QtPromptsTest, ModalDialogResultComesBack)
{
    QDialog dialog;
    whenModal([&](QWidget *w) {
        EXPECT_EQ(w, &dialog);
        // done(7) ends the dialog's modal loop with 7, which runModal must pass back unchanged.
        dialog.done(7);
    });
    EXPECT_EQ(m_prompts.runModal(dialog), 7);
}

TEST(ProgressMeter, ShowsCaptionTextAndClampedPercent)
{
    // This test has no fixture, so it creates the application itself.
    app();
    ui::ProgressMeter meter;
    meter.start("Quote Backup...   Please Wait...", "Quotes.ADT");
    EXPECT_TRUE(meter.isVisible());
    EXPECT_FALSE(meter.isModal());
    EXPECT_EQ(meter.windowTitle(), "Quote Backup...   Please Wait...");
    meter.setPercent(40);
    EXPECT_EQ(meter.percent(), 40);
    // Percentages are clamped to the range 0 to 100: 140 reads back as 100 and -3 as 0.
    meter.setPercent(140);
    EXPECT_EQ(meter.percent(), 100);
    meter.setPercent(-3);
    EXPECT_EQ(meter.percent(), 0);
    meter.setText("Rooms.ADT");
    EXPECT_EQ(meter.text(), "Rooms.ADT");
    meter.finish();
    EXPECT_FALSE(meter.isVisible());
    meter.start("Exporting Quote...   Please Wait...", "");
    EXPECT_EQ(meter.percent(), 0);
}

} // namespace
