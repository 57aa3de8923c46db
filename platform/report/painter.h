#pragma once

#include <QIODevice>
#include <QPointF>
#include <QString>

#include <functional>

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
// whose page layout is already the page set's paper, one device page per page. firstPage and
// lastPage (1-based, inclusive) limit the pages; 0 for either means from the first / to the
// last.
void replayPages(QPainter &painter, QPagedPaintDevice &device, const PageSet &pages, int copies = 1,
                 int firstPage = 0, int lastPage = 0);

// The page set's paper, orientation and zero margins, for a paged device.
QPageLayout pageLayoutOf(const PageSet &pages);

// Writes the page set to a PDF file. The pages go to a file beside it that replaces it only
// when complete, so a failure leaves no partial PDF (and an earlier file as it was). Raises
// ReportError when the file cannot be written.
void writePdf(const PageSet &pages, const QString &fileName);

// Runs write on a new temporary file beside fileName (its name, and the file open for
// writing), then renames it to fileName; on an exception (or a failed rename, raised as
// ReportError) the temporary file is removed and fileName keeps what it held.
void writeFileInPlace(const QString &fileName,
                      const std::function<void(const QString &, QIODevice &)> &write);

} // namespace rpt
