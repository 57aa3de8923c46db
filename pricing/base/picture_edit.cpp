/*
 * Holds line edits to a numeric picture. A validator grades each text while it is typed,
 * setPicture installs that validator once per picture, and the value and the refusal message come
 * from the same parse.
 */
#include "pricing/base/picture_edit.h"

#include "platform/text/numbers.h"

#include <QLineEdit>

namespace pricing {

PictureValidator::PictureValidator(std::string picture, QObject *parent)
    : QValidator(parent), m_picture(std::move(picture))
{
}

QValidator::State PictureValidator::validate(QString &input, int &) const
{
    const std::string typed = input.toStdString();
    // A full match is Acceptable; a text that can still grow into one is Intermediate, so Qt keeps
    // it during typing, though pictureValue still refuses it.
    if (text::parsePicture(typed, m_picture))
        return Acceptable;
    return text::picturePrefix(typed, m_picture) ? Intermediate : Invalid;
}

void setPicture(QLineEdit *edit, const std::string &picture)
{
    const QValidator *old = edit->validator();
    if (const auto *same = dynamic_cast<const PictureValidator *>(old);
        same && same->picture() == picture)
        return;
    edit->setValidator(new PictureValidator(picture, edit));
    // The old validator is deleted only when the edit owns it, and only after the new one is set,
    // so the edit never holds a freed validator.
    if (old && old->parent() == edit)
        delete old;
}

std::optional<double> pictureValue(const QLineEdit *edit, const std::string &picture)
{
    return text::parsePicture(edit->text().toStdString(), picture);
}

std::string pictureRefusal(const std::string &caption, const QString &typed,
                           const std::string &picture)
{
    return caption + " \"" + typed.trimmed().toStdString() + "\" is not a number like " + picture +
           ": use \",\" only between thousands and \".\" before the decimals.";
}

} // namespace pricing
