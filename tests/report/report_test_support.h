#pragma once

#include <QString>
#include <QStringList>

namespace rpt {
struct PageSet;
}

namespace rpt::test {

// Creates the one QApplication of the test program (offscreen under ctest) on first use.
void ensureApplication();

// A file path under the build tree for a test's output; the folder exists.
QString outputPath(const QString &fileName);

// The temporary files that writing `path` left beside it ("<name>.<random>.part").
QStringList partialFilesOf(const QString &path);

// Compares text with tests/fixtures/report/<name>; prints a unified diff on mismatch. With
// QDC_REGENERATE_GOLDEN=1 in the environment the reference is rewritten instead.
void expectMatchesGolden(const QString &name, const QString &actual);

// The text of a PDF file as pdftotext lays it out.
QString pdfText(const QString &pdfPath);
// What pdfinfo reports ("Pages:", "Page size:" ...), and the page count from it.
QString pdfInfo(const QString &pdfPath);
int pdfPageCount(const QString &pdfPath);

// Every pair of texts on one page whose printed extents (the text's own width placed by its
// alignment in its box, one line high) overlap or come closer than a blank of the narrower
// font, and every text that crosses or comes within a point of a vertical rule or a framed
// shape's side: "page 2: varRmTAddOn \"120.00\" 500.2-518.0 / lblRmCabsAndParts ..." per
// pair. Empty texts print nothing and take no room; the texts named in `overlays` are laid
// over others on purpose and are left out.
QStringList crowdedTexts(const PageSet &pages, const QStringList &overlays = {});

} // namespace rpt::test
