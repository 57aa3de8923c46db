#pragma once

#include <QPointF>
#include <QString>

class QPageLayout;
class QPainter;
class QPagedPaintDevice;

namespace rpt {

struct PageSet;

// Paints one page of a page set (0-based index) with the paper's top left corner at origin,
// at scale device pixels per point. Text sizes follow the scale whatever the device's own
// resolution, so the same call serves screen, printer and PDF.
void paintPage(QPainter &painter, const PageSet &pages, int index, double scale,
               QPointF origin = {});

// Replays the pages in order (copies times) on a paged device whose painter is active and
// whose page layout is already the page set's paper, one device page per page.
void replayPages(QPainter &painter, QPagedPaintDevice &device, const PageSet &pages,
                 int copies = 1);

// The page set's paper, orientation and zero margins, for a paged device.
QPageLayout pageLayoutOf(const PageSet &pages);

// Writes the page set to a PDF file. Raises ReportError when the file cannot be written.
void writePdf(const PageSet &pages, const QString &fileName);

} // namespace rpt
