// The parts import into the Shaker room: comma-separated and 20-20 tab-separated files with
// cabinets, modifications and finished-end markers, the error list as it is printed, the log,
// the second pass for modification lines that name catalog parts, and a failure halfway.

#include "cabinets_page_fixture.h"
#include "demo/quote_reference.h"
#include "file_dialogs.h"
#include "platform/os/settings.h"
#include "pricing/pages/cabinets/mods_dialog.h"
#include "pricing/pages/cabinets/parts_import.h"
#include "tests/fixtures/quote_faults.h"
#include "tests/fixtures/scratch_dir.h"

#include <QApplication>
#include <QFileDialog>
#include <QProcess>
#include <QTableWidget>

#include <fstream>

namespace pricing_test {
namespace {

using ui::MessageKind;

// The import over the page alone (PartsImportTest) or in the working program
// (PartsImportInProgramTest: its activity log, its settings file, a second workstation).
template <typename Fixture> class ImportTestOf : public Fixture
{
protected:
    void SetUp() override
    {
        fixtures::CatalogBuilder &c = this->catalogBuilder();
        for (const char *code : {"FE", "ROS"})
            c.withCell("AC", "CabMods", "ModCode", code, "StyleMask", "YYYYYYYYYY");
        c.withCell("AC", "CabMods", "ModCode", "ROS", "PromptType", 1); // quantity, at most 3
        // A conversion row naming a hinge side that its one-door part (Left, Right) lacks.
        c.withCell("fixed", "2020Conversion", "2020UserCode", "WBC2430L", "HingeSide", "B");
        this->onCabinetsPage([&] { demo::writeQuoteReferenceRows(this->quoteStore(), 46000); });
        this->services().showImportReport = [this](const std::string &text) { m_report += text; };
        Catalog->pOpen2020ConversionTable();
    }

    std::filesystem::path file(const std::string &name, const std::string &content)
    {
        const std::filesystem::path path = m_files.path() / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // The room's parts: "id name qty finish hinge blind" with the side numbers as stored.
    static std::vector<std::string> partRows()
    {
        std::vector<std::string> out;
        Quote->Parts.refresh();
        for (Quote->Parts.first(); !Quote->Parts.eof(); Quote->Parts.next())
            out.push_back(Quote->fGetPartId() + " " + Quote->PartName() + " " +
                          std::to_string(Quote->PartQty()) + " " +
                          std::to_string(Quote->fGetSideValue("FinishSType")) + " " +
                          std::to_string(Quote->fGetSideValue("HingeSType")) + " " +
                          std::to_string(Quote->fGetSideValue("BlindSType")));
        return out;
    }
    // Part `id`'s modification rows ("ModId ModCode ModNo qty prompt") and mask, count.
    static std::string modsOf(int id)
    {
        Fixture::onPart(id);
        std::string out;
        for (const quotes::QuoteModRow &m : Quote->fGetPartModRows())
            out += std::to_string(m.ModId) + " " + m.ModCode + " " + std::to_string(m.ModNo) + " " +
                   std::to_string(m.ModQty) + " " + std::to_string(m.ModPrompt) + "; ";
        return out + std::to_string(Quote->Parts.field("ModsMask").asInt()) + " " +
               std::to_string(Quote->Parts.field("ModCount").asInt());
    }

    // The dealer row's 20-20 columns: item 1, name 2, quantity 3, sides 4 to 6, codes 7.
    static void useTabPositions()
    {
        Quote->Dealer.edit();
        const std::pair<const char *, int> at[] = {
            {"TTPartIdLoc", 1}, {"TTPartNameLoc", 2}, {"TTPartQtyLoc", 3}, {"TTPartFSLoc", 4},
            {"TTPartHSLoc", 5}, {"TTPartBSLoc", 6},   {"TTPartMCLoc", 7}};
        for (const auto &[column, position] : at)
            Quote->Dealer.field(column).set(position);
        Quote->Dealer.post();
    }

    fixtures::ScratchDir m_files;
    std::string m_report;
};
using PartsImportTest = ImportTestOf<CabinetsPageAloneTest>;
using PartsImportInProgramTest = ImportTestOf<CabinetsPageTest>;

// B24 (finish type 1, hinge type 2) and B12 in a room without automatic finished sides: a
// finish the cycle reaches is set, one it cannot reach is reported and left; the hinge and
// blind sides are the conversion's: BASE12L's "L" is reached (2 -> 7), the default "B" that
// a one-door cabinet's hinge (Left, Right) cannot reach leaves it unchosen (2) silently, and
// the "B" that WBC2430L's row names is reported and left; WBC2430's blind side is Left (4).
TEST_F(PartsImportInProgramTest, EachKindOfLineAppendsModifiesMarksOrIsListed)
{
    const auto path = file("kitchen.csv", "1,B24,2,N,R,N\n"
                                          "1.1,FE,1,N,N,N\n"
                                          "1.2,BEF,1,B,N,N\n"
                                          "\n"
                                          "2,XYZ99,1,N,N,N\n"
                                          "2.1,FE,1,N,N,N\n"
                                          "*3,NOPE,1,N,N,N\n"
                                          "4,B12,0,N,N,N\n"
                                          "5,\"B12\",two,N,N,N\n"
                                          "  6,base12l,1,N,N,N,\n"
                                          "6.1,ROS_2,1,N,N,N\n"
                                          "7.1,FE,1,N,N,N\n"
                                          "8,wbc2430l,1,N,N,N\n"
                                          "   \n");
    m_prompts.expectMessage(MessageKind::Information, "Cabinets/Parts Import Complete!");
    page().pImportCSVParts(path.string(), "CabVis", ',');

    EXPECT_EQ(partRows(),
              (std::vector<std::string>{"1 B24 2 3 2 0", "2 B12 1 3 7 0", "3 WBC2430 1 3 2 4"}));
    EXPECT_EQ(modsOf(1), "1 FE 2 0 0; 509 1");  // 511 less mod 2
    EXPECT_EQ(modsOf(2), "1 ROS 3 2 1; 507 1"); // 511 less mod 3
    EXPECT_EQ(m_report, "#1 Finish Side B not available For Part =>  B24 ( 1 ) \r\r"
                        "#2 Cabinet/Part not found =>  XYZ99\r\r"
                        "B12: Invalid Value for Quantity.\r"
                        "B12: Invalid Value for Quantity.\r"
                        "#3 No Cabinet for this line =>  FE\r\r"
                        "#4 Hinge Side B not available For Part =>  WBC2430 ( 3 ) \r\r");
    EXPECT_NE(log(state().CurrentUserId)
                  .find("Import had Errors for Quote # " + std::to_string(Quote->fGetQuoteNo()) +
                        " * File => " + path.string()),
              std::string::npos);
    EXPECT_FALSE(find<TModsDialog>("ModsDialog")->editor().Import2020);
}

TEST_F(PartsImportInProgramTest, ModificationLinesNamingCatalogPartsAreAppendedAfterTheRest)
{
    const auto path = file("second.csv", "1,B12,1,N,N,N\n"
                                         "1.1,B24,3,N,N,N\n"
                                         "2,B09,1,N,N,N\n");
    m_prompts.expectMessage(MessageKind::Information, "Cabinets/Parts Import Complete!");
    page().pImportCSVParts(path.string(), "CabVis", ',');
    EXPECT_EQ(partRows(),
              (std::vector<std::string>{"1 B12 1 3 2 0", "2 B09 1 3 2 0", "3 B24 3 3 2 0"}));
    EXPECT_TRUE(m_report.empty());
    EXPECT_NE(log(state().CurrentUserId).find("Import Successful for Quote # "), std::string::npos);
}

// Modifications the dialog refuses in import mode are listed with its message and the mod's
// names; the cabinet keeps the ones it took.
TEST_F(PartsImportInProgramTest, RefusedModificationsAreListedWithTheDialogsMessage)
{
    const auto path = file("mods.csv", "1,B24,1,N,N,N\n"
                                       "1.1,FE,1,N,N,N\n"
                                       "1.2,FE,1,N,N,N\n"
                                       "1.3,ROS_5,1,N,N,N\n"
                                       "1.4,XYZ,1,N,N,N\n"
                                       "1.5,ROS_3,1,N,N,N\n");
    m_prompts.expectMessage(MessageKind::Information, "Cabinets/Parts Import Complete!");
    page().pImportCSVParts(path.string(), "CabVis", ',');
    EXPECT_EQ(modsOf(1), "1 FE 2 0 0; 2 ROS 3 3 1; 505 2"); // 511 less 2 and 4
    EXPECT_EQ(m_report,
              "#1 Mod not allowed, or already selected  ** Finished End (FE) **   For Part =>  "
              "B24 ( 1 ) \r\r"
              "#2 Quantiy entered is too large  ** Roll-Out Shelf (ROS_5) **   For Part =>  "
              "B24 ( 1 ) \r\r"
              "#3 Mod Not Found  **  (XYZ) **   For Part =>  B24 ( 1 ) \r\r");
}

// The 20-20 export's columns sit where the dealer row says; a size-priced part takes its size
// from the manufacturer codes, or is listed when it has none.
TEST_F(PartsImportTest, TabSeparatedLinesAreReadAtTheDealersPositions)
{
    useTabPositions();
    const auto path = file("design.tsv", "\t1\tCDOOR\t1\tN\tN\tN\tCDOOR|12.5|24|0\n"
                                         "x\t2\tCDOOR\t1\tN\tN\tN\t-\n"
                                         "x\t3\tB12\t4\tN\tN\tN\t-\n");
    m_prompts.expectMessage(MessageKind::Information, "Cabinets/Parts Import Complete!");
    page().pImportCSVParts(path.string(), "2020", '\t');
    EXPECT_EQ(partRows(),
              (std::vector<std::string>{"1 CDOOR 1 3 15 0", "2 CDOOR 1 3 15 0", "3 B12 4 3 2 0"}));
    onPart(1);
    EXPECT_EQ(Quote->fGetWidth(), 12.5);
    EXPECT_EQ(Quote->fGetHeight(), 24);
    EXPECT_EQ(Quote->fGetPartType(), 80);
    onPart(2);
    EXPECT_EQ(Quote->fGetWidth(), 0);
    EXPECT_EQ(Quote->fGetPartType(), 80);
    EXPECT_EQ(m_report, "#1 Custom size needed For Part =>  CDOOR ( 2 ) \r\r");
}

// Through the grid's popup, the file named by typing it and pressing Enter: as the completion
// message shows, the grid already lists the new parts after the room's own, and the dialog's
// completion list is gone.
TEST_F(PartsImportTest, TheGridShowsTheImportedPartsAtOnce)
{
    page().pAppendOrInsertCabinet("B09", true);
    const auto path = file("kitchen.csv", "1,B12,1,N,N,N\n"
                                          "2,B24,2,N,N,N\n");
    QTableWidget *table = grid();
    const auto rows = [table] {
        QStringList out;
        for (int r = 0; r < table->rowCount(); ++r)
            out << table->item(r, 0)->text() + "|" + table->item(r, 1)->text() + "|" +
                       table->item(r, 2)->text();
        return out;
    };
    ASSERT_EQ(rows(), QStringList({"1|1|B09"}));
    m_prompts.expectDialog("CSV Import Files",
                           [&](QDialog &d) { return typeNameAndEnter(d, path); });
    QStringList shown;
    m_prompts.expectMessage(MessageKind::Information, "Cabinets/Parts Import Complete!", [&] {
        shown = rows();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    });
    rightClick(table, QPoint(5, 5));
    choose(find<QMenu>("CabSelectedPopupMenu"), find<QAction>("pmnImportCSV"));
    m_prompts.verify();
    EXPECT_EQ(shown, QStringList({"1|1|B09", "2|1|B12", "3|2|B24"}));
    EXPECT_EQ(rows(), shown);
}

// Through the grid's popup and the file dialog: a line short of a field stops the import, and
// the room keeps none of the lines before it.
TEST_F(PartsImportInProgramTest, AFailureHalfwayLeavesTheRoomAsItWas)
{
    const auto path = file("broken.csv", "1,B12,1,N,N,N\n"
                                         "1.1,ROS_2,1,N,N,N\n"
                                         "2,B24\n");
    m_prompts.expectDialog("CSV Import Files", [&](QDialog &d) {
        static_cast<QFileDialog &>(d).selectFile(QString::fromStdString(path.string()));
        return int(QDialog::Accepted);
    });
    m_prompts.expectMessage(MessageKind::Plain,
                            "Import was NOT successful!\r\rList index out of bounds (2)");
    rightClick(grid(), QPoint(5, 5));
    EXPECT_FALSE(find<QAction>("pmnImport2020CSV")->isVisible());
    choose(find<QMenu>("CabSelectedPopupMenu"), find<QAction>("pmnImportCSV"));
    EXPECT_TRUE(partRows().empty());
    EXPECT_FALSE(find<TModsDialog>("ModsDialog")->editor().Import2020);
}

// Files as other programs, platforms and accidents make them. Each is read whole or refused
// with a clear message through the menu's handler, and a refused file leaves the room empty.
TEST_F(PartsImportInProgramTest, HostileFilesAreReadWholeOrRefusedClearly)
{
    std::ofstream(m_install.layout().root / "Pricing.settings.ini")
        << "[Settings]\nPartsImportMaxBytes=4096\n";
    os::Settings::reload();
    const std::string kitchen = "1,B24,2,N,N,N|1.1,FE,1,N,N,N|2,B12,1,N,N,N|";
    const auto ends = [&](const std::string &end) {
        std::string out;
        for (char c : kitchen)
            out += c == '|' ? end : std::string(1, c);
        return out;
    };
    const std::vector<std::string> whole = {"1 B24 2 3 2 0", "2 B12 1 3 2 0"};
    const struct
    {
        const char *name;
        std::string content;
        std::string message; // "" for "Cabinets/Parts Import Complete!"
        bool imported;
    } cases[] = {
        {"carriage returns", ends("\r"), "", true},
        {"CR LF", ends("\r\n"), "", true},
        {"line feeds, no last one", ends("\n").substr(0, ends("\n").size() - 1), "", true},
        {"byte-order mark", "\xEF\xBB\xBF" + ends("\r\n"), "", true},
        {"mixed ends", "1,B24,2,N,N,N\r\n1.1,FE,1,N,N,N\r2,B12,1,N,N,N\n", "", true},
        {"empty", "", "No Cabinets/Parts were imported: the file is empty.", false},
        {"blank lines only", " \r\n\r\n\t\n", "No Cabinets/Parts were imported: the file is empty.",
         false},
        {"truncated in a line", "1,B24,2,N,N,N\n2,B1",
         "Import was NOT successful!\r\rList index out of bounds (2)", false},
        {"binary", std::string("PK\x03\x04\0\0\x14\0,B24,1,N,N,N\n", 21),
         "Import was NOT successful!\r\rThe file \"<path>\" is not a text part list", false},
        {"beyond the size cap", std::string(4097, ' '),
         "Import was NOT successful!\r\rThe file \"<path>\" is 4097 bytes, more than a part "
         "list (4096 bytes)",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Quote->Parts.refresh();
        while (!Quote->Parts.isEmpty()) {
            Quote->Parts.first();
            Quote->pQuoteDeleteUnitCabinet();
        }
        m_report.clear();
        const auto path = file("hostile.csv", c.content);
        std::string message = c.message.empty() ? "Cabinets/Parts Import Complete!" : c.message;
        if (const auto at = message.find("<path>"); at != std::string::npos)
            message.replace(at, 6, path.string());
        m_prompts.expectDialog("CSV Import Files", [&](QDialog &d) {
            static_cast<QFileDialog &>(d).selectFile(QString::fromStdString(path.string()));
            return int(QDialog::Accepted);
        });
        m_prompts.expectMessage(c.message.starts_with("Import was NOT") ? MessageKind::Plain
                                                                        : MessageKind::Information,
                                message);
        rightClick(grid(), QPoint(5, 5));
        choose(find<QMenu>("CabSelectedPopupMenu"), find<QAction>("pmnImportCSV"));
        EXPECT_EQ(partRows(), c.imported ? whole : std::vector<std::string>{});
        if (c.imported) {
            EXPECT_EQ(modsOf(1), "1 FE 2 0 0; 509 1");
        }
        EXPECT_EQ(m_report, "");
        EXPECT_FALSE(find<TModsDialog>("ModsDialog")->editor().Import2020);
    }
    std::filesystem::remove(m_install.layout().root / "Pricing.settings.ini");
    os::Settings::reload();
}

// A design export of 100,000 lines imports whole: every line is read, the last as the first.
TEST_F(PartsImportTest, AHundredThousandLinesAreReadToTheLast)
{
    std::string content;
    for (int i = 1; i < 100000; ++i)
        content += "*" + std::to_string(i) + ",NOPE,1,N,N,N\r\n"; // excluded: no entry
    content += "100000,B12,3,N,N,N\r\n";
    const auto path = file("large.csv", content);
    m_prompts.expectMessage(MessageKind::Information, "Cabinets/Parts Import Complete!");
    page().pImportCSVParts(path.string(), "CabVis", ',');
    EXPECT_EQ(partRows(), (std::vector<std::string>{"1 B12 3 3 2 0"}));
    EXPECT_EQ(m_report, "");
}

// Part numbers are ShortInts, which a backup's restore checks: an import that would number a
// part past 32767 adds nothing and says why, through the grid's popup; one that reaches 32767
// exactly is whole.
TEST_F(PartsImportTest, AnImportPastTheHighestPartNumberAddsNothing)
{
    // The room holds parts 1 to 32765 already.
    {
        const int quoteNo = Quote->fGetQuoteNo(), roomId = Quote->fGetRoomIdInteger();
        db::Transaction tx(quoteStore(), fixtures::quoteStoreKey(), {"QuoteParts"});
        tx.database().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 32765) INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName, "
                           "Qty) SELECT ?, ?, i, 'B12', 1 FROM n",
                           {quoteNo, roomId});
        tx.commit();
    }
    const auto count = [this] {
        return fixtures::storeRows(quoteStore(), "SELECT count(*), max(PartId) FROM QuoteParts");
    };
    const std::string before = fixtures::storeDump(quoteStore());
    const auto path = file("three.csv", "1,B12,1,N,N,N\n2,B24,1,N,N,N\n3,B12,1,N,N,N\n");
    m_prompts.expectDialog("CSV Import Files",
                           [&](QDialog &d) { return typeNameAndEnter(d, path); });
    m_prompts.expectMessage(MessageKind::Plain,
                            "Import was NOT successful!\r\rA room holds at most 32767 cabinets "
                            "and parts: this one has 32765 and the file adds 3.\rNothing was "
                            "imported; divide the file among several rooms.");
    rightClick(grid(), QPoint(5, 5));
    choose(find<QMenu>("CabSelectedPopupMenu"), find<QAction>("pmnImportCSV"));
    m_prompts.verify();
    EXPECT_EQ(fixtures::storeDump(quoteStore()), before);

    const auto two = file("two.csv", "1,B12,1,N,N,N\n2,B24,1,N,N,N\n");
    m_prompts.expectMessage(MessageKind::Information, "Cabinets/Parts Import Complete!");
    page().pImportCSVParts(two.string(), "CabVis", ',');
    EXPECT_EQ(count(), "32767|32767|\n");
}

// Another workstation writes the catalog's conversion table now and then while a design export
// of a million lines is imported here: no write waits for more than a batch of lines, far less
// than the busy time-out (10 s), whose tenth part bounds it by the test's clock.
TEST_F(PartsImportInProgramTest, ALongImportKeepsNoWriterElsewhereWaiting)
{
    std::string content;
    for (int i = 1; i < 1000000; ++i)
        content += "*" + std::to_string(i) + ",NOPE,1,N,N,N\r\n";
    content += "1000000,B12,3,N,N,N\r\n";
    const auto path = file("large.csv", content);
    QProcess writer;
    writer.start(PRICING_LOCK_HOLDER,
                 {QString::fromStdString(Catalog->directory().string()),
                  QString::fromStdString(Catalog->dataset(CatalogDs::T2020Conv).tableName()),
                  "write", "plain"});
    ASSERT_TRUE(writer.waitForStarted(10000) && writer.waitForReadyRead(10000));
    ASSERT_EQ(writer.readLine().trimmed().toStdString(), "ready");
    m_prompts.expectMessage(MessageKind::Information, "Cabinets/Parts Import Complete!");
    page().pImportCSVParts(path.string(), "CabVis", ',');
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(30000));
    const QString longest = QString::fromUtf8(writer.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(longest.startsWith("longest "))
        << longest.toStdString() << writer.readAllStandardError().toStdString();
    EXPECT_LT(longest.mid(8).toInt(), 1000) << "ms";
    EXPECT_EQ(partRows(), (std::vector<std::string>{"1 B12 3 3 2 0"}));
}

// A 20-20 size on a cabinet that is not priced by its size is kept when it can be a cabinet's,
// and otherwise neither stored nor passed over in silence.
TEST_F(PartsImportTest, APlainCabinetKeepsOnlyAPlausibleSize)
{
    useTabPositions();
    const struct
    {
        const char *codes;
        double width, height; // as stored; 0 for none
    } cases[] = {
        {"B12|12|34.5|0", 12, 34.5}, {"B12|1000|0.25|0", 1000, 0.25}, {"B12|-5|1e300|0", 0, 0},
        {"B12|0|34.5|0", 0, 0},      {"B12|1000.5|34.5|0", 0, 0},     {"B12|12|-34.5|0", 0, 0},
    };
    std::string content;
    int id = 0;
    for (const auto &c : cases)
        content += "x\t" + std::to_string(++id) + "\tB12\t1\tN\tN\tN\t" + c.codes + "\n";
    m_prompts.expectMessage(MessageKind::Information, "Cabinets/Parts Import Complete!");
    page().pImportCSVParts(file("sizes.tsv", content).string(), "2020", '\t');
    id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codes);
        onPart(++id);
        EXPECT_EQ(Quote->fGetWidth(), c.width);
        EXPECT_EQ(Quote->fGetHeight(), c.height);
    }
    EXPECT_EQ(m_report, "#1 Custom size not valid For Part =>  B12 ( 3 ) \r\r"
                        "#2 Custom size not valid For Part =>  B12 ( 4 ) \r\r"
                        "#3 Custom size not valid For Part =>  B12 ( 5 ) \r\r"
                        "#4 Custom size not valid For Part =>  B12 ( 6 ) \r\r");
}

TEST(MetalDoorInserts, TheCommentsInsertCodeIsNamedAndAnUnknownOneKept)
{
    const struct
    {
        const char *code, *comment, *style, *insert;
    } cases[] = {
        {"MTLD", "ALU_BS", "ALU", "Brushed Stainless"},
        {"UMTLD1", "BRZ_ WS ", "BRZ", "Wisp Silver"},
        {"MTLD", "ALU_ZZ", "ALU", "ZZ"},
        {"FE", "ALU_BS", "kept", "kept"}, // no metal door: nothing changes
    };
    for (const auto &c : cases) {
        std::string style = "kept", insert = "kept";
        pricing::PartsImport::pGetMtlDoorStyleColor(c.code, c.comment, style, insert);
        EXPECT_EQ(style, c.style) << c.code << " " << c.comment;
        EXPECT_EQ(insert, c.insert) << c.code << " " << c.comment;
    }
}

} // namespace
} // namespace pricing_test
