#pragma once

#include <QString>

namespace rpt::test {

// Creates the one QApplication of the test program (offscreen under ctest) on first use.
void ensureApplication();

// A file path under the build tree for a test's output; the folder exists.
QString outputPath(const QString &fileName);

// Compares text with tests/fixtures/report/<name>; prints a unified diff on mismatch. With
// QDC_REGENERATE_GOLDEN=1 in the environment the reference is rewritten instead.
void expectMatchesGolden(const QString &name, const QString &actual);

// The text of a PDF file as pdftotext lays it out.
QString pdfText(const QString &pdfPath);
// What pdfinfo reports ("Pages:", "Page size:" ...), and the page count from it.
QString pdfInfo(const QString &pdfPath);
int pdfPageCount(const QString &pdfPath);

} // namespace rpt::test
