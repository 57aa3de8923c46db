// Starts that cannot work: each shows its error in a box and ends cleanly (the start is marked
// failed, the destroy handler leaves the tables alone, nothing aborts).

#include "platform/db/files.h"
#include "platform/os/settings.h"
#include "quotes/quoteschema.h"
#include "tests/db/fault_vfs.h"
#include "tests/fixtures/main_form_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Truncates and rewrites the whole file; binary mode keeps the bytes exactly as given, with no
// newline translation.
void writeFile(const fs::path &file, const std::string &bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void truncateTo(const fs::path &file, std::uintmax_t size)
{
    fs::resize_file(file, size);
}

// Builds 4096 bytes from a fixed formula, so a file filled with them is the same on every run and
// a failure can be repeated.
std::string junk()
{
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 131 + 7) % 251);
    return bytes;
}

// Keeps every line of the settings file but replaces each one starting with QdQuotes= by `line`.
// An empty `line` leaves a blank line, which removes the alias. The input is closed before the
// same file is rewritten.
void setAlias(const fs::path &adsIni, const std::string &line)
{
    std::ifstream in(adsIni);
    std::string text, l;
    while (std::getline(in, l))
        text += (l.rfind("QdQuotes=", 0) == 0 ? line : l) + "\n";
    in.close();
    writeFile(adsIni, text);
}

// From the first file opened in `folder` on, the next file step fails, as on a folder that
// refuses to be read or written.
void refuseFolder(const fs::path &folder)
{
    // The trailing slash stops a sibling folder whose name merely begins with the same text from
    // matching.
    const std::string prefix = folder.string() + "/";
    // The hook clears itself before it arms one fault, and fired() prevents any re-arming, so only
    // one file step fails.
    dbtest::FaultVfs::onOpen([prefix](const std::string &name) {
        if (name.rfind(prefix, 0) == 0 && !dbtest::FaultVfs::fired()) {
            dbtest::FaultVfs::onOpen({});
            dbtest::FaultVfs::arm(1);
        }
    });
}

// One way to break an installation: spoil gets the built layout and the install root and changes
// files before the start; message is what the error box must show.
struct StartCase
{
    const char *name;
    std::function<void(const demo::InstallationLayout &, const fs::path &root)> spoil;
    const char *message; // a text of the error box
};

class StartFailureTest : public fixtures::MainFormTest,
                         public ::testing::WithParamInterface<StartCase>
{
protected:
    // Each test installs the fault layer anew. The destructor drops any pending hook and disarms,
    // so a fault that one case armed but never used cannot fail the next case.
    StartFailureTest() { dbtest::FaultVfs::install(); }
    ~StartFailureTest() override
    {
        dbtest::FaultVfs::onOpen({});
        dbtest::FaultVfs::disarm();
    }
};

TEST_P(StartFailureTest, ShowsTheErrorAndEndsCleanly)
{
    // Order matters: the installation must exist before it can be spoiled, and the expected box is
    // registered before start() because the error appears during it.
    m_install.build();
    GetParam().spoil(m_install.layout(), m_install.root());
    m_prompts.expectMessage(ui::MessageKind::Error, GetParam().message);
    start();
    EXPECT_TRUE(state().StartUpFailed);
    EXPECT_FALSE(state().DisclaimerAccepted);
    m_prompts.verify();
    // The destroy handler leaves the tables alone after a failed start.
    pricing::destroyModules();
}

// Each case breaks exactly one thing. Table files are removed, cut to 100 bytes or overwritten
// with junk, and the alias is emptied or pointed at a missing folder or a plain file. DiskFull
// arms a fault at once, so the first file step fails. The refused-folder cases fail only at the
// first file opened in their folder.
const StartCase kStartCases[] = {
    {"WrongTablePassword",
     [](const demo::InstallationLayout &l, const fs::path &) {
         // The rewritten settings file holds only a different table password; reload reads it
         // before the start runs.
         writeFile(l.root / "Pricing.settings.ini", "[Settings]\nTablePassword=zzzz\n");
         os::Settings::reload();
     },
     "The quote table UserInfo could not be opened: not a table, or the password is wrong"},
    {"UserInfoMissing",
     [](const demo::InstallationLayout &l, const fs::path &) {
         fs::remove(l.quotes() / "UserInfo.ADT");
     },
     "The quote table UserInfo could not be opened: table file not found"},
    {"UserInfoTruncated",
     [](const demo::InstallationLayout &l, const fs::path &) {
         truncateTo(l.quotes() / "UserInfo.ADT", 100);
     },
     "The quote table UserInfo could not be opened"},
    {"UserInfoRandom",
     [](const demo::InstallationLayout &l, const fs::path &) {
         writeFile(l.quotes() / "UserInfo.ADT", junk());
     },
     "The quote table UserInfo could not be opened: not a table"},
    {"UserInfoOfTheOlderLayout",
     [](const demo::InstallationLayout &l, const fs::path &) {
         // Passwords in a 10-character column, as before they were hashed.
         db::deleteTable(l.quotes(), "UserInfo");
         // Recreates the current UserInfo definition under the same key, with only the Password
         // column narrowed to 10, so the table still opens but has the older layout.
         db::TableDef older = quotes::toTableDef(quotes::quoteTable("UserInfo"));
         for (db::Column &column : older.columns)
             if (column.name == "Password")
                 column.width = 10;
         db::createTable(l.quotes(), older, quotes::tableKey(quotes::quoteTable("UserInfo")));
     },
     "The user table has an older layout; run Ostrelle to upgrade it"},
    {"VersionInfoMissing",
     [](const demo::InstallationLayout &l, const fs::path &) {
         fs::remove(l.quotes() / "VersionInfo.ADT");
     },
     "The quote table VersionInfo could not be opened: table file not found"},
    {"VersionInfoTruncated",
     [](const demo::InstallationLayout &l, const fs::path &) {
         truncateTo(l.quotes() / "VersionInfo.ADT", 100);
     },
     "The quote table VersionInfo could not be opened"},
    {"VersionInfoRandom",
     [](const demo::InstallationLayout &l, const fs::path &) {
         writeFile(l.quotes() / "VersionInfo.ADT", junk());
     },
     "The quote table VersionInfo could not be opened: not a table"},
    {"QuoteAliasMissing",
     [](const demo::InstallationLayout &l, const fs::path &) { setAlias(l.adsIni(), ""); },
     "QdQuotes"},
    {"QuoteAliasNamesNoFolder",
     [](const demo::InstallationLayout &l, const fs::path &) {
         setAlias(l.adsIni(), "QdQuotes=Data/Nowhere;ADT");
     },
     "QdQuotes"},
    {"QuoteAliasNamesAFile",
     [](const demo::InstallationLayout &l, const fs::path &) {
         writeFile(l.root / "Data" / "NotAFolder", "x");
         setAlias(l.adsIni(), "QdQuotes=Data/NotAFolder;ADT");
     },
     "QdQuotes"},
    {"DiskFull",
     [](const demo::InstallationLayout &, const fs::path &) { dbtest::FaultVfs::arm(1); },
     "The quote table UserInfo could not be opened: cannot open"},
    {"QuoteFolderRefused",
     [](const demo::InstallationLayout &l, const fs::path &) { refuseFolder(l.quotes()); },
     "The quote table"},
    {"CatalogFolderRefused",
     [](const demo::InstallationLayout &l, const fs::path &) { refuseFolder(l.pricing()); },
     "Data/Pricing/CabStylesAC.ADT"}, // the catalog shows its own error
    {"UserConfigurationFolderUnwritable",
     [](const demo::InstallationLayout &, const fs::path &root) {
         // With a plain file where the config folder should be, nothing can be created or written
         // beneath it.
         fs::remove_all(root / "config");
         writeFile(root / "config", "a file where the folder should be");
     },
     "config"},
};

// Each case's name becomes the test's suffix, so names must stay unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Start, StartFailureTest, ::testing::ValuesIn(kStartCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
