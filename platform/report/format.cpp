#include "platform/report/format.h"

#include "platform/text/numbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace rpt {
namespace {

// One section of a display format, split into the parts that frame the number.
struct Picture
{
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool hasDigits = false;
};

QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

Picture parsePicture(const QString &section)
{
    Picture p;
    bool inDecimals = false;
    QString pendingLiteral; // literal text seen since the last digit placeholder
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                pendingLiteral += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        const bool digit = c == u'0' || c == u'#';
        if (digit) {
            if (!p.hasDigits)
                p.prefix = pendingLiteral;
            // Literal text between placeholders has no place inside the number.
            pendingLiteral.clear();
            p.hasDigits = true;
            if (inDecimals) {
                ++p.maxDecimals;
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else if (c == u'0') {
                ++p.minIntegerDigits;
            }
        } else if (c == u'.' && p.hasDigits && !inDecimals) {
            inDecimals = true;
            pendingLiteral.clear();
        } else if (c == u'.' && !p.hasDigits && !inDecimals) {
            // A format may start with its decimal point (".00").
            p.prefix = pendingLiteral;
            pendingLiteral.clear();
            p.hasDigits = true;
            inDecimals = true;
        } else if (c == u',' && p.hasDigits && !inDecimals) {
            p.grouping = true;
        } else {
            pendingLiteral += c;
        }
    }
    if (p.hasDigits)
        p.suffix = pendingLiteral;
    else
        p.prefix = pendingLiteral;
    return p;
}

QString formatWith(const Picture &p, double magnitude, bool negative)
{
    if (!p.hasDigits)
        return p.prefix;
    // Rounded on the decimal value, halves to even, as every amount of the system is: 2.675
    // prints "2.68" and 0.125 prints "0.12", as the masks print them.
    const QString fixed = QString::fromStdString(text::formatFixed(magnitude, p.maxDecimals));
    QString integer = fixed;
    QString decimals;
    if (const qsizetype dot = fixed.indexOf(u'.'); dot >= 0) {
        integer = fixed.left(dot);
        decimals = fixed.mid(dot + 1);
    }
    while (decimals.size() > p.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    while (integer.size() > p.minIntegerDigits && integer.startsWith(u'0'))
        integer.remove(0, 1);
    while (integer.size() < p.minIntegerDigits)
        integer.prepend(u'0');
    if (p.grouping)
        integer = QString::fromStdString(text::groupThousands(integer.toStdString()));
    QString number = integer;
    if (!decimals.isEmpty())
        number += u'.' + decimals;
    const bool significant =
        std::any_of(number.begin(), number.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (negative && significant)
        number.prepend(u'-');
    return p.prefix + number + p.suffix;
}

} // namespace

QString formatFloat(double value, const QString &format)
{
    const QStringList sections = splitSections(format);
    const Picture positive = parsePicture(sections.value(0));
    if (value == 0.0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatWith(parsePicture(sections[2]), 0.0, false);
    if (value < 0.0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatWith(parsePicture(sections[1]), -value, false);
    return formatWith(positive, std::fabs(value), value < 0.0);
}

} // namespace rpt
