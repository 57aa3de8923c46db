// The registry, printer, dated-folder, numbered-name and file helpers on real folders, the
// per-user key store and a user's printer options file.

#include "shared/qdcroutines.h"

#include "platform/os/keystore.h"
#include "shared_fixture.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace {

using namespace sharedtest;
using ::testing::ElementsAre;

class PeripheryTest : public SharedTest
{
protected:
    PeripheryTest()
    {
        // Four aliases, each with its own created folder. Here Ads.ini is written under the
        // program folder.
        aliases = {{"AccountCopies", root() / "acct"},
                   {"QDCEmail", root() / "import"},
                   {"CutRite", root() / "cut"},
                   {"ScanMgr", root() / "scan"}};
        for (const auto &[alias, dir] : aliases)
            fs::create_directories(dir);
        writeAdsIni(program() / "Ads.ini");
    }
    // Turns a calendar day into the encoded date number the routines take.
    static double day(int y, int m, int d) { return text::encodeDate(y, m, d); }
};

TEST_F(PeripheryTest, DatedFoldersAreMadeUnderTheirAlias)
{
    const fs::path acct = root() / "acct";
    // fPutCursonOnInvoiceDirectory only reports a month folder that exists, so it gives "" before
    // fGetInvoiceDirectory creates 2024/03_Mar.
    EXPECT_EQ(DMQDCRoutines->fPutCursonOnInvoiceDirectory(day(2024, 3, 7)), "");
    EXPECT_EQ(DMQDCRoutines->fGetInvoiceDirectory(day(2024, 3, 7)),
              (acct / "2024" / "03_Mar").string());
    EXPECT_TRUE(fs::is_directory(acct / "2024" / "03_Mar"));
    // Any day of the same month finds the folder; December 2024 was never made.
    EXPECT_EQ(DMQDCRoutines->fPutCursonOnInvoiceDirectory(day(2024, 3, 31)),
              (acct / "2024" / "03_Mar").string());
    EXPECT_EQ(DMQDCRoutines->fPutCursonOnInvoiceDirectory(day(2024, 12, 1)), "");
    EXPECT_EQ(DMQDCRoutines->fGetImportDirectory(day(2025, 12, 24)),
              (root() / "import" / "2025" / "12_Dec").string());
    // Successful folder creation logs nothing.
    EXPECT_TRUE(logRows("ProgramLog").empty());
}

TEST_F(PeripheryTest, AFolderThatCannotBeMadeIsReportedAndTheMonthGoesUnderTheOneReached)
{
    const fs::path acct = root() / "acct";
    // A file where the year folder should be makes creation fail. The month folder is then placed
    // directly under the alias folder.
    put(acct / "2025", "a file where the year folder should be");
    prompts.expectMessage(ui::MessageKind::Plain, "Unable to write file to directory: \r" +
                                                      (acct / "2025").string() +
                                                      "\r\rWriting to : " + acct.string());
    EXPECT_EQ(DMQDCRoutines->fGetInvoiceDirectory(day(2025, 1, 15)), (acct / "01_Jan").string());
    const std::string row = "Error Inv. PDF to --> " + (acct / "2025").string();
    // The invoice failure logs one row, with its text cut to 80 characters and the OE-IErr name.
    EXPECT_THAT(logRows("ProgramLog"), ElementsAre("OE-IErr|" + row.substr(0, 80)));

    put(root() / "import" / "2025", "x");
    prompts.expectMessage(ui::MessageKind::Plain, "Unable to write file to directory: ");
    EXPECT_EQ(DMQDCRoutines->fGetImportDirectory(day(2025, 1, 15)),
              (root() / "import" / "01_Jan").string());
    EXPECT_EQ(logRows("ProgramLog").size(), 1u); // the import folder writes no row

    // An alias that names no folder makes nothing.
    aliases.clear();
    writeAdsIni(program() / "Ads.ini");
    // With no alias both calls give "" and create nothing.
    EXPECT_EQ(DMQDCRoutines->fGetInvoiceDirectory(day(2025, 1, 15)), "");
    EXPECT_EQ(DMQDCRoutines->fPutCursonOnInvoiceDirectory(day(2025, 1, 15)), "");
}

TEST_F(PeripheryTest, NumberedNamesTakeTheFirstFreeNumber)
{
    const fs::path cut = root() / "cut";
    // The number has two digits. With a suffix, its first letter takes the tens place, so "ML"
    // gives M1.
    EXPECT_EQ(DMQDCRoutines->fGetNextCutRiteFileName("Job", ""), "Job01");
    EXPECT_EQ(DMQDCRoutines->fGetNextCutRiteFileName("Job", "ML"), "JobM1");
    // Existing names match without regard to case, and each routine counts only its own extension:
    // .csv for CutRite, .txt for text and .sm in the scan folder.
    put(cut / "job01.CSV", "");
    put(cut / "JobM1.csv", "");
    put(cut / "Job01.txt", "");
    EXPECT_EQ(DMQDCRoutines->fGetNextCutRiteFileName("Job", ""), "Job02");
    EXPECT_EQ(DMQDCRoutines->fGetNextCutRiteFileName("Job", "ML"), "JobM2");
    EXPECT_EQ(DMQDCRoutines->fGetNextTextFileName("Job"), "Job02");
    EXPECT_EQ(DMQDCRoutines->fGetNextScanMgrFileName("Job"), "Job01");
    put(root() / "scan" / "Job01.sm", "");
    EXPECT_EQ(DMQDCRoutines->fGetNextScanMgrFileName("Job"), "Job02");

    // With 01 through 98 taken, 99 is the last free number; once it is taken, the call throws.
    for (int n = 2; n <= 98; ++n)
        put(cut / ("Job" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".csv"), "");
    EXPECT_EQ(DMQDCRoutines->fGetNextCutRiteFileName("Job", ""), "Job99");
    put(cut / "Job99.csv", "");
    EXPECT_THROW(DMQDCRoutines->fGetNextCutRiteFileName("Job", ""), QdcRoutineError);
    // A base name that climbs out of the folder throws, as does a missing ScanMgr alias.
    EXPECT_THROW(DMQDCRoutines->fGetNextCutRiteFileName("../Job", ""), QdcRoutineError);
    aliases.clear();
    writeAdsIni(program() / "Ads.ini");
    EXPECT_THROW(DMQDCRoutines->fGetNextScanMgrFileName("Job"), QdcRoutineError);
}

TEST_F(PeripheryTest, TemporaryFilesAreDeletedInThePrivateFolderOnly)
{
    // The private temp folder is named with the effective user id.
    const fs::path mine = temp() / ("VeltoPricing-" + std::to_string(::geteuid()) + "-tmp");
    EXPECT_EQ(DMQDCRoutines->fGetWin32TempDirectory(), mine.string());
    put(mine / "Ind1.tmp", "");
    put(mine / "IND2.TMP", "");
    put(mine / "Indy.txt", "");
    fs::create_directories(mine / "Ind3.tmp");
    put(temp() / "Ind9.tmp", "another user's");
    // Only files named Ind*.tmp are removed, whatever their case. Directories and files in the
    // shared temp folder stay.
    DMQDCRoutines->pDeleteIndyTempFiles();
    EXPECT_THAT(snapshot(mine), ElementsAre(::testing::Key("Indy.txt")));
    EXPECT_TRUE(fs::is_directory(mine / "Ind3.tmp"));
    EXPECT_TRUE(fs::exists(temp() / "Ind9.tmp"));
}

TEST_F(PeripheryTest, AFileCopyReplacesTheTargetWholeOrNotAtAll)
{
    const fs::path a = root() / "a", b = root() / "b";
    put(a / "Quote.txt", "new content");
    const auto reset = [&] {
        fs::remove_all(b);
        // Each run starts again with the old target under an upper-case name.
        put(b / "QUOTE.TXT", "old");
    };
    // runWithFaults repeats the copy with a fault injected at each point and once without. The
    // check gets whether that run was faulted.
    const int runs = runWithFaults(
        env, reset,
        [&] { DMQDCRoutines->pFileCopy((a / "quote.txt").string(), (b / "Quote.txt").string()); },
        [&](bool faulted) {
            // The target found without regard to case is the one replaced; nothing is left
            // beside it.
            EXPECT_THAT(snapshot(b), ElementsAre(std::pair<const std::string, std::string>(
                                         "QUOTE.TXT", faulted ? "old" : "new content")));
        });
    EXPECT_EQ(runs, 3); // the copy, the rename, then a run without a fault

    // A target that differs only in case is the source itself, which stays as it was.
    DMQDCRoutines->pFileCopy((a / "Quote.txt").string(), (a / "quote.TXT").string());
    EXPECT_EQ(snapshot(a).at("Quote.txt"), "new content"); // onto itself: unchanged
    EXPECT_EQ(snapshot(a).size(), 1u);
    // A missing source or a missing target folder throws instead of failing quietly.
    EXPECT_THROW(DMQDCRoutines->pFileCopy((a / "none.txt").string(), (b / "x").string()),
                 os::OsError);
    EXPECT_THROW(
        DMQDCRoutines->pFileCopy((a / "Quote.txt").string(), (root() / "missing" / "x").string()),
        os::OsError);

    // Deletion finds the file without regard to case; deleting it again does nothing.
    DMQDCRoutines->pDeleteFile((b / "quote.TXT").string());
    EXPECT_TRUE(snapshot(b).empty());
    DMQDCRoutines->pDeleteFile((b / "quote.TXT").string()); // gone already: nothing
}

TEST_F(PeripheryTest, SecondsOfTheDayAreWholeClockSeconds)
{
    // The fixture clock reads 14:05:07, which gives 50707 seconds. At 23:59:59.999 the
    // milliseconds are dropped, giving 86399.
    EXPECT_EQ(DMQDCRoutines->fGetNumSecondsForTheDay(), 14 * 3600 + 5 * 60 + 7);
    env.clock = text::encodeDateTime({2026, 3, 9}, {23, 59, 59, 999});
    EXPECT_EQ(DMQDCRoutines->fGetNumSecondsForTheDay(), 86399);
}

TEST_F(PeripheryTest, RegistryKeysOfTheBackOffice)
{
    os::UserKeyStore version(os::kVersionKey);
    // Without the version key nothing is written. Once DealerID exists, VerseType is set to "Yes".
    DMQDCRoutines->pSetupEmailRegistryKey();
    EXPECT_FALSE(version.keyExists()); // not created
    version.writeString("DealerID", "1001");
    DMQDCRoutines->pSetupEmailRegistryKey();
    EXPECT_EQ(version.readString("VerseType"), "Yes");

    // Without the OEW key the version is "3.00", and reading does not create the key. VersionData
    // is appended after a colon.
    DMQDCRoutines->pGetVersionNo();
    EXPECT_EQ(DMQDCRoutines->oewVersion().version, "3.00");
    EXPECT_FALSE(os::UserKeyStore("\\Software\\OEW\\Version").keyExists());
    os::UserKeyStore oew("\\Software\\OEW\\Version");
    oew.writeString("VersionData", "B7");
    oew.writeString("VersionNo", "12");
    oew.writeString("OEFont", "Sans");
    DMQDCRoutines->pGetVersionNo();
    EXPECT_EQ(DMQDCRoutines->oewVersion().version, "3.00:B7");
    EXPECT_EQ(DMQDCRoutines->oewVersion().versionNo, "12");
    EXPECT_EQ(DMQDCRoutines->oewVersion().font, "Sans");
    EXPECT_EQ(DMQDCRoutines->oewVersion().type, "");

    os::UserKeyStore wipt("\\Software\\WIPT");
    // Nine values are written, and the last nine arguments land in them in the listed order, as
    // the reads below show. The first argument gets no value of its own.
    DMQDCRoutines->pWriteWOTrackRegistryKey(true, true, false, true, false, true, false, true,
                                            false, true);
    EXPECT_THAT(wipt.valueNames(),
                ElementsAre("ShowRoomInfo", "ShowNextScan", "ShowLegend", "ShowCarts",
                            "ShowItemDetails", "ShowPrevItemDetails", "ShowPrevRoomDetails",
                            "ShowAssemOutHighlights", "ShowHingeOutHighlights"));
    // "ShowCabAcc" is never written, and the reader cannot do without it.
    EXPECT_THROW(DMQDCRoutines->pReadWOTrackRegistryKey(), os::OsError);
    wipt.writeBool("ShowCabAcc", true);
    wipt.writeString("ZebraSpeed", "4");
    DMQDCRoutines->pReadWOTrackRegistryKey();
    const auto &w = DMQDCRoutines->woTrackSettings();
    EXPECT_TRUE(w.ShowCabAcc && w.ShowRoomInfo && !w.ShowNextScan && w.ShowLegend);
    EXPECT_TRUE(!w.ShowCarts && w.ShowItemDetails && !w.ShowPrevItemDetails);
    EXPECT_TRUE(w.ShowPrevRoomDetails && !w.ShowAssemOutHighlights && w.ShowHingeOutHighlights);
    // Values that were never written read as false or as empty text.
    EXPECT_FALSE(w.SyncroScans || w.ShowShipInHighlights);
    EXPECT_EQ(w.ZebraSpeed, "4");
    EXPECT_EQ(w.WOTrackSeqFilter, "");

    // A missing BOMI key is created, and ShowNonStock reads as true until set false.
    DMQDCRoutines->pReadBompRegistryKey();
    EXPECT_TRUE(DMQDCRoutines->showNonStock());
    EXPECT_TRUE(os::UserKeyStore("\\Software\\BOMI").keyExists());
    os::UserKeyStore("\\Software\\BOMI").writeBool("ShowNonStock", false);
    DMQDCRoutines->pReadBompRegistryKey();
    EXPECT_FALSE(DMQDCRoutines->showNonStock());
}

TEST_F(PeripheryTest, PrintersComeFromThePrintServerFileAndTheUsersOwnDefault)
{
    env.queues = {{"Front_Desk", true}, {"Office_Laser", false}, {"Plotter", false}};
    // The queue flagged true is taken as the default.
    EXPECT_EQ(DMQDCRoutines->fGetDefaultPrinterName(), "Front_Desk"); // first in the list
    DMQDCRoutines->pSetDefaultPrinter("Plotter");
    EXPECT_EQ(DMQDCRoutines->fGetDefaultPrinterName(), "Plotter");
    // The choice is stored in the user's printer options file as a "Default" line. A queue that
    // does not exist is ignored.
    EXPECT_EQ(read(env.printerOptions), "Default Plotter\n");
    DMQDCRoutines->pSetDefaultPrinter("No_Such_Queue");
    EXPECT_EQ(DMQDCRoutines->fGetDefaultPrinterName(), "Plotter");
    DMQDCRoutines->pAddPrinter("ipp://elsewhere/printers/x"); // adds nothing, says nothing
    EXPECT_EQ(env.queues.size(), 3u);

    // Without printserver.INI a built-in address is given.
    EXPECT_EQ(DMQDCRoutines->fGetPrinter("Office"), "ipp://printserver/printers/office");
    put(program() / "printserver.INI", "[office]\r\nPrinterName=ipp://ps1/printers/office2\r\n");
    // The section name matches "Office" without regard to case, as does the file's extension.
    EXPECT_EQ(DMQDCRoutines->fGetPrinter("Office"), "ipp://ps1/printers/office2");
    writeSettings("PrintServerPrinter=ipp://ps2/printers/any\n");
    // The PrintServerPrinter setting applies to any printer name.
    EXPECT_EQ(DMQDCRoutines->fGetPrinter("Shipping"), "ipp://ps2/printers/any");
}

} // namespace
