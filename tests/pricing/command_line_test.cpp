// The program's --help and --version answer on standard output and end with 0 before any
// window, lock or file: they work without a display and beside a running copy.

#include "tests/fixtures/scratch_dir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct Case
{
    const char *argument;
    std::string output; // the whole of standard output
};

class CommandLineTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(CommandLineTest, AnswersWithoutADisplayAndEnds)
{
    fixtures::ScratchDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A window could not open here: the answer must come before the application is made.
    env.remove("DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(std::getenv("QDC_BINARY_DIR")) + "/pricing/Pricing",
            {GetParam().argument});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput().toStdString(), GetParam().output);
    EXPECT_EQ(p.readAllStandardError().toStdString(), "");
    // No single-instance lock was taken.
    EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        Case{"--version", "Pricing 1.0\n"},
        Case{"--help",
             "Usage: Pricing [<price version>]\n"
             "Starts the pricing and quoting program on the installation in its own folder; a "
             "price\n"
             "version (for example AB) opens that version's catalog instead of the current one.\n"
             "  --help     print this text and exit\n"
             "  --version  print the program's version and exit\n"}),
    [](const ::testing::TestParamInfo<Case> &info) {
        return std::string(info.param.argument + 2); // the argument without its dashes
    });

} // namespace
