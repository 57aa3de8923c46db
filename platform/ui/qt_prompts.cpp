/*
 * Shows prompts as Qt boxes and dialogs, each run with exec. Each text is converted from UTF-8
 * with its line breaks normalised, and each box uses plain text and is parented to the window
 * chosen by owner(). beforeWait runs just before every exec, so the program's step runs before
 * anything waits for the user. confirm maps the default answer to the focused button and Escape to
 * No, and input returns nullopt for any result other than Accepted.
 */
#include "platform/ui/qt_prompts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

namespace ui {

namespace {

QString toQt(std::string_view text)
{
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // "\r\n" is replaced first; replacing each single "\r" first would turn every pair into two
    // line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Plain:
        return QMessageBox::NoIcon;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The window a box belongs to: the modal dialog or the window in use, else (without a window
// manager nothing is active) the program's largest visible window, its main window. A box
// with an owner opens centred on it, not at the screen's corner.
QWidget *owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    QWidget *largest = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        const QSize size = w->frameGeometry().size();
        // Windows are compared by frame area: 800 x 600 beats 1000 x 400, since 480000 is more
        // than 400000.
        if (!largest || size.width() * size.height() >
                            largest->frameGeometry().width() * largest->frameGeometry().height())
            largest = w;
    }
    return largest;
}

void showBox(MessageKind kind, std::string_view text, bool inColumns)
{
    QMessageBox box(iconOf(kind), QApplication::applicationDisplayName(), toQt(text),
                    QMessageBox::Ok, owner());
    // Texts come from files and servers too: never read as markup.
    box.setTextFormat(Qt::PlainText);
    if (inColumns) {
        // Finds the text label by the object name QMessageBox gives it; if the lookup fails, the
        // box is shown in the normal font.
        if (auto *label = box.findChild<QLabel *>("qt_msgbox_label"))
            label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    beforeWait();
    box.exec();
}

} // namespace

void QtPrompts::message(MessageKind kind, std::string_view text)
{
    showBox(kind, text, false);
}

void QtPrompts::messageInColumns(MessageKind kind, std::string_view text)
{
    showBox(kind, text, true);
}

Answer QtPrompts::confirm(std::string_view text, Answer defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), toQt(text),
                    QMessageBox::Yes | QMessageBox::No, owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultAnswer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Escape, or closing the window, answers No whatever the default is.
    box.setEscapeButton(QMessageBox::No);
    beforeWait();
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<std::string> QtPrompts::input(std::string_view caption, std::string_view prompt,
                                            std::string_view value, bool masked)
{
    QInputDialog dialog(owner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(toQt(caption));
    dialog.setLabelText(toQt(prompt));
    dialog.setTextValue(toQt(value));
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // Every label of the dialog, the prompt included, is set to plain text so that no text is read
    // as markup.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    beforeWait();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // toStdString gives UTF-8, matching the encoding of the texts this service takes.
    return dialog.textValue().toStdString();
}

int QtPrompts::runModal(QDialog &dialog)
{
    beforeWait();
    return dialog.exec();
}

} // namespace ui
