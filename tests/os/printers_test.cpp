// The printer part of the os seam: the queues are the print system's (a test gives its own
// list), the user's default lives in the user's own options file, which is real here.

#include "platform/os/env.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class QueuesEnv : public os::Env
{
public:
    std::vector<os::PrinterQueue> queues;
    fs::path optionsFile;
    std::vector<os::PrinterQueue> printerQueues() override { return queues; }
    fs::path userPrinterOptionsFile() override { return optionsFile; }
};

class Printers : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        env.optionsFile = m_dir / ".cups" / "lpoptions";
        env.queues = {{"Front_Desk", false}, {"Office_Laser", true}, {"Plotter", false}};
    }
    std::string options() const
    {
        std::ifstream in(env.optionsFile);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeOptions(const std::string &content) const
    {
        fs::create_directories(env.optionsFile.parent_path());
        std::ofstream(env.optionsFile) << content;
    }

    QueuesEnv env;
};

TEST_F(Printers, TheUsersDefaultComesFromTheUsersFileWhenItNamesAQueue)
{
    // No file: the print system's default.
    EXPECT_EQ(env.defaultPrinter(), "Office_Laser");
    const std::pair<const char *, const char *> cases[] = {
        {"Default Front_Desk\n", "Front_Desk"},
        {"Dest Plotter media=A4\nDefault Plotter/draft sides=one-sided\n", "Plotter"},
        {"Default Gone_Printer\n", "Office_Laser"}, // not a queue any more
        {"Dest Front_Desk\n", "Office_Laser"},
    };
    for (const auto &[file, expected] : cases) {
        writeOptions(file);
        EXPECT_EQ(env.defaultPrinter(), expected) << file;
    }
    env.queues[1].isDefault = false;
    writeOptions("");
    EXPECT_EQ(env.defaultPrinter(), "");
}

TEST_F(Printers, SettingTheDefaultRewritesOnlyTheUsersFile)
{
    env.setUserDefaultPrinter("Plotter");
    EXPECT_EQ(options(), "Default Plotter\n");
    EXPECT_EQ(fs::status(env.optionsFile.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(env.defaultPrinter(), "Plotter");

    // The new default takes the options of its own line; the old one keeps its own on a
    // "Dest" line, and lines of other queues and instances stay.
    writeOptions("Dest Front_Desk media=Letter\nDefault Plotter sides=two-sided-long-edge\n"
                 "Dest Front_Desk/draft print-quality=3\n");
    env.setUserDefaultPrinter("Front_Desk");
    EXPECT_EQ(options(), "Default Front_Desk media=Letter\n"
                         "Dest Plotter sides=two-sided-long-edge\n"
                         "Dest Front_Desk/draft print-quality=3\n");
    EXPECT_EQ(env.defaultPrinter(), "Front_Desk");

    for (const std::string bad : {"", "Two words", "a/b", "x\nDefault Plotter", "#1"}) {
        EXPECT_THROW(env.setUserDefaultPrinter(bad), os::OsError) << bad;
        EXPECT_FALSE(os::isPrinterName(bad)) << bad;
    }
    EXPECT_EQ(env.defaultPrinter(), "Front_Desk");
}

TEST_F(Printers, ThePrivateTemporaryFolderIsThisUsersAlone)
{
    os::Env e;
    e.setFolder(os::Folder::Temp, m_dir);
    const fs::path temp = e.folder(os::Folder::PrivateTemp);
    EXPECT_EQ(temp.parent_path(), m_dir);
    EXPECT_TRUE(temp.filename().string().ends_with("-tmp")) << temp;
    EXPECT_EQ(fs::status(temp).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_NE(temp, e.folder(os::Folder::Runtime));

    fs::remove(temp);
    fs::create_directory(m_dir / "planted");
    fs::create_directory_symlink(m_dir / "planted", temp);
    EXPECT_THROW(e.folder(os::Folder::PrivateTemp), os::OsError);
}

} // namespace
