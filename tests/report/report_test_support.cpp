#include "tests/report/report_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace rpt::test {
namespace {

QString envPath(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        ADD_FAILURE() << name << " is not set (run the test through ctest)";
    return value;
}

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

QString pdfText(const QString &pdfPath)
{
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QString pdfInfo(const QString &pdfPath)
{
    return run(QStringLiteral("pdfinfo"), {pdfPath});
}

int pdfPageCount(const QString &pdfPath)
{
    const QString info = pdfInfo(pdfPath);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace rpt::test
