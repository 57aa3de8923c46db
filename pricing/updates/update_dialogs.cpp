/*
 * Builds the update check's three windows in code: the version notice with its password gate, the
 * download progress window and the install notice. The two notices take their lines through
 * pLoadNotice and their list colour through pSetGreen or pSetYellow. The progress window must get
 * its total through pSetDownLoadBarMax before pUpdateDownLoadBar reports bytes done. Its Cancel
 * button, Escape and window close all end in the onAbort callback.
 */
#include "pricing/updates/update_dialogs.h"

#include "pricing/updates/update_check.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

namespace {

void fillList(QListWidget *list, const std::vector<std::string> &lines)
{
    list->clear();
    for (const std::string &line : lines)
        list->addItem(QString::fromStdString(line));
}

void setBase(QListWidget *list, const char *colour)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, QColor(colour));
    list->setPalette(palette);
}

QPushButton *button(QWidget *parent, const char *caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without auto-default a focused button does not become the default, so Return in the password
    // field does not press YES or NO.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// --- version notice --------------------------------------------------------------------------

TdlgUpdateNotice::TdlgUpdateNotice(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgUpdateNotice");
    setWindowTitle("Update Notice");
    auto *layout = new QVBoxLayout(this);
    lstNotice = new QListWidget(this);
    lstNotice->setObjectName("lstNotice");
    layout->addWidget(lstNotice);
    lblDownload = new QLabel(this);
    lblDownload->setObjectName("lblDownload");
    // Plain text, so a file name taken from the version file is not read as markup.
    lblDownload->setTextFormat(Qt::PlainText);
    layout->addWidget(lblDownload);
    layout->addWidget(new QLabel("Password:", this));
    txtPass = new QLineEdit(this);
    txtPass->setObjectName("txtPass");
    // The key releases of the password field reach eventFilter below, which re-checks the
    // password.
    txtPass->installEventFilter(this);
    layout->addWidget(txtPass);
    auto *buttons = new QHBoxLayout;
    btnYes = button(this, "YES", "btnYes");
    btnNo = button(this, "NO", "btnNo");
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    layout->addLayout(buttons);
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgUpdateNotice::pLoadNotice(const std::vector<std::string> &InMsg,
                                   const std::string &FileName, const std::string &PW)
{
    fillList(lstNotice, InMsg);
    lblDownload->setText(QString::fromStdString("Download " + FileName + "?"));
    m_password = PW;
    txtPass->clear();
    // Each load clears the field and disables YES, so a match from an earlier notice does not
    // carry over.
    btnYes->setEnabled(false);
}

void TdlgUpdateNotice::txtPassKeyUp()
{
    // Case is ignored, so "abc" unlocks YES for the password "ABC".
    btnYes->setEnabled(txtPass->text().toUpper() == QString::fromStdString(m_password).toUpper());
}

bool TdlgUpdateNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPass && event->type() == QEvent::KeyRelease)
        txtPassKeyUp();
    // The base result is returned, so the key still reaches the field.
    return QDialog::eventFilter(watched, event);
}

void TdlgUpdateNotice::pSetGreen()
{
    setBase(lstNotice, kNoticeGreen);
}

void TdlgUpdateNotice::pSetYellow()
{
    setBase(lstNotice, kNoticeYellow);
}

// --- download progress -----------------------------------------------------------------------

TdlgDownLoad::TdlgDownLoad(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgDownLoad");
    setWindowTitle("Software Download Status");
    // Only the title hint is set, so the window gets no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet("TdlgDownLoad { background: black; } QLabel { color: white; }");
    auto *layout = new QVBoxLayout(this);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    lblPercent = new QLabel(this);
    lblPercent->setObjectName("lblPercent");
    DownLoadBar = new QProgressBar(this);
    DownLoadBar->setObjectName("DownLoadBar");
    DownLoadBar->setTextVisible(false);
    // A 0 to 0 range shows a busy bar until a total is given.
    DownLoadBar->setRange(0, 0);
    btnAbort = button(this, "Cancel", "btnAbort");
    layout->addWidget(lblStatus);
    layout->addWidget(lblPercent);
    layout->addWidget(DownLoadBar);
    layout->addWidget(btnAbort);
    connect(btnAbort, &QPushButton::clicked, this, &TdlgDownLoad::btnAbortClick);
}

void TdlgDownLoad::pSetDownLoadBarMax(std::int64_t AWorkCountMax)
{
    // A negative total counts as 0, which keeps the busy bar.
    m_max = AWorkCountMax > 0 ? AWorkCountMax : 0;
    m_shift = 0;
    // The total is shifted right until it fits an int, e.g. 3,221,225,472 bytes with a shift of 1
    // give 1,610,612,736. Positions are shifted by the same amount.
    while ((m_max >> m_shift) > INT_MAX)
        ++m_shift;
    DownLoadBar->setRange(0, int(m_max >> m_shift));
    DownLoadBar->setValue(0);
}

void TdlgDownLoad::pUpdateDownLoadBar(std::int64_t AWorkCount)
{
    // Clamped to the total, so the bar never passes its end.
    DownLoadBar->setValue(int(std::min(AWorkCount, m_max) >> m_shift));
    const pricing::updates::ProgressLabels labels =
        pricing::updates::progressLabels(AWorkCount, m_max);
    lblStatus->setText(QString::fromStdString(labels.status));
    // An empty percent leaves the last one shown.
    if (!labels.percent.empty())
        lblPercent->setText(QString::fromStdString(labels.percent));
}

void TdlgDownLoad::btnAbortClick()
{
    if (onAbort)
        onAbort();
}

void TdlgDownLoad::reject()
{
    btnAbortClick(); // Escape: the download stops, and the window goes when it has
}

void TdlgDownLoad::closeEvent(QCloseEvent *event)
{
    btnAbortClick();
    // The close is refused, and only the cancel request is passed on.
    event->ignore();
}

// --- install notice --------------------------------------------------------------------------

TdlgInstall::TdlgInstall(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgInstall");
    setWindowTitle("Velto Pricing Installation Request Notice");
    auto *layout = new QVBoxLayout(this);
    lstNotice = new QListWidget(this);
    lstNotice->setObjectName("lstNotice");
    layout->addWidget(lstNotice);
    auto *buttons = new QHBoxLayout;
    btnYes = button(this, "Yes", "btnYes");
    btnNo = button(this, "No", "btnNo");
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    layout->addLayout(buttons);
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
}

// The install notice has no password; its Yes and No end the dialog directly.
void TdlgInstall::pLoadNotice(const std::vector<std::string> &InMsg)
{
    fillList(lstNotice, InMsg);
}

void TdlgInstall::pSetYellow()
{
    setBase(lstNotice, kNoticeYellow);
}

// Colours the list base only; the text colour stays as it was.
void TdlgInstall::pSetGreen()
{
    setBase(lstNotice, kNoticeGreen);
}
