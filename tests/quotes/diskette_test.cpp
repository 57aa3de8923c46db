#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "tests/fixtures/quote_fixture.h"

#include <fstream>

namespace {

// Drive A: stands for a folder of the settings file beside the program.
class DisketteTest : public fixtures::QuoteStoreTest
{
protected:
    DisketteTest()
    {
        std::filesystem::create_directories(m_program.path());
        std::filesystem::create_directories(m_drive.path());
        std::ofstream(m_program.path() / "Pricing.settings.ini")
            << "[Settings]\nDriveAFolder=" << m_drive.path().string() << "\n";
        os::env().setFolder(os::Folder::Program, m_program.path());
        os::Settings::reload();
        openLinked();
    }
    ~DisketteTest() override
    {
        os::env().setFolder(os::Folder::Program, {});
        os::Settings::reload();
    }

    fixtures::ScratchDir m_program;
    fixtures::ScratchDir m_drive;
};

TEST_F(DisketteTest, QuotesAreCreatedOnTheDriveAndUsedFromThere)
{
    m_prompts.expectConfirm("Quotes do not exist on the selected drive", ui::Answer::Yes);
    ASSERT_TRUE(m_quote.fChangeDrives("A:\\", m_dir.path().string()));
    EXPECT_TRUE(std::filesystem::exists(m_drive.path() / "QuoteHeaders.ADT"));
    EXPECT_TRUE(std::filesystem::exists(m_drive.path() / "Dealer.ADT"));
    EXPECT_EQ(m_quote.Headers.directory(), m_drive.path());
    EXPECT_EQ(m_quote.Dealer.field("CustomerNo").asInt(), 345);
}

TEST_F(DisketteTest, ADriveWithoutAFolderKeepsTheHardDriveQuotes)
{
    m_prompts.expectMessage(ui::MessageKind::Plain, "Unable to use the Drive selected.");
    EXPECT_FALSE(m_quote.fChangeDrives("B:\\", m_dir.path().string()));
    EXPECT_EQ(m_quote.Headers.directory(), m_dir.path());
}

// The dealer table's copy fails: the hard-drive store stays in use with its dealer row open.
class FailingDealerCopy : public os::Env
{
public:
    void copyFile(const os::fs::path &from, const os::fs::path &to) override
    {
        if (from.filename().string().rfind("Dealer", 0) == 0)
            throw os::OsError("injected copy failure", from);
        Env::copyFile(from, to);
    }
};

TEST_F(DisketteTest, AFailedCopyLeavesTheDealerTableOpen)
{
    FailingDealerCopy failing;
    failing.setFolder(os::Folder::Program, m_program.path());
    os::ScopedEnv scoped(failing);
    m_prompts.expectConfirm("Quotes do not exist on the selected drive", ui::Answer::Yes)
        .expectMessage(ui::MessageKind::Plain, "Unable to use the Drive selected.");
    EXPECT_FALSE(m_quote.fChangeDrives("A:\\", m_dir.path().string()));
    ASSERT_TRUE(m_quote.Dealer.isOpen());
    EXPECT_EQ(m_quote.Dealer.field("CustomerNo").asInt(), 345);
    EXPECT_EQ(m_quote.Headers.directory(), m_dir.path());
}

} // namespace
