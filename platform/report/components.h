#pragma once

// Components placed in bands. Each keeps the properties that band events may change
// (visible, text, position, font size and colour, brush, pen, memo lines, picture, display
// format, tag) and reads data when its band is printed. Map:
//   Component       base: name, geometry, visibility, tag, shift-relative-to
//   TextComponent   font, colour, alignment, auto size; Label, DBText, Variable, DBCalc,
//                   SystemVariable, Memo, DBMemo
//   Shape, Line, Image
//   SubReport       (section.h): a component that holds a section of its own

#include "platform/report/pageset.h"

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QStringList>

namespace rpt {

class Pipeline;
class TextMetrics;
struct WrappedLine;

// Where components put what they print; the layout pass provides it.
class ItemSink
{
public:
    virtual ~ItemSink() = default;
    virtual void add(PlacedItem item) = 0;
    virtual TextMetrics &metrics() = 0;
    virtual QDateTime printDateTime() const = 0;
};

class Component
{
public:
    Component(QString name, QRectF geometry);
    virtual ~Component();
    Component(const Component &) = delete;
    Component &operator=(const Component &) = delete;

    const QString &name() const { return m_name; }
    // Position relative to the band's top left corner, in points.
    QRectF geometry() const { return m_geometry; }
    double left() const { return m_geometry.left(); }
    double top() const { return m_geometry.top(); }
    double width() const { return m_geometry.width(); }
    double height() const { return m_geometry.height(); }
    void setLeft(double left) { m_geometry.moveLeft(left); }
    void setTop(double top) { m_geometry.moveTop(top); }
    void setWidth(double width) { m_geometry.setWidth(width); }
    void setHeight(double height) { m_geometry.setHeight(height); }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Print below other (which must come earlier in the same band), keeping the layout's gap
    // between other's bottom and this top; moves with other when it stretches, and up when it
    // is hidden.
    Component *shiftRelativeTo() const { return m_shiftRelativeTo; }
    void setShiftRelativeTo(Component *other) { m_shiftRelativeTo = other; }

    // A flowing component (a sub-report, a stretching memo) grows with its content and may
    // continue on following pages; the layout pass places it itself.
    virtual bool isFlow() const { return false; }
    // Places the component with its top left corner at topLeft (page coordinates).
    virtual void place(ItemSink &sink, QPointF topLeft) const = 0;

protected:
    // An item of this component at the layout's size.
    PlacedItem item(PlacedItem::Kind kind, QPointF topLeft) const;

private:
    QString m_name;
    QRectF m_geometry;
    bool m_visible = true;
    int m_tag = 0;
    Component *m_shiftRelativeTo = nullptr;
};

class TextComponent : public Component
{
public:
    using Component::Component;

    const FontSpec &font() const { return m_font; }
    void setFont(const FontSpec &font) { m_font = font; }
    void setFontSize(double points) { m_font.size = points; }
    void setBold(bool bold) { m_font.bold = bold; }
    QColor fontColor() const { return m_color; }
    void setFontColor(QColor color) { m_color = color; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // Width follows the text (keeping the left edge for left alignment, the right edge for
    // right alignment).
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }

    // The text as it prints now (data read at this moment).
    virtual QString displayText() const = 0;
    void place(ItemSink &sink, QPointF topLeft) const override;

protected:
    PlacedItem textItem(ItemSink &sink, QPointF topLeft, const QString &text) const;

private:
    FontSpec m_font;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize = false;
};

class Label : public TextComponent
{
public:
    Label(QString name, QRectF geometry, QString text = {});
    const QString &text() const { return m_text; }
    void setText(QString text) { m_text = std::move(text); }
    QString displayText() const override { return m_text; }

private:
    QString m_text;
};

// A field of a pipeline's current record. Numbers print through the display format when one
// is set; blank-when-zero prints nothing for a numeric 0.
class DBText : public TextComponent
{
public:
    DBText(QString name, QRectF geometry, const Pipeline *pipeline, QString field);
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(QString format) { m_displayFormat = std::move(format); }
    void setBlankWhenZero(bool blank) { m_blankWhenZero = blank; }
    QString displayText() const override;

private:
    const Pipeline *m_pipeline;
    QString m_field;
    QString m_displayFormat;
    bool m_blankWhenZero = false;
};

// A number that events set, printed through its display format (which may carry literal
// text, or be literal text alone). Starts at 0.
class Variable : public TextComponent
{
public:
    Variable(QString name, QRectF geometry, QString displayFormat = {});
    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(QString format) { m_displayFormat = std::move(format); }
    QString displayText() const override;

private:
    double m_value = 0;
    QString m_displayFormat;
};

// The sum of a field over the records that the section holding this component walks, hidden
// records included (a record counts whether or not its detail band prints). Reset to 0 each
// time the section starts; value() may be read from any event, for instance one of a sibling
// sub-report that prints later.
class DBCalc : public TextComponent
{
public:
    DBCalc(QString name, QRectF geometry, const Pipeline *pipeline, QString field);
    double value() const { return m_value; }
    void setDisplayFormat(QString format) { m_displayFormat = std::move(format); }
    QString displayText() const override;

    void reset() { m_value = 0; }
    void accumulate();

private:
    const Pipeline *m_pipeline;
    QString m_field;
    QString m_displayFormat;
    double m_value = 0;
};

enum class SystemField { PageNofM, PageNumber, PrintDateTime, PrintDate, PrintTime };

// Page number ("Page 3 of 7", counted over the whole page set) or the print date and time
// (taken once per generation).
class SystemVariable : public TextComponent
{
public:
    SystemVariable(QString name, QRectF geometry, SystemField field);
    SystemField field() const { return m_field; }
    void setDateTimeFormat(QString format) { m_dateTimeFormat = std::move(format); }
    QString displayText() const override;
    void place(ItemSink &sink, QPointF topLeft) const override;

private:
    SystemField m_field;
    QString m_dateTimeFormat;
};

// Lines of text. A stretching memo grows to its lines (word-wrapped to its width), may
// shrink to nothing when empty, and continues on the next page when it meets the page end;
// a fixed memo prints the lines that fit its height. With Qt::AlignJustify every wrapped line
// but the last of each given line spreads over the full width.
class Memo : public TextComponent
{
public:
    Memo(QString name, QRectF geometry);
    QStringList lines() const { return m_lines; }
    void setLines(QStringList lines) { m_lines = std::move(lines); }
    void addLine(QString line) { m_lines << std::move(line); }
    void clear() { m_lines.clear(); }
    bool stretches() const { return m_stretch; }
    void setStretch(bool stretch) { m_stretch = stretch; }

    // The lines as they print now, before wrapping.
    virtual QStringList currentLines() const { return m_lines; }
    QString displayText() const override { return currentLines().join(u'\n'); }
    bool isFlow() const override { return m_stretch; }
    void place(ItemSink &sink, QPointF topLeft) const override;
    // One placed line of this memo.
    PlacedItem lineItem(ItemSink &sink, QPointF topLeft, const WrappedLine &line,
                        double lineHeight) const;

private:
    QStringList m_lines;
    bool m_stretch = false;
};

// A memo whose text is a field of a pipeline's current record (line breaks start lines).
class DBMemo : public Memo
{
public:
    DBMemo(QString name, QRectF geometry, const Pipeline *pipeline, QString field);
    QStringList currentLines() const override;

private:
    const Pipeline *m_pipeline;
    QString m_field;
};

class Shape : public Component
{
public:
    using Component::Component;
    QColor brushColor() const { return m_brush; }
    void setBrushColor(QColor color) { m_brush = color; }
    PenStyle penStyle() const { return m_pen; }
    void setPenStyle(PenStyle pen) { m_pen = pen; }
    void setPenColor(QColor color) { m_penColor = color; }
    void place(ItemSink &sink, QPointF topLeft) const override;

private:
    QColor m_brush = Qt::white;
    QColor m_penColor = Qt::black;
    PenStyle m_pen = PenStyle::Solid;
};

// A horizontal line along the top of its rectangle, or a vertical one along its left side.
class Line : public Component
{
public:
    Line(QString name, QRectF geometry, Qt::Orientation orientation = Qt::Horizontal);
    PenStyle penStyle() const { return m_pen; }
    void setPenStyle(PenStyle pen) { m_pen = pen; }
    void setWeight(double points) { m_weight = points; }
    void setColor(QColor color) { m_color = color; }
    void place(ItemSink &sink, QPointF topLeft) const override;

private:
    Qt::Orientation m_orientation;
    PenStyle m_pen = PenStyle::Solid;
    double m_weight = 0.75;
    QColor m_color = Qt::black;
};

class Image : public Component
{
public:
    using Component::Component;
    const QImage &picture() const { return m_picture; }
    void setPicture(QImage picture) { m_picture = std::move(picture); }
    // Stretched to the rectangle (optionally keeping the aspect ratio, centred), or drawn at
    // its own size at the top left.
    void setStretch(bool stretch) { m_stretch = stretch; }
    void setKeepAspect(bool keep) { m_keepAspect = keep; }
    void place(ItemSink &sink, QPointF topLeft) const override;

private:
    QImage m_picture;
    bool m_stretch = true;
    bool m_keepAspect = false;
};

} // namespace rpt
