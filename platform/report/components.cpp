/*
 * Turns each component's current properties and data into PlacedItems handed to an ItemSink.
 * Component::item supplies the common frame at the layout's size, TextComponent::textItem adds
 * font, colour, alignment and, with auto size, a measured width, and text subclasses differ mainly
 * in how displayText produces the text. SystemVariable, Memo and the drawing components override
 * place because they need a page-field marker, several items or their own drawing properties.
 * Data-bound components read their pipeline's current record when they are placed, so the caller
 * must position the pipeline first.
 */
#include "platform/report/components.h"

#include "platform/report/format.h"
#include "platform/report/pipeline.h"
#include "platform/report/textmetrics.h"

namespace rpt {
namespace {

// Only these numeric types get the zero test and the display format in DBText; a number held as a
// string prints as its text.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Pictures without a stated size print at screen resolution.
constexpr double kImagePointsPerPixel = 72.0 / 96.0;

} // namespace

Component::Component(QString name, QRectF geometry) : m_name(std::move(name)), m_geometry(geometry)
{
}

Component::~Component() = default;

// The geometry's own position is not used here: callers pass a topLeft that already adds the band
// origin to left and top.
PlacedItem Component::item(PlacedItem::Kind kind, QPointF topLeft) const
{
    PlacedItem placed;
    placed.kind = kind;
    placed.name = m_name;
    placed.rect = QRectF(topLeft, m_geometry.size());
    return placed;
}

PlacedItem TextComponent::textItem(ItemSink &sink, QPointF topLeft, const QString &text) const
{
    PlacedItem placed = item(PlacedItem::Kind::Text, topLeft);
    placed.text = text;
    placed.font = m_font;
    placed.color = m_color;
    placed.alignment = m_alignment;
    // Right alignment keeps the right edge: a 100-point rectangle at x=50 with text 40 wide
    // becomes 110 to 150. Any other alignment, centre included, keeps the left edge and gives
    // width 40.
    if (m_autoSize) {
        const double w = sink.metrics().width(m_font, text);
        if (m_alignment & Qt::AlignRight)
            placed.rect.setLeft(placed.rect.right() - w);
        else
            placed.rect.setWidth(w);
    }
    return placed;
}

void TextComponent::place(ItemSink &sink, QPointF topLeft) const
{
    sink.add(textItem(sink, topLeft, displayText()));
}

Label::Label(QString name, QRectF geometry, QString text)
    : TextComponent(std::move(name), geometry), m_text(std::move(text))
{
}

DBText::DBText(QString name, QRectF geometry, const Pipeline *pipeline, QString field)
    : TextComponent(std::move(name), geometry), m_pipeline(pipeline), m_field(std::move(field))
{
}

// Blank-when-zero is tested before the format, so a numeric 0 prints nothing even when a format is
// set; non-numbers ignore both settings.
QString DBText::displayText() const
{
    const QVariant v = m_pipeline->value(m_field);
    if (isNumber(v)) {
        if (m_blankWhenZero && v.toDouble() == 0.0)
            return {};
        if (!m_displayFormat.isEmpty())
            return formatFloat(v.toDouble(), m_displayFormat);
    }
    return v.toString();
}

Variable::Variable(QString name, QRectF geometry, QString displayFormat)
    : TextComponent(std::move(name), geometry), m_displayFormat(std::move(displayFormat))
{
}

QString Variable::displayText() const
{
    return formatFloat(m_value, m_displayFormat);
}

DBCalc::DBCalc(QString name, QRectF geometry, const Pipeline *pipeline, QString field)
    : TextComponent(std::move(name), geometry), m_pipeline(pipeline), m_field(std::move(field))
{
}

QString DBCalc::displayText() const
{
    return formatFloat(m_value, m_displayFormat);
}

// Reads the field of the pipeline's current record; a value that does not convert to a number adds
// 0.
void DBCalc::accumulate()
{
    m_value += m_pipeline->value(m_field).toDouble();
}

SystemVariable::SystemVariable(QString name, QRectF geometry, SystemField field)
    : TextComponent(std::move(name), geometry), m_field(field)
{
}

// The text of every field is made in place instead: page numbers later, dates from the sink.
QString SystemVariable::displayText() const
{
    return {}; // page numbers are known only when the page set is complete
}

// Page fields are placed with empty text and a pageField marker that the layout fills once the
// page count is known; the date fields fall back to the default formats when none is set.
void SystemVariable::place(ItemSink &sink, QPointF topLeft) const
{
    const QDateTime when = sink.printDateTime();
    QString text;
    PageField pageField = PageField::None;
    switch (m_field) {
    case SystemField::PageNofM:
        pageField = PageField::PageNofM;
        break;
    case SystemField::PageNumber:
        pageField = PageField::PageNumber;
        break;
    case SystemField::PrintDateTime:
        text = when.toString(m_dateTimeFormat.isEmpty() ? QStringLiteral("M/d/yyyy h:mm:ss AP")
                                                        : m_dateTimeFormat);
        break;
    case SystemField::PrintDate:
        text = when.date().toString(m_dateTimeFormat.isEmpty() ? QStringLiteral("M/d/yyyy")
                                                               : m_dateTimeFormat);
        break;
    case SystemField::PrintTime:
        text = when.time().toString(m_dateTimeFormat.isEmpty() ? QStringLiteral("h:mm:ss AP")
                                                               : m_dateTimeFormat);
        break;
    }
    PlacedItem placed = textItem(sink, topLeft, text);
    placed.pageField = pageField;
    sink.add(std::move(placed));
}

Memo::Memo(QString name, QRectF geometry) : TextComponent(std::move(name), geometry) {}

// Each wrapped line is one item of one line's height; justification is skipped for the line that
// ends a paragraph so the last line is not spread.
PlacedItem Memo::lineItem(ItemSink &sink, QPointF topLeft, const WrappedLine &line,
                          double lineHeight) const
{
    PlacedItem placed = textItem(sink, topLeft, line.text);
    placed.rect.setHeight(lineHeight);
    placed.justify = (alignment() & Qt::AlignJustify) && !line.endsParagraph;
    return placed;
}

// A fixed memo stops at the first line that would pass its height: with height 30 and line height
// 12, lines at 0 and 12 fit and the third, ending at 36, is dropped.
void Memo::place(ItemSink &sink, QPointF topLeft) const
{
    TextMetrics &m = sink.metrics();
    const double lh = m.lineHeight(font());
    double y = 0;
    for (const WrappedLine &line : m.wrap(font(), currentLines(), width())) {
        if (y + lh > height() + 0.01)
            break;
        sink.add(lineItem(sink, topLeft + QPointF(0, y), line, lh));
        y += lh;
    }
}

DBMemo::DBMemo(QString name, QRectF geometry, const Pipeline *pipeline, QString field)
    : Memo(std::move(name), geometry), m_pipeline(pipeline), m_field(std::move(field))
{
}

// An empty field gives no lines, not one empty line. Converting CRLF before lone CR makes "a\r\nb"
// two lines rather than three.
QStringList DBMemo::currentLines() const
{
    const QString text = m_pipeline->value(m_field).toString();
    if (text.isEmpty())
        return {};
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return normal.split(u'\n');
}

// The item's colour carries the pen colour; the fill goes in brush.
void Shape::place(ItemSink &sink, QPointF topLeft) const
{
    PlacedItem placed = item(PlacedItem::Kind::Rect, topLeft);
    placed.brush = m_brush;
    placed.color = m_penColor;
    placed.pen = m_pen;
    sink.add(std::move(placed));
}

Line::Line(QString name, QRectF geometry, Qt::Orientation orientation)
    : Component(std::move(name), geometry), m_orientation(orientation)
{
}

// The rectangle collapses to its top edge or left edge, and the weight becomes the pen width.
void Line::place(ItemSink &sink, QPointF topLeft) const
{
    PlacedItem placed = item(PlacedItem::Kind::Line, topLeft);
    if (m_orientation == Qt::Horizontal)
        placed.rect.setHeight(0);
    else
        placed.rect.setWidth(0);
    placed.pen = m_pen;
    placed.penWidth = m_weight;
    placed.color = m_color;
    sink.add(std::move(placed));
}

// Without stretch the rectangle is clipped to the picture's own size in points, so the item never
// exceeds either the layout rectangle or the picture.
void Image::place(ItemSink &sink, QPointF topLeft) const
{
    PlacedItem placed = item(PlacedItem::Kind::Image, topLeft);
    placed.image = m_picture;
    placed.stretchImage = m_stretch;
    placed.keepAspect = m_keepAspect;
    if (!m_stretch)
        placed.rect = placed.rect.intersected(
            QRectF(topLeft, QSizeF(m_picture.width() * kImagePointsPerPixel,
                                   m_picture.height() * kImagePointsPerPixel)));
    sink.add(std::move(placed));
}

} // namespace rpt
