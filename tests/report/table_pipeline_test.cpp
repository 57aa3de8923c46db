// Reports over real table files (encrypted SQLCipher tables of the table layer).

#include "platform/db/files.h"
#include "platform/db/table.h"
#include "platform/report/pageset.h"
#include "platform/report/report.h"
#include "platform/report/table_pipeline.h"
#include "tests/report/report_test_support.h"
#include "tests/report/sample_report.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rpt::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder named after itself under the build output, wiped and recreated, then
// three encrypted tables under one key, filled with quote 7. Room r has r parts; prices run 10,
// 20, 30, 40, 50, 60 through P1-1, P2-1, P2-2, P3-1, P3-2, P3-3. So room totals are 10, 50 and
// 150.
class TablePipelineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        dir =
            fs::path(outputPath("tables-" +
                                QString::fromStdString(
                                    testing::UnitTest::GetInstance()->current_test_info()->name()))
                         .toStdString());
        // Clears tables left over from an earlier run of the same test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        key = db::Key::fromPassword("qimt");
        db::createTable(
            dir,
            {"QuoteRooms",
             {db::intCol("QuoteNo"), db::shortIntCol("RoomId"), db::charCol("RoomName", 30)},
             {db::IndexDef{"PRIMARY", {"QuoteNo", "RoomId"}, true}}},
            key);
        db::createTable(dir,
                        {"QuoteParts",
                         {db::intCol("QuoteNo"), db::shortIntCol("RoomId"), db::intCol("PartId"),
                          db::charCol("PartName", 20), db::moneyCol("TotalPrice"),
                          db::logicalCol("CNA"), db::memoCol("Notes")},
                         {db::IndexDef{"PRIMARY", {"QuoteNo", "RoomId", "PartId"}, true}}},
                        key);
        db::createTable(dir,
                        {"QuoteAddOns",
                         {db::intCol("QuoteNo"), db::shortIntCol("RoomId"), db::intCol("AddOnId"),
                          db::charCol("AddOnName", 20), db::moneyCol("AddOnPrice")},
                         {db::IndexDef{"PRIMARY", {"QuoteNo", "AddOnId"}, true}}},
                        key);
        open(rooms, "QuoteRooms");
        open(parts, "QuoteParts");
        open(addOns, "QuoteAddOns");
        for (int r = 1; r <= 3; ++r)
            insert(rooms,
                   {{"QuoteNo", 7}, {"RoomId", r}, {"RoomName", "Room " + std::to_string(r)}});
        int id = 0;
        // id counts across rooms, so it also picks out single parts: id 2 is P2-2, the one not
        // available, and id 0 is P1-1, the only one with a two-line note.
        for (int r = 1; r <= 3; ++r)
            for (int p = 1; p <= r; ++p, ++id)
                insert(parts, {{"QuoteNo", 7},
                               {"RoomId", r},
                               {"PartId", p},
                               {"PartName", "P" + std::to_string(r) + "-" + std::to_string(p)},
                               {"TotalPrice", 10.0 * (id + 1)},
                               {"CNA", id == 2},
                               {"Notes", id == 0 ? "first line\r\nsecond line" : ""}});
        for (int a = 0; a <= 3; ++a) // add-on 0 belongs to the job (room 0)
            insert(addOns, {{"QuoteNo", 7},
                            {"RoomId", a},
                            {"AddOnId", a + 1},
                            {"AddOnName", "Extra " + std::to_string(a)},
                            {"AddOnPrice", 5.0 * a}});
        // Parts follow the current room on both key fields, so moving through rooms shows only
        // that room's parts.
        parts.setMasterSource(&rooms, {"QuoteNo", "RoomId"});
    }

    // The tables are closed before their folder is removed.
    void TearDown() override
    {
        parts.close();
        rooms.close();
        addOns.close();
        fs::remove_all(dir);
    }

    // The key must be the one the tables were created with.
    void open(db::Table &t, const char *name)
    {
        t.setDirectory(dir);
        t.setTableName(name);
        t.setKey(key);
        t.setIndexName("PRIMARY");
        t.open();
    }

    // Each call appends and posts one row; fields not named keep what append gave them.
    static void insert(db::Table &t,
                       std::initializer_list<std::pair<const char *, db::Value>> values)
    {
        t.append();
        for (const auto &[field, value] : values)
            t.field(field).set(value);
        t.post();
    }

    fs::path dir;
    db::Key key;
    db::Table rooms;
    db::Table parts;
    db::Table addOns;
};

TEST_F(TablePipelineTest, RoomsWithTheirPartsAddOnsAndSums)
{
    TablePipeline R("R", &rooms);
    TablePipeline P("P", &parts);
    TablePipeline A("A", &addOns);
    Report report("Quote");
    report.setTraceEnabled(true);
    Band *detail = report.addBand(BandKind::Detail, "QuoteDetail", 0);
    detail->setPrintHeight(PrintHeight::Dynamic);
    auto *roomSub = detail->add<SubReport>("Room", QRectF(0, 0, 500, 0));
    roomSub->section().setPipeline(&R);
    Band *roomBand = roomSub->section().addBand(BandKind::Detail, "RoomDetail", 0);
    roomBand->setPrintHeight(PrintHeight::Dynamic);
    roomBand->add<DBText>("RoomName", QRectF(0, 0, 200, 12), &R, "RoomName");
    // The add-ons of the room only: a filter that the room's own event sets on the dataset.
    roomBand->onBeforePrint([&] {
        // Reads RoomId from the rooms table itself, which R moves through while printing, so the
        // filter follows the room being printed.
        addOns.setFilter(db::Filter().equal("RoomId", rooms.field("RoomId").asInt()));
        addOns.setFiltered(true);
    });

    auto *partsSub = roomBand->add<SubReport>("Parts", QRectF(0, 14, 500, 12));
    partsSub->section().setPipeline(&P);
    Band *partLine = partsSub->section().addBand(BandKind::Detail, "PartsDetail", 12);
    partLine->add<DBText>("PartName", QRectF(0, 0, 100, 12), &P, "PartName");
    partLine->add<DBText>("TotalPrice", QRectF(110, 0, 80, 12), &P, "TotalPrice")
        ->setDisplayFormat("#,0.00");
    auto *notes = partLine->add<DBMemo>("Notes", QRectF(200, 0, 200, 12), &P, "Notes");
    notes->setStretch(true);
    partLine->setPrintHeight(PrintHeight::Dynamic);
    Band *partsSummary = partsSub->section().addBand(BandKind::Summary, "PartsSummary", 0);
    auto *sum = partsSummary->add<DBCalc>("dbcCAPT", QRectF(0, 0, 0, 0), &P, "TotalPrice");
    sum->setVisible(false);
    // Parts not available are hidden on the lines but still counted.
    QStringList seen;
    // Hiding the line does not stop it being summed: P2-2 is neither printed nor shown as 30.00,
    // yet room 2 still totals 20 + 30 = 50.
    partLine->onBeforePrint([&] {
        // The application reads the printed row from the datasets themselves.
        seen << QString::fromStdString(rooms.field("RoomName").asString() + "/" +
                                       parts.field("PartName").asString());
        partLine->setVisible(!parts.field("CNA").asBool());
    });

    auto *addOnsSub = roomBand->add<SubReport>("AddOns", QRectF(0, 30, 500, 12));
    addOnsSub->setShiftRelativeTo(partsSub);
    addOnsSub->section().setPipeline(&A);
    addOnsSub->section()
        .addBand(BandKind::Detail, "AddOnsDetail", 12)
        ->add<DBText>("AddOnName", QRectF(0, 0, 100, 12), &A, "AddOnName");

    // Top 46 = 30 + 12 + 4: one add-on line below the add-ons' top of 30, then a gap, the same
    // spacing as parts at 14 to add-ons at 30.
    auto *totals = roomBand->add<SubReport>("RoomTotals", QRectF(0, 46, 500, 12));
    totals->setShiftRelativeTo(addOnsSub);
    Band *totalsBand = totals->section().addBand(BandKind::Detail, "RmTotalsDetail", 12);
    auto *var =
        totalsBand->add<Variable>("varRmTotal", QRectF(0, 0, 200, 12), "'ROOM TOTAL '#,0.00");
    totalsBand->onBeforePrint([&] { var->setValue(sum->value()); });

    const auto pages = report.generate();
    const QStringList texts = allTexts(*pages);

    EXPECT_EQ(seen, QStringList({"Room 1/P1-1", "Room 2/P2-1", "Room 2/P2-2", "Room 3/P3-1",
                                 "Room 3/P3-2", "Room 3/P3-3"}));
    // Sums per room, the hidden (not available) part P2-2 included.
    EXPECT_TRUE(texts.contains("ROOM TOTAL 10.00"));
    EXPECT_TRUE(texts.contains("ROOM TOTAL 50.00"));
    EXPECT_TRUE(texts.contains("ROOM TOTAL 150.00"));
    EXPECT_FALSE(texts.contains("P2-2"));
    EXPECT_FALSE(texts.contains("30.00"));
    EXPECT_TRUE(texts.contains("20.00"));
    // Each room lists its own add-on, never the job's.
    EXPECT_EQ(texts.filter("Extra").join(u','), "Extra 1,Extra 2,Extra 3");
    // Room 1's add-on prints inside room 1, before the next room's name.
    EXPECT_LT(texts.indexOf("Extra 1"), texts.indexOf("Room 2"));
    // A memo field's line breaks start lines.
    EXPECT_EQ(texts.mid(texts.indexOf("first line"), 2),
              QStringList({"first line", "second line"}));
}

TEST_F(TablePipelineTest, CurrentRecordRangeKeepsTheApplicationsRow)
{
    // Positions rooms on quote 7, room 2. With CurrentRecord, R prints only that row, and the
    // master link from SetUp limits parts to P2-1 and P2-2.
    ASSERT_TRUE(rooms.findKey({7, 2}));
    TablePipeline R("R", &rooms);
    R.setRange(Range::CurrentRecord);
    TablePipeline P("P", &parts);
    Report report("OneRoom");
    report.setPipeline(&R);
    Band *band = report.addBand(BandKind::Detail, "RoomDetail", 0);
    band->setPrintHeight(PrintHeight::Dynamic);
    band->add<DBText>("RoomName", QRectF(0, 0, 100, 12), &R, "RoomName");
    auto *sub = band->add<SubReport>("Parts", QRectF(0, 12, 100, 12));
    sub->section().setPipeline(&P);
    sub->section()
        .addBand(BandKind::Detail, "PartsDetail", 12)
        ->add<DBText>("PartName", QRectF(0, 0, 100, 12), &P, "PartName");
    const QStringList texts = allTexts(*report.generate());
    EXPECT_EQ(texts, QStringList({"Room 2", "P2-1", "P2-2"}));
    EXPECT_EQ(rooms.field("RoomId").asInt(), 2); // still the application's current room
}

TEST_F(TablePipelineTest, EmptyDatasetPrintsItsTitleAndSummaryOnly)
{
    // No add-on has room 99, so the dataset is empty: the detail never prints, while the title and
    // a summary summing nothing (0.00) still do.
    addOns.setFilter(db::Filter().equal("RoomId", 99));
    addOns.setFiltered(true);
    TablePipeline A("A", &addOns);
    Report report("NoAddOns");
    report.setPipeline(&A);
    report.setTraceEnabled(true);
    report.addBand(BandKind::Title, "AddOnsTitle", 12)
        ->add<Label>("lblTitle", QRectF(0, 0, 100, 12), "Add Ons");
    report.addBand(BandKind::Detail, "AddOnsDetail", 12)
        ->add<DBText>("AddOnName", QRectF(0, 0, 100, 12), &A, "AddOnName");
    Band *summary = report.addBand(BandKind::Summary, "AddOnsSummary", 12);
    auto *sum = summary->add<DBCalc>("dbcAOP", QRectF(0, 0, 100, 12), &A, "AddOnPrice");
    sum->setDisplayFormat("#,0.00");
    EXPECT_EQ(allTexts(*report.generate()), QStringList({"Add Ons", "0.00"}));
    EXPECT_EQ(traceOf(report, "BeforePrint"), QStringList({"AddOnsTitle", "AddOnsSummary"}));
}

TEST_F(TablePipelineTest, ValuesConvertByColumnType)
{
    TablePipeline P("P", &parts);
    // With the master link removed, parts run over every row in primary-key order, so first() is
    // P1-1 and next() is P2-1, written with an empty note.
    parts.setMasterSource(nullptr, {});
    parts.first();
    // Integer columns read as LongLong, money as Double and logical as Bool.
    EXPECT_EQ(P.value("QuoteNo").typeId(), QMetaType::LongLong);
    EXPECT_EQ(P.value("TotalPrice").typeId(), QMetaType::Double);
    EXPECT_EQ(P.value("CNA").typeId(), QMetaType::Bool);
    EXPECT_EQ(P.value("PartName").toString(), "P1-1");
    parts.next();
    EXPECT_FALSE(P.value("Notes").isValid()); // NULL
    // An unknown field throws instead of giving an invalid value.
    EXPECT_THROW(P.value("NoSuchField"), db::FieldNotFound);
}

} // namespace
} // namespace rpt::test
