/*
 * Builds the start-up dialogs in code and runs their button logic, with the Qt dialog machinery
 * doing the modal work. The logon checks the typed pair through the global Quote and ends the
 * program through the caller's `terminate` on cancel, close or the third failure. The drive prompt
 * returns its own result codes only for a drive whose folder exists. The help dialog loads the
 * working folder's readme on each show and scrolls by keeping a chosen line at the top of its
 * viewer; the about box and the splash form only lay out labels.
 */
#include "pricing/dialogs/dialogs.h"

#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/ui/prompts.h"
#include "quotes/quote.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

// Each global pointer starts null; nothing in this file creates these instances.
TSplashForm *SplashForm = nullptr;
TdlgLogon *dlgLogon = nullptr;
TdlgDrivePrompt *dlgDrivePrompt = nullptr;
TdlgHelp *dlgHelp = nullptr;
TAboutbox *Aboutbox = nullptr;

namespace {

QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}
std::string upper(const QString &s)
{
    return s.toUpper().toStdString();
}

// With CustomizeWindowHint and only the title hint, the window keeps its caption but has no close,
// minimise or maximise buttons.
constexpr Qt::WindowFlags kNoBorderIcons =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

// --- logon ----------------------------------------------------------------------------------

TdlgLogon::TdlgLogon(QWidget *parent, std::function<void()> terminate,
                     std::function<void()> thirdFailure)
    : QDialog(parent, kNoBorderIcons), m_terminate(std::move(terminate)),
      m_thirdFailure(std::move(thirdFailure))
{
    setObjectName("dlgLogon");
    setWindowTitle("Program Logon");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter User Name"));
    UserName = new QLineEdit(this);
    UserName->setObjectName("UserName");
    layout->addWidget(UserName);
    layout->addWidget(new QLabel("Enter password:"));
    Password = new QLineEdit(this);
    Password->setObjectName("Password");
    Password->setEchoMode(QLineEdit::Password);
    layout->addWidget(Password);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("CancelBtn");
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &TdlgLogon::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &TdlgLogon::CancelBtnClick);
}

void TdlgLogon::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TdlgLogon::FormShow()
{
    // The count starts over on each show, so a dialog shown again gets three fresh tries.
    LogonTries = 0;
    if (const QScreen *s = QApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    UserName->setFocus();
}

bool TdlgLogon::fTryToGetGoodUser()
{
    // Name and password are both upper-cased before any lookup, so the comparison ignores the case
    // the user typed.
    const std::string name = upper(UserName->text());
    const std::string password = upper(Password->text());
    if (Quote->fGetAGoodUser(name, password)) {
        m_dealerId = Quote->fGetDealerId();
        return true;
    }
    // These two checks are not exclusive: when both succeed, both messages appear and both fields
    // are cleared.
    if (Quote->fGetAPartialGoodUser(name, 1)) {
        ui::prompts().showMessage("Password does not match User Name\r"
                                  "Please contact your Administrator\r"
                                  "and click Cancel or Try Again");
        Password->clear();
    }
    if (Quote->fGetAPartialGoodUser(password, 2)) {
        ui::prompts().showMessage("User Name does not match Password\r"
                                  "Please contact your Administrator\r"
                                  "and click Cancel or Try Again");
        UserName->clear();
    }
    return false;
}

void TdlgLogon::OKBtnClick()
{
    if (fTryToGetGoodUser()) {
        accept();
        return;
    }
    // A failure that still leaves tries keeps the dialog open with whatever the checks above left
    // in the fields.
    if (++LogonTries < 3)
        return;
    // Whatever recording the failure does, the third failure ends the program.
    try {
        m_thirdFailure();
    } catch (const std::exception &) {
    }
    ui::prompts().showMessage("The logon has failed 3 times.\r"
                              "The program will terminate.\r"
                              "Please notify your Adminstrator");
    // Setting m_gaveUp and calling the base reject directly skips the override's "Program will
    // Close" message, which would otherwise follow the failure message.
    m_gaveUp = true;
    QDialog::reject();
    m_terminate();
}

void TdlgLogon::CancelBtnClick()
{
    reject();
}

void TdlgLogon::reject()
{
    // Cancel, Escape and the close path all land here; the message shows at most once, but
    // `terminate` runs on every call.
    if (!m_gaveUp) {
        m_gaveUp = true;
        ui::prompts().showMessage("Program will Close");
    }
    QDialog::reject();
    m_terminate();
}

void TdlgLogon::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the key and returning stops QDialog from also pressing the default button,
        // which would run OK a second time; Enter on the Cancel button therefore also means OK.
        event->accept();
        OKBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- drive prompt ---------------------------------------------------------------------------

long long driveSize(int drive)
{
    // Only 1 maps to drive A:; any other number is treated as B:.
    const std::string folder = TQuote::fDriveFolder(drive == 1 ? "A:\\" : "B:\\");
    if (folder.empty() || !os::env().folderExists(folder))
        return -1;
    const auto space = os::env().diskSpace(folder);
    // A folder whose disk space cannot be read also counts as no disk.
    return space ? (long long)space->totalBytes : -1;
}

TdlgDrivePrompt::TdlgDrivePrompt(QWidget *parent) : QDialog(parent, kNoBorderIcons)
{
    setObjectName("dlgDrivePrompt");
    setWindowTitle("Choose the Quotes Drive:");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Choose a Drive for Quote Storage and Retrieval"));
    auto *row = new QHBoxLayout;
    auto *a = new QPushButton("Drive &A:", this);
    a->setObjectName("OKBtn");
    auto *b = new QPushButton("Drive &B:", this);
    b->setObjectName("CancelBtn");
    auto *hd = new QPushButton("&HardDrive", this);
    hd->setObjectName("HardDriveBtn");
    row->addWidget(a);
    row->addWidget(b);
    row->addWidget(hd);
    layout->addLayout(row);
    connect(a, &QPushButton::clicked, this, &TdlgDrivePrompt::OKBtnClick);
    connect(b, &QPushButton::clicked, this, &TdlgDrivePrompt::CancelBtnClick);
    // The hard drive is never checked and closes the dialog at once.
    connect(hd, &QPushButton::clicked, this, [this] { done(HardDrive); });
}

void TdlgDrivePrompt::chooseDrive(int drive, int result)
{
    // On an invalid drive the dialog stays open, so the user can pick again.
    if (driveSize(drive) == -1) {
        ui::prompts().showMessage("The Drive you selected is invalid.  Please, try again.");
        return;
    }
    done(result);
}

void TdlgDrivePrompt::OKBtnClick()
{
    chooseDrive(1, DriveA);
}
void TdlgDrivePrompt::CancelBtnClick()
{
    chooseDrive(2, DriveB);
}

// --- help -----------------------------------------------------------------------------------

TdlgHelp::TdlgHelp(QWidget *parent, const std::function<void(QWidget *)> &adjust) : QDialog(parent)
{
    setObjectName("dlgHelp");
    setGeometry(119, 6, 668, 474);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *print = new QPushButton("Print", this);
    print->setObjectName("btnHelpPrint");
    auto *topics = new QPushButton("Topics", this);
    topics->setObjectName("btnTopics");
    bar->addWidget(print);
    bar->addWidget(topics);
    bar->addWidget(new QLabel("Click on one of the Topics below to see the related information."));
    layout->addLayout(bar);
    Viewer = new QPlainTextEdit(this);
    Viewer->setObjectName("OvcTextFileViewer1");
    Viewer->setReadOnly(true);
    Viewer->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font("Liberation Mono", 8);
    Viewer->setFont(font);
    Viewer->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(' ') * 8);
    layout->addWidget(Viewer);
    connect(topics, &QPushButton::clicked, this, &TdlgHelp::btnTopicsClick);
    connect(print, &QPushButton::clicked, this, &TdlgHelp::btnHelpPrintClick);
    // The focus test keeps cursor moves made by code from counting as a user's click; setTopLine
    // also blocks signals while it moves the cursor.
    connect(Viewer, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (Viewer->hasFocus())
            OvcTextFileViewer1Click();
    });
    // The adjustment runs last, after the fixed geometry and layout are in place, so it scales the
    // finished form.
    if (adjust)
        adjust(this);
}

void TdlgHelp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TdlgHelp::FormShow()
{
    // The text is the "Readme.txt" of the working folder, found without regard to case.
    QString text;
    if (auto path = os::env().findNoCase(os::env().workingDirectory(), "README.TXT"))
        if (auto content = os::env().readFile(*path))
            text = QString::fromStdString(*content);
    Viewer->setPlainText(text);
    // An empty or missing readme leaves no block at m_startRow, and setTopLine then does nothing.
    setTopLine(m_startRow);
}

int TdlgHelp::topicTarget(int caretLine)
{
    static const std::map<int, int> topics = {
        {37, 76},  {39, 80},  {40, 91},  {41, 106}, {42, 126}, {44, 138}, {46, 150}, {48, 154},
        {49, 160}, {50, 171}, {51, 187}, {52, 198}, {53, 220}, {54, 242}, {55, 246}, {56, 254},
        {57, 271}, {58, 279}, {59, 302}, {60, 306}, {61, 333}, {62, 360}, {63, 364}, {64, 370},
        {65, 385}, {66, 402}, {68, 417}, {70, 428}, {72, 432}, {74, 445}};
    const auto it = topics.find(caretLine);
    // Only the listed caret lines are topics; every other line gives -1.
    return it == topics.end() ? -1 : it->second;
}

int TdlgHelp::topLine() const
{
    // The block under the viewport's top-left corner, i.e. the first visible line.
    return Viewer->cursorForPosition(QPoint(0, 0)).blockNumber();
}

void TdlgHelp::setTopLine(int line)
{
    QTextBlock block = Viewer->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    QSignalBlocker quiet(Viewer);
    // Moving the cursor to the end first scrolls to the bottom, so the move back up scrolls only
    // until the target block is the top visible line. Jumping there straight from above would
    // leave it at the bottom of the view instead.
    QTextCursor end(Viewer->document());
    end.movePosition(QTextCursor::End);
    Viewer->setTextCursor(end);
    Viewer->ensureCursorVisible();
    QTextCursor at(block);
    // The anchor stays at the start of the block, so the whole target line is shown selected.
    at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    Viewer->setTextCursor(at);
}

void TdlgHelp::btnTopicsClick()
{
    setTopLine(35);
}

void TdlgHelp::OvcTextFileViewer1Click()
{
    const int caret = Viewer->textCursor().blockNumber();
    const int target = topicTarget(caret);
    // A click off the topic table re-selects the current top line, so the view does not scroll.
    setTopLine(target >= 0 ? target : topLine());
}

void TdlgHelp::btnHelpPrintClick()
{
    QPrinter printer;
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, this);
    if (ui::prompts().runModal(dialog) != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    painter.setFont(QFont("Liberation Mono", 12));
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    // The first baseline sits one ascent below the top of the page, so the first line's tops are
    // not cut off.
    int y = metrics.ascent();
    for (QTextBlock b = Viewer->document()->begin(); b.isValid(); b = b.next()) {
        // The check runs before each line is drawn, so a page ends only once y has passed the page
        // height. With a 1000-pixel page, ascent 10 and line spacing 20, lines go at 10, 30, …
        // 990. The next one would start at 1010, which is over 1000, so a new page begins at 10
        // again.
        if (y > pageHeight) {
            printer.newPage();
            y = metrics.ascent();
        }
        // Each line is indented by eight spaces and printed unwrapped, so a long line runs past
        // the right edge.
        painter.drawText(0, y, QString(8, ' ') + b.text());
        y += metrics.lineSpacing();
    }
}

// --- about ----------------------------------------------------------------------------------

TAboutbox::TAboutbox(QWidget *parent) : QDialog(parent)
{
    setObjectName("Aboutbox");
    setWindowTitle("About");
    auto *grid = new QGridLayout(this);
    auto add = [&](int row, const char *caption, QLabel *&value, const char *name) {
        if (caption)
            grid->addWidget(new QLabel(caption), row, 0);
        value = new QLabel(this);
        value->setObjectName(name);
        // A row without a caption puts its value across both columns.
        grid->addWidget(value, row, caption ? 1 : 0, 1, caption ? 1 : 2);
    };
    add(0, nullptr, ProductName, "ProductName");
    add(1, "Version:", Version, "Version");
    add(2, "Dealer ID:", DealerId, "DealerId");
    add(3, "Effective Date:", EffectiveDate, "EffectiveDate");
    add(4, nullptr, Developer, "Developer");
    auto *ok = new QPushButton("OK", this);
    grid->addWidget(ok, 5, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutbox::setValues(const std::string &version, const std::string &dealerId,
                          const std::string &effectiveDate, const std::string &product,
                          const std::string &developer)
{
    Version->setText(qs(version));
    DealerId->setText(qs(dealerId));
    EffectiveDate->setText(qs(effectiveDate));
    ProductName->setText(qs(product));
    Developer->setText(qs(developer));
}

// --- splash ---------------------------------------------------------------------------------

TSplashForm::TSplashForm() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("SplashForm");
    auto *layout = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto *inner = new QVBoxLayout(panel);
    auto *title = new QLabel("Velto Pricing Program", panel);
    QFont big = title->font();
    big.setPointSize(20);
    big.setBold(true);
    title->setFont(big);
    inner->addWidget(title, 0, Qt::AlignCenter);
    inner->addWidget(new QLabel("Loading Please Wait...", panel), 0, Qt::AlignCenter);
    layout->addWidget(panel, 0, Qt::AlignCenter);
    const QScreen *s = QApplication::primaryScreen();
    // With no primary screen the form assumes an 800-pixel width. It then keeps an 800 x 600 shape
    // scaled to the screen width: on a 1024-wide screen f = 1.28, giving 1024 x 768.
    const int w = s ? s->size().width() : 800;
    const double f = w / 800.0;
    setGeometry(0, 0, int(800 * f), int(600 * f));
}

QDialogButtonBox *pricing::okCancelButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    // Only rejection is wired here; OK does nothing until the caller connects accepted().
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
