#pragma once

// A typed amount, quantity or size in a line edit, held to its field's picture ("$##,###.##",
// "##########"): the edit refuses at the keystroke what can never fit (text::picturePrefix), so
// it shows only what it can take, and the value is read by one rule (text::parsePicture), the
// same under every locale; a text that is only a start ("12,50") is refused with a message
// when it is taken.

#include <QString>
#include <QValidator>

#include <optional>
#include <string>

class QLineEdit;

namespace pricing {

class PictureValidator : public QValidator
{
public:
    PictureValidator(std::string picture, QObject *parent);
    State validate(QString &input, int &pos) const override;
    const std::string &picture() const { return m_picture; }

private:
    std::string m_picture;
};

// Gives `edit` the picture's validator (replacing any other).
void setPicture(QLineEdit *edit, const std::string &picture);

// The value typed into `edit` under `picture`; empty when the text does not fit it.
std::optional<double> pictureValue(const QLineEdit *edit, const std::string &picture);

// The message that refuses a typed text: `caption` "12,50" is not like `picture`.
std::string pictureRefusal(const std::string &caption, const QString &typed,
                           const std::string &picture);

} // namespace pricing
