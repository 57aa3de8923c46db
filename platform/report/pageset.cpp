/*
 * Formats a PageSet as a plain-text dump and turns a FontSpec into a QFont. Small helpers render
 * numbers with two decimals, rectangles as "left top widthxheight", and pen styles and fonts as
 * words. dump() writes one header line, then for each page a "page N" line followed by one line
 * per placed item. Band lines are indented two spaces and the items inside bands four.
 */
#include "platform/report/pageset.h"

#include <QTextStream>

namespace rpt {
namespace {

QString num(double v)
{
    // Fixed two-decimal form keeps the dump stable for comparison, e.g. 12.5 becomes "12.50" and 3
    // becomes "3.00".
    return QString::number(v, 'f', 2);
}

QString rectText(const QRectF &r)
{
    // A rect at (10, 20) sized 100 by 15 reads "10.00 20.00 100.00x15.00".
    return num(r.left()) + u' ' + num(r.top()) + u' ' + num(r.width()) + u'x' + num(r.height());
}

QString penName(PenStyle pen)
{
    switch (pen) {
    case PenStyle::Solid:
        return QStringLiteral("solid");
    case PenStyle::Dash:
        return QStringLiteral("dash");
    case PenStyle::Dot:
        return QStringLiteral("dot");
    case PenStyle::Clear:
        return QStringLiteral("clear");
    }
    // Reached only for a value outside the enum; it yields an empty name.
    return {};
}

QString fontText(const FontSpec &f)
{
    // The size uses QString::number's default form, so 10.0 prints as "10" and 10.5 as "10.5".
    QString s = f.family + u' ' + QString::number(f.size);
    if (f.bold)
        s += QStringLiteral(" bold");
    if (f.italic)
        s += QStringLiteral(" italic");
    return s;
}

} // namespace

QFont FontSpec::toFont() const
{
    // Matching ignores case, so "arial" and "ARIAL" are also replaced by the default family.
    const bool arial = family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
    QFont font(arial ? QString::fromLatin1(kDefaultFontFamily) : family);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QString PageSet::dump() const
{
    QString out;
    QTextStream s(&out);
    s << "pages " << pageCount() << " paper " << num(paperSize.width()) << 'x'
      << num(paperSize.height()) << (landscape ? " landscape" : " portrait") << '\n';
    for (int p = 0; p < pageCount(); ++p) {
        // Pages are indexed from 0 but are numbered from 1 in the dump.
        s << "page " << p + 1 << '\n';
        for (const PlacedItem &item : pages[p].items) {
            switch (item.kind) {
            case PlacedItem::Kind::Band:
                s << "  band " << item.name << ' ' << rectText(item.rect) << '\n';
                break;
            case PlacedItem::Kind::Text:
                s << "    text " << item.name << ' ' << rectText(item.rect) << ' '
                  << fontText(item.font) << ' ' << item.color.name()
                  << (item.justify ? " justify" : "") << " \"" << item.text << "\"\n";
                break;
            case PlacedItem::Kind::Rect:
                s << "    rect " << item.name << ' ' << rectText(item.rect) << " brush "
                  << item.brush.name() << " pen " << penName(item.pen) << '\n';
                break;
            case PlacedItem::Kind::Line:
                s << "    line " << item.name << ' ' << rectText(item.rect) << " pen "
                  << penName(item.pen) << '\n';
                break;
            case PlacedItem::Kind::Image:
                s << "    image " << item.name << ' ' << rectText(item.rect) << ' '
                  << item.image.width() << 'x' << item.image.height() << '\n';
                break;
            }
        }
    }
    return out;
}

} // namespace rpt
