/*
 * Tests how an alias's directory is read from the [Databases] section of an Ads.ini file, and
 * which folder's file is used. The fixture gives each test its own program and system folders
 * under a scratch directory, and points the environment at them. Prompts are scripted, so any
 * message a test did not expect fails it. Each test writes Ads.ini with writeAdsIni, calls the
 * routines, and then checks the returned directory, the working directory left behind, or the
 * messages shown.
 */
#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/ui/scripted_prompts.h"
#include "tests/fixtures/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A program folder and a system folder of their own, and a scripted prompt service.
class AliasTest : public ::testing::Test
{
protected:
    // The scoped members are built from m_env and m_prompts, which are declared before them, so
    // both exist first and are destroyed after them.
    AliasTest() : m_scopedEnv(m_env), m_scopedPrompts(m_prompts)
    {
        // Any failure the prompt service reports, such as an unscripted message, becomes a
        // non-fatal test failure carrying its text.
        m_prompts.setFailureHandler([](const std::string &m) { ADD_FAILURE() << m; });
        std::filesystem::create_directory(program());
        std::filesystem::create_directory(system());
        m_env.setFolder(os::Folder::Program, program());
        m_env.setFolder(os::Folder::System, system());
        // Starting in the scratch root lets a test see that a lookup moved the working directory
        // into the program or system folder.
        m_env.setWorkingDirectory(m_dir.path());
    }
    // The destructor body runs before any member is destroyed, so the process leaves the scratch
    // tree before m_dir goes.
    ~AliasTest() override { m_env.setWorkingDirectory(std::filesystem::temp_directory_path()); }

    std::filesystem::path program() const { return m_dir / "program"; }
    std::filesystem::path system() const { return m_dir / "system"; }
    static void writeAdsIni(const std::filesystem::path &file, const std::string &quotesValue)
    {
        // QdPricing is always "/srv/pricing;N" and only the QdQuotes value varies, written with
        // CRLF line ends.
        std::ofstream(file) << "[Databases]\r\nQdPricing=/srv/pricing;N\r\nQdQuotes=" << quotesValue
                            << "\r\n";
    }

    fixtures::ScratchDir m_dir;
    os::Env m_env;
    os::ScopedEnv m_scopedEnv;
    ui::ScriptedPrompts m_prompts;
    ui::ScopedPrompts m_scopedPrompts;
    TDMQDCRoutines m_routines;
};

TEST_F(AliasTest, ValueBeforeTheFirstSemicolon)
{
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\Data\\Quotes;N", "C:\\Data\\Quotes"},
        {"/srv/quotes;N;X", "/srv/quotes"},
        {"/srv/quotes", ""}, // no ";": no directory
        {";N", ""},
        {"Error", ""},
    };
    // Each case overwrites the same file, and the value is printed with any failure.
    for (const auto &[value, expected] : cases) {
        writeAdsIni(program() / "Ads.ini", value);
        EXPECT_EQ(m_routines.fGetLocalAliasDirectory("QdQuotes"), expected) << value;
    }
    EXPECT_EQ(m_routines.fGetLocalAliasDirectory("QdMissing"), "");
    // A lowercase key still finds QdPricing, so keys match without regard to case.
    EXPECT_EQ(m_routines.fGetLocalAliasDirectory("qdpricing"), "/srv/pricing");
}

TEST_F(AliasTest, ProgramFolderWinsAndBecomesTheWorkingDirectory)
{
    // The file name is spelled differently from "Ads.ini" and is still found.
    writeAdsIni(program() / "ADS.INI", "/from/program;N");
    writeAdsIni(system() / "Ads.ini", "/from/system;N");
    EXPECT_EQ(m_routines.fGetLocalAliasDirectory("QdQuotes"), "/from/program");
    EXPECT_EQ(std::filesystem::canonical(m_env.workingDirectory()),
              std::filesystem::canonical(program()));
    // fGetAliasDirectory reads the system folder's file even when the program folder has one.
    EXPECT_EQ(m_routines.fGetAliasDirectory("QdQuotes"), "/from/system");
}

TEST_F(AliasTest, SystemFolderWhenTheProgramFolderHasNone)
{
    writeAdsIni(system() / "Ads.Ini", "/from/system;N");
    EXPECT_EQ(m_routines.fGetLocalAliasDirectory("QdQuotes"), "/from/system");
    EXPECT_EQ(std::filesystem::canonical(m_env.workingDirectory()),
              std::filesystem::canonical(system()));
}

TEST_F(AliasTest, NoConfigurationAnywhereShowsBothMessages)
{
    m_prompts.expectMessage(ui::MessageKind::Plain, "Your Configuration Files are Corrupt!")
        .expectMessage(ui::MessageKind::Plain, "Reload Client Setup!");
    EXPECT_EQ(m_routines.fGetLocalAliasDirectory("QdQuotes"), "");
    // verify checks that both scripted messages were shown, in that order.
    m_prompts.verify();
    EXPECT_EQ(m_routines.fGetAliasDirectory("QdQuotes"), ""); // quietly
}

} // namespace

TEST_F(AliasTest, NotFoundIsItsOwnResultNotAnEmptyDirectory)
{
    writeAdsIni(program() / "Ads.ini", ";N");
    // An empty directory before the ";" and a missing key both give nullopt.
    EXPECT_EQ(m_routines.fFindLocalAliasDirectory("QdQuotes"), std::nullopt);
    EXPECT_EQ(m_routines.fFindLocalAliasDirectory("QdMissing"), std::nullopt);
    EXPECT_EQ(m_routines.fFindLocalAliasDirectory("QdPricing"), "/srv/pricing");
    EXPECT_TRUE(m_routines.fAdsIniExists());
    std::filesystem::remove(program() / "Ads.ini");
    // The system folder holds no file here, so once the program folder's file is removed none
    // exists.
    EXPECT_FALSE(m_routines.fAdsIniExists());
    // With no file at all, the find call shows the same two messages as fGetLocalAliasDirectory.
    m_prompts.expectMessage(ui::MessageKind::Plain, "Your Configuration Files are Corrupt!")
        .expectMessage(ui::MessageKind::Plain, "Reload Client Setup!");
    EXPECT_EQ(m_routines.fFindLocalAliasDirectory("QdQuotes"), std::nullopt);
}
