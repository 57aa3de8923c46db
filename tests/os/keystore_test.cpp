/*
 * Tests os::UserKeyStore, which keeps named values as sections of one INI file in the user's
 * configuration folder, and os::Settings, read from a file beside the program. The fixture points
 * the UserConfig and Program folders into the scratch folder and reloads Settings in both SetUp
 * and TearDown, because Settings keeps what it read for the process. Save failures are injected by
 * installing a FailingWrite env with os::ScopedEnv.
 */
#include "platform/os/keystore.h"

#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class KeyStoreTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The folder is left missing so the first write must create it.
        os::env().setFolder(os::Folder::UserConfig, m_dir / "config"); // not created yet
        os::env().setFolder(os::Folder::Program, m_dir);
        // Settings would otherwise keep values read from the earlier program folder.
        os::Settings::reload();
    }
    void TearDown() override
    {
        // Empty paths remove the overrides before the next test.
        os::env().setFolder(os::Folder::UserConfig, "");
        os::env().setFolder(os::Folder::Program, "");
        os::Settings::reload();
        TempFolderTest::TearDown();
    }
};

TEST_F(KeyStoreTest, ValuesLiveInTheUsersConfigurationFolder)
{
    os::UserKeyStore version;
    EXPECT_FALSE(version.keyExists());
    // A value never written reads as empty, and readBool gives back the supplied default.
    EXPECT_FALSE(version.readString("DealerID"));
    EXPECT_TRUE(version.readBool("Network", true));

    version.writeString("DealerID", "A1B2C3");
    EXPECT_EQ(os::UserKeyStore::storeFile(), m_dir / "config" / "VeltoPricing" / "registry.ini");
    EXPECT_TRUE(fs::exists(os::UserKeyStore::storeFile()));
    EXPECT_TRUE(version.keyExists());

    // Another program's store object sees the write at once, names without regard to case.
    os::UserKeyStore other("\\SOFTWARE\\vpw\\VERSION");
    EXPECT_EQ(other.readString("dealerid"), "A1B2C3");
    other.writeBool("Network", true);
    other.writeString("VerseType", "Yes");
    EXPECT_TRUE(version.readBool("Network", false));
    EXPECT_EQ(version.valueNames(), (std::vector<std::string>{"DealerID", "Network", "VerseType"}));

    // Deleting matches the name without regard to case; a second delete of the same value returns
    // false.
    EXPECT_TRUE(version.deleteValue("network"));
    EXPECT_FALSE(version.deleteValue("Network"));
    EXPECT_FALSE(other.valueExists("Network"));
    EXPECT_TRUE(other.valueExists("VerseType"));

    // Keys are separate sections of the one file.
    os::UserKeyStore wipt("\\Software\\WIPT");
    // A key exists only once it has a section, either by createKey or by a first write.
    EXPECT_FALSE(wipt.keyExists());
    wipt.createKey();
    EXPECT_TRUE(wipt.keyExists());
    EXPECT_TRUE(wipt.valueNames().empty());
    EXPECT_EQ(version.readString("DealerID"), "A1B2C3");
}

TEST_F(KeyStoreTest, AValueCannotAddOtherValues)
{
    os::UserKeyStore version;
    // A newline would add another line to the file; the write is refused before anything is
    // stored.
    EXPECT_THROW(version.writeString("DealerID", "X\nNetwork=1"), std::invalid_argument);
    EXPECT_FALSE(version.valueExists("Network"));
}

// A store whose save fails (injected through the seam) raises and keeps the old values.
class FailingWrite : public os::Env
{
public:
    // Throws before the store file is touched, so the old file is what remains.
    void writeFileAtomic(const fs::path &path, std::string_view) override
    {
        throw os::OsError("injected write failure", path);
    }
};

TEST_F(KeyStoreTest, AConfigurationFolderIsMadeWithTheFoldersAboveIt)
{
    // A home whose ".config" does not exist yet, nor the home itself.
    os::env().setFolder(os::Folder::UserConfig, m_dir / "home" / "dealer" / ".config");
    os::UserKeyStore version;
    version.writeString("DealerID", "A1B2C3");
    EXPECT_TRUE(
        fs::exists(m_dir / "home" / "dealer" / ".config" / "VeltoPricing" / "registry.ini"));
    EXPECT_EQ(version.readString("DealerID"), "A1B2C3");

    // A file where a folder must go is an error.
    std::ofstream(m_dir / "blocked");
    os::env().setFolder(os::Folder::UserConfig, m_dir / "blocked" / ".config");
    // A regular file where a folder is needed makes the write raise os::OsError.
    EXPECT_THROW(version.writeString("DealerID", "A1B2C3"), os::OsError);
}

TEST_F(KeyStoreTest, AFailedSaveRaisesAndKeepsTheOldValues)
{
    os::UserKeyStore version;
    version.writeString("DealerID", "A1B2C3");
    FailingWrite failing;
    // A fresh Env has default folders, so the failing one needs the same configuration folder to
    // reach the same store file.
    failing.setFolder(os::Folder::UserConfig, m_dir / "config");
    {
        os::ScopedEnv scoped(failing);
        EXPECT_THROW(version.writeString("DealerID", "ZZZZZZ"), os::OsError);
        // Deleting also saves the file, so it fails the same way.
        EXPECT_THROW(version.deleteValue("DealerID"), os::OsError);
    }
    EXPECT_EQ(version.readString("DealerID"), "A1B2C3");
}

TEST_F(KeyStoreTest, SettingsBesideTheProgramWithLongStandingDefaults)
{
    EXPECT_EQ(os::Settings::file(), m_dir / "Pricing.settings.ini");
    // With no settings file, get returns its default; an explicit second argument is the fallback
    // for other names.
    EXPECT_EQ(os::Settings::get(os::kTablePassword), "qimt");
    EXPECT_EQ(os::Settings::get("DownloadHost", "ftp.example.test"), "ftp.example.test");

    std::ofstream(m_dir / "Pricing.settings.ini")
        << "[settings]\ntablepassword = abcd\nSystemFolder=/srv/sys\n";
    // The new file is not read until reload.
    EXPECT_EQ(os::Settings::get(os::kTablePassword), "qimt"); // read once per process...
    os::Settings::reload();                                   // ...until asked again
    EXPECT_EQ(os::Settings::get(os::kTablePassword), "abcd");
    // A SystemFolder setting overrides the System folder.
    EXPECT_EQ(os::env().folder(os::Folder::System), fs::path("/srv/sys"));

    // A new program folder means another file.
    os::env().setFolder(os::Folder::Program, m_dir / "elsewhere");
    // No reload is called, yet the defaults come back: Settings notices the changed program folder
    // and reads the file there, which does not exist.
    EXPECT_EQ(os::Settings::get(os::kTablePassword), "qimt");
    EXPECT_EQ(os::env().folder(os::Folder::System), fs::path("/etc/VeltoPricing"));
}

} // namespace
