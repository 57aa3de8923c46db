#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace rpt {

// The family that stands in for the layouts' Arial: metric-compatible, installed with the
// system's fonts.
inline constexpr const char *kDefaultFontFamily = "Liberation Sans";

struct FontSpec
{
    QString family = QString::fromLatin1(kDefaultFontFamily);
    double size = 10.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // The font at this size for a device whose resolution is the font's own (points). The
    // family "Arial" that layouts name is taken as the default family.
    QFont toFont() const;
    bool operator==(const FontSpec &) const = default;
};

enum class PenStyle { Solid, Dash, Dot, Clear };

// What a page-number text shows; filled in once the page count is known.
enum class PageField { None, PageNumber, PageNofM };

// One thing placed on a page, in page coordinates (points from the paper's top left corner).
struct PlacedItem
{
    enum class Kind { Band, Text, Rect, Line, Image };
    Kind kind = Kind::Text;
    QRectF rect;
    QString name; // component or band name, for the text dump
    QString text;
    FontSpec font;
    QColor color = Qt::black; // text or pen colour
    QColor brush = Qt::white;
    PenStyle pen = PenStyle::Solid;
    double penWidth = 0.75;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool justify = false; // spread the words over the full width (a memo line, not its last)
    QImage image;
    bool stretchImage = true;
    bool keepAspect = false;
    PageField pageField = PageField::None;
    bool pageFurniture = false; // placed by a page header or footer
};

struct Page
{
    std::vector<PlacedItem> items;
};

// The device-independent result of one generation: every page with everything placed on it.
// Shared read-only by every device and viewer that shows the generation.
struct PageSet
{
    QSizeF paperSize; // points, in the report's orientation
    bool landscape = false;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // The plain-text form of the pages (bands, texts, shapes, lines, images with their
    // positions in points), stable enough to be compared with a checked-in reference.
    QString dump() const;
};

} // namespace rpt
