/*
 * Paints a PageSet on Qt paint devices and writes it to PDF files. paintPage maps each item's rect
 * from points to device pixels through scale and origin, then draws texts, shapes, lines and
 * images. replayPages calls paintPage for each selected page of each copy and starts a new device
 * page between them. writePdf sets a QPdfWriter to pageLayoutOf's paper and replays every page
 * inside writeFileInPlace. writeFileInPlace writes to a randomly named sibling file and renames it
 * over the target only after the writer returns.
 */
#include "platform/report/painter.h"

#include "platform/report/error.h"
#include "platform/report/pageset.h"
#include "platform/report/units.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace rpt {
namespace {

Qt::PenStyle qtPen(PenStyle pen)
{
    switch (pen) {
    case PenStyle::Solid:
        return Qt::SolidLine;
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::Clear:
        return Qt::NoPen;
    }
    // Fallback for a value outside the enum.
    return Qt::SolidLine;
}

// Draws the words of a line from the left edge to the right edge of r, equal gaps between.
void drawJustified(QPainter &painter, const QRectF &r, const QString &text)
{
    // SkipEmptyParts collapses runs of spaces, so every gap comes only from the computed spacing.
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // Zero or one word cannot be spread across the width, so it is drawn left-aligned instead.
    if (words.size() < 2) {
        painter.drawText(r, Qt::AlignLeft | Qt::TextDontClip | Qt::TextSingleLine, text);
        return;
    }
    const QFontMetricsF fm(painter.font(), painter.device());
    double used = 0;
    for (const QString &w : words)
        used += fm.horizontalAdvance(w);
    // Example: a width of 100 and three words measuring 20, 30 and 10 (60 in all) give gaps of
    // (100 - 60) / 2 = 20.
    const double gap = (r.width() - used) / double(words.size() - 1);
    double x = r.left();
    for (const QString &w : words) {
        // drawText at a point places the baseline there, so the ascent is added to put the top of
        // the text at r.top().
        painter.drawText(QPointF(x, r.top() + fm.ascent()), w);
        x += fm.horizontalAdvance(w) + gap;
    }
}

QRectF imageTarget(const PlacedItem &item, const QRectF &box)
{
    // Only a stretched image that keeps its aspect gets a smaller box; otherwise the image fills
    // the whole box.
    if (!item.stretchImage || !item.keepAspect || item.image.isNull())
        return box;
    // Example: a 200x100 image in a 50x50 box scales to 50x25, and centring it leaves 12.5 above
    // and below.
    QSizeF size = QSizeF(item.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    QRectF r(QPointF(), size);
    r.moveCenter(box.center());
    return r;
}

} // namespace

void paintPage(QPainter &painter, const PageSet &pages, int index, double scale, QPointF origin)
{
    const double deviceDpi = painter.device()->logicalDpiY();
    auto map = [&](const QRectF &r) {
        return QRectF(origin.x() + r.left() * scale, origin.y() + r.top() * scale,
                      r.width() * scale, r.height() * scale);
    };
    // Saving and restoring the state keeps the items' fonts, pens and brushes from leaking into
    // the caller's painter.
    painter.save();
    for (const PlacedItem &item : pages.pages.at(index).items) {
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case PlacedItem::Kind::Band:
            // Band items exist only for the dump; nothing is painted for them.
            break;
        case PlacedItem::Kind::Text: {
            QFont font = item.font.toFont();
            // Point sizes are rendered at the device's own dpi, so this conversion makes glyphs
            // size * scale device pixels tall on any device.
            font.setPointSizeF(item.font.size * scale * kPointsPerInch / deviceDpi);
            painter.setFont(font);
            painter.setPen(item.color);
            if (item.justify)
                drawJustified(painter, r, item.text);
            else
                painter.drawText(r, int(item.alignment) | Qt::TextDontClip | Qt::TextSingleLine,
                                 item.text);
            break;
        }
        case PlacedItem::Kind::Rect: {
            // The pen width is scaled too, so outlines keep their thickness in points at every
            // zoom.
            QPen pen(item.color, item.penWidth * scale, qtPen(item.pen));
            painter.setPen(pen);
            painter.setBrush(item.brush);
            painter.drawRect(r);
            break;
        }
        case PlacedItem::Kind::Line: {
            painter.setPen(QPen(item.color, item.penWidth * scale, qtPen(item.pen)));
            // The line runs along the rect's diagonal; a horizontal line has zero height.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case PlacedItem::Kind::Image:
            if (!item.image.isNull())
                painter.drawImage(imageTarget(item, r), item.image);
            break;
        }
    }
    painter.restore();
}

void replayPages(QPainter &painter, QPagedPaintDevice &device, const PageSet &pages, int copies,
                 int firstPage, int lastPage)
{
    // This gives device pixels per point, matching paintPage's scale argument.
    const double scale = device.logicalDpiX() / kPointsPerInch;
    // A firstPage of 0 or less means page 1, converted here to a 0-based index.
    const int from = std::max(1, firstPage) - 1;
    // lastPage is clipped to the page count; if from is not below to, nothing is painted.
    const int to = lastPage > 0 ? std::min(lastPage, pages.pageCount()) : pages.pageCount();
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = from; i < to; ++i) {
            // The device already has an open first page, so a new page is started only between
            // pages, across copies too.
            if (!first)
                device.newPage();
            first = false;
            paintPage(painter, pages, i, scale);
        }
    }
}

QPageLayout pageLayoutOf(const PageSet &pages)
{
    // paperSize is stored in the report's orientation, while QPageSize takes portrait dimensions,
    // so landscape paper is transposed back.
    QSizeF portrait = pages.paperSize;
    if (pages.landscape)
        portrait.transpose();
    // ExactMatch keeps the exact point size instead of snapping to a nearby standard size.
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       pages.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void writeFileInPlace(const QString &fileName,
                      const std::function<void(const QString &, QIODevice &)> &write)
{
    // A new name of its own, made exclusively: a link or file planted beside the target is
    // never opened, and no one can plant one at a name they cannot guess.
    QFile file;
    QString partial;
    do {
        // The name is fileName plus "." plus a random 64-bit value as 16 zero-padded hex digits
        // plus ".part".
        partial =
            fileName + QStringLiteral(".%1.part")
                           .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        file.setFileName(partial);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        // An open that fails while no file exists at that name is a real error rather than a name
        // clash, so the loop stops and raises it.
        if (!file.exists())
            throw ReportError("cannot create " + partial.toStdString() + ": " +
                              file.errorString().toStdString());
    } while (true);
    try {
        write(partial, file);
        file.close();
    } catch (...) {
        // The file is closed before it is removed, and the original exception is rethrown.
        file.close();
        QFile::remove(partial);
        throw;
    }
    // rename() of the file system replaces the old file in one step.
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(fileName).constData()) != 0) {
        // If the rename fails, the partial file is removed and fileName keeps its old contents.
        QFile::remove(partial);
        throw ReportError("cannot replace " + fileName.toStdString());
    }
}

void writePdf(const PageSet &pages, const QString &fileName)
{
    writeFileInPlace(fileName, [&pages](const QString &partial, QIODevice &file) {
        // The writer writes to the already open device, not to a file name.
        QPdfWriter writer(&file);
        // At 1200 dpi, replayPages uses a scale of 1200 / kPointsPerInch pixels per point.
        writer.setResolution(1200);
        // The layout is set before painter.begin so that the first page already uses the report's
        // paper.
        writer.setPageLayout(pageLayoutOf(pages));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError("cannot write PDF file " + partial.toStdString());
        replayPages(painter, writer, pages);
        // end() completes the output, and a failure there is raised like a failure to begin.
        if (!painter.end())
            throw ReportError("cannot write PDF file " + partial.toStdString());
    });
}

} // namespace rpt
