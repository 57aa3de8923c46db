/*
 * Gives the report tests their shared helpers: a lazily created application object, output paths
 * under the build tree, golden-file comparison that can rewrite its reference or save the
 * differing text and show a unified diff, wrappers that run the PDF command-line tools and return
 * their standard output, and a geometric check for texts that crowd each other or a vertical rule
 * on a laid-out page set. Missing environment variables and failed tool runs add a non-fatal gtest
 * failure and return an empty string, so the calling test carries on and reports everything it
 * finds.
 */
#include "tests/report/report_test_support.h"

#include "platform/report/pageset.h"
#include "platform/report/textmetrics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace rpt::test {
namespace {

// An unset or empty variable records a failure but still returns the empty string, so callers go
// on building paths from an empty prefix.
QString envPath(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        ADD_FAILURE() << name << " is not set (run the test through ctest)";
    return value;
}

// Waits up to 60 seconds. A timeout, a crash or a program that never started all record a failure
// and give an empty string; the exit code is not checked, and only standard output is kept.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// argc and argv are static because QApplication keeps references to them for its whole life; the
// object is never deleted, so later calls find it through instance() and return.
void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "report_test";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

QString outputPath(const QString &fileName)
{
    const QString dir = envPath("QDC_BINARY_DIR") + QStringLiteral("/test-output/report");
    QDir().mkpath(dir);
    return dir + u'/' + fileName;
}

QStringList partialFilesOf(const QString &path)
{
    const QFileInfo file(path);
    return QDir(file.absolutePath())
        .entryList({file.fileName() + QStringLiteral(".*.part")}, QDir::Files | QDir::System);
}

// Regeneration writes the reference and returns before any comparison, so it never fails on a
// mismatch. Otherwise the comparison is of the whole text, and a mismatch saves the actual text as
// "<name>.actual" so diff -u can compare two files.
void expectMatchesGolden(const QString &name, const QString &actual)
{
    const QString reference =
        envPath("QDC_SOURCE_DIR") + QStringLiteral("/tests/fixtures/report/") + name;
    if (qEnvironmentVariable("QDC_REGENERATE_GOLDEN") == QLatin1String("1")) {
        QFile out(reference);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    QFile in(reference);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing reference " << reference.toStdString()
                                              << " (run with QDC_REGENERATE_GOLDEN=1 to create it)";
    const QString expected = QString::fromUtf8(in.readAll());
    if (expected == actual)
        return;
    const QString actualPath = outputPath(name + QStringLiteral(".actual"));
    QFile out(actualPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(actual.toUtf8());
    out.close();
    ADD_FAILURE()
        << "layout differs from " << reference.toStdString() << ":\n"
        << run(QStringLiteral("diff"), {QStringLiteral("-u"), reference, actualPath}).toStdString();
}

// The output file "-" makes pdftotext write to standard output, which run captures.
QString pdfText(const QString &pdfPath)
{
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QString pdfInfo(const QString &pdfPath)
{
    return run(QStringLiteral("pdfinfo"), {pdfPath});
}

// Gives -1 when no "Pages:" line is found, as when pdfinfo failed and run returned an empty
// string.
int pdfPageCount(const QString &pdfPath)
{
    const QString info = pdfInfo(pdfPath);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Strokes are vertical edges only: Line items of zero width and some height, and both sides of any
// Rect drawn with a pen. Horizontal lines and the top and bottom of frames are never checked.
QStringList crowdedTexts(const PageSet &pages, const QStringList &overlays)
{
    TextMetrics metrics;
    struct Extent
    {
        const PlacedItem *item;
        double left, right, top, bottom, blank;
    };
    struct Stroke
    {
        const PlacedItem *item;
        double x, top, bottom;
    };
    auto describe = [](const Extent &e) {
        return QStringLiteral("%1 \"%2\" %3-%4")
            .arg(e.item->name, e.item->text)
            .arg(e.left, 0, 'f', 1)
            .arg(e.right, 0, 'f', 1);
    };
    QStringList crowded;
    for (int p = 0; p < pages.pageCount(); ++p) {
        std::vector<Extent> texts;
        std::vector<Stroke> strokes;
        for (const PlacedItem &item : pages.pages[p].items) {
            const QRectF &r = item.rect;
            if (item.kind == PlacedItem::Kind::Line && r.width() == 0 && r.height() > 0)
                strokes.push_back({&item, r.left(), r.top(), r.bottom()});
            if (item.kind == PlacedItem::Kind::Rect && item.pen != PenStyle::Clear) {
                strokes.push_back({&item, r.left(), r.top(), r.bottom()});
                strokes.push_back({&item, r.right(), r.top(), r.bottom()});
            }
            // Items that only added strokes also stop here. Texts listed in overlays are dropped
            // before both checks, so they are not compared with rules either.
            if (item.kind != PlacedItem::Kind::Text || item.text.trimmed().isEmpty() ||
                overlays.contains(item.name))
                continue;
            const double width = metrics.width(item.font, item.text);
            double left = item.rect.left();
            // A text narrower or wider than its box is placed by its own width. For example, a
            // 30-point text in a box from 400 to 500 spans 470 to 500 when right-aligned, 435 to
            // 465 when centred.
            if (item.alignment & Qt::AlignRight)
                left = item.rect.right() - width;
            else if (item.alignment & Qt::AlignHCenter)
                left = item.rect.center().x() - width / 2;
            texts.push_back({&item, left, left + width, item.rect.top(),
                             item.rect.top() + metrics.lineHeight(item.font),
                             metrics.width(item.font, QStringLiteral(" "))});
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const Extent &a = texts[i];
                const Extent &b = texts[j];
                // Uses the smaller blank of the two fonts. Example: a ends at 500 and b starts at
                // 502 with blanks of 3 and 2.5; 502 < 500 + 2.5, so they are reported. The strict
                // vertical test lets lines that only touch pass.
                const double blank = std::min(a.blank, b.blank);
                const bool sameLines = a.top < b.bottom && b.top < a.bottom;
                const bool near = a.left < b.right + blank && b.left < a.right + blank;
                if (!sameLines || !near)
                    continue;
                crowded
                    << QStringLiteral("page %1: %2 / %3").arg(p + 1).arg(describe(a), describe(b));
            }
        // A rule is reported when its x lies strictly inside the text's extent widened by this
        // clearance on each side, and their heights overlap.
        constexpr double kRuleClearance = 1; // points between a text and a rule
        for (const Extent &t : texts)
            for (const Stroke &s : strokes)
                if (t.top < s.bottom && s.top < t.bottom && t.left - kRuleClearance < s.x &&
                    s.x < t.right + kRuleClearance)
                    crowded << QStringLiteral("page %1: %2 / rule of %3 at %4")
                                   .arg(p + 1)
                                   .arg(describe(t), s.item->name)
                                   .arg(s.x, 0, 'f', 1);
    }
    return crowded;
}

} // namespace rpt::test
