// A room's repricing is stored whole or not at all: an I/O failure at any step, or a count too
// large for its column, leaves the room's parts and modification flags as they were; the
// room's boxes show after the commit or the rollback, in the order they came.

#include "room_fixture.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "pricecalc/part_pricer.h"
#include "tests/db/fault_vfs.h"
#include "tests/fixtures/quote_faults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using fixtures::CatalogBuilder;
using ui::MessageKind;

// Shows nothing; notes each box with the room's rows as another workstation reads them at
// that moment.
class BoxRecorder : public ui::Prompts
{
public:
    struct Box
    {
        MessageKind kind;
        std::string text;
        std::string rowsSeen;
    };
    explicit BoxRecorder(std::function<std::string()> rows) : m_rows(std::move(rows)) {}
    void message(MessageKind kind, std::string_view text) override
    {
        boxes.push_back({kind, std::string(text), m_rows()});
    }
    ui::Answer confirm(std::string_view text, ui::Answer) override
    {
        ADD_FAILURE() << "asked: " << text;
        return ui::Answer::No;
    }
    std::optional<std::string> input(std::string_view, std::string_view text, std::string_view,
                                     bool) override
    {
        ADD_FAILURE() << "input: " << text;
        return std::nullopt;
    }
    int runModal(QDialog &) override
    {
        ADD_FAILURE() << "a dialog";
        return 0;
    }
    std::vector<Box> boxes;

private:
    std::function<std::string()> m_rows;
};

class RoomTransactionTest : public pricecalc_test::RoomTest
{
protected:
    // Room 1 of the sample quote in Shaker with hinges and handles: B15 with its two
    // modifications (both flagged not available so far, and both allowed) and W3030.
    void SetUp() override
    {
        CatalogBuilder b;
        b.withCell("AB", "CabMods", "ModCode", "DELD", "StyleMask", std::string("Y"))
            .withCell("AB", "CabMods", "ModCode", "PCT10", "StyleMask", std::string("Y"));
        open(b);
        std::vector<pricecalc_test::Choice> room = pricecalc_test::kShakerRoom;
        room.push_back({"HIN", 1, "CON"});
        room.push_back({"HAN", 2, "FG"});
        setRoom(room);
        for (m_quote.Parts.first(); !m_quote.Parts.eof(); m_quote.Parts.next()) {
            fixtures::setRow(m_quote.Parts, {{"Qty", 1}, {"ListPrice", 1.0}});
            for (m_quote.Mods.first(); !m_quote.Mods.eof(); m_quote.Mods.next())
                fixtures::setRow(m_quote.Mods, {{"MNA", true}});
        }
        m_quote.Parts.first();
        m_run.SideMessageOff = true;
    }

    pricecalc::PartPricer pricer()
    {
        return pricecalc::PartPricer(m_catalog, m_quote, m_run, "AB", [] { return true; });
    }

    void setPart(int partId, const std::string &name, int qty)
    {
        ASSERT_TRUE(m_quote.Parts.findKey({1, 1, partId}));
        fixtures::setRow(m_quote.Parts, {{"PartName", name}, {"Qty", qty}});
    }

    // Every stored row of room 1's parts and modifications, read on a connection of its own.
    std::string roomRows()
    {
        return fixtures::storeRows(
                   m_dir.path(),
                   "SELECT * FROM QuoteParts WHERE QuoteNo = 1 AND RoomId = 1 ORDER BY PartId") +
               fixtures::storeRows(m_dir.path(), "SELECT * FROM QuoteMods WHERE QuoteNo = 1 AND "
                                                 "RoomId = 1 ORDER BY PartId, ModId");
    }

    pricecalc::PriceRun m_run;
};

TEST_F(RoomTransactionTest, FailureAtAnyStepLeavesTheRoomAsItWasOrRepricedWhole)
{
    const std::filesystem::path pristine = m_dir.path() / "pristine";
    m_quote.CloseAllTables();
    std::filesystem::create_directory(pristine);
    for (const char *file : {"QuoteParts.ADT", "QuoteMods.ADT"})
        std::filesystem::copy_file(m_dir.path() / file, pristine / file);
    const std::string before = roomRows();

    const auto reset = [&] {
        m_quote.CloseAllTables();
        for (const char *file : {"QuoteParts.ADT", "QuoteMods.ADT"})
            std::filesystem::copy_file(pristine / file, m_dir.path() / file,
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(m_quote.OpenAllTables());
        ASSERT_TRUE(m_quote.Headers.findKey({1}));
        m_quote.Rooms.first();
    };
    reset();
    pricer().pCycleThruPartsTable();
    const std::string after = roomRows();
    ASSERT_NE(after, before);

    bool leftAsItWas = false;
    dbtest::runWithFaults(
        reset, [&] { pricer().pCycleThruPartsTable(); },
        [&](bool faulted) {
            const std::string now = roomRows();
            if (!faulted) {
                EXPECT_EQ(now, after);
                return;
            }
            EXPECT_TRUE(now == before || now == after) << now;
            leftAsItWas = leftAsItWas || now == before;
        });
    // Some fault came before the commit, and nothing of the room was stored then.
    EXPECT_TRUE(leftAsItWas);
}

// Part 1 is not in the catalog, part 2 has no price in Shaker: two boxes, in that order.
TEST_F(RoomTransactionTest, BoxesShowAfterTheCommitInOrder)
{
    setPart(1, "NOPE", 1);
    setPart(2, "B15NA1", 1);
    BoxRecorder recorder([this] { return roomRows(); });
    ui::ScopedPrompts scope(recorder);
    pricer().pCycleThruPartsTable();
    const std::string after = roomRows();
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(recorder.boxes[0].text, "Part:  \"NOPE\" Not Found in Price List");
    EXPECT_EQ(recorder.boxes[1].kind, MessageKind::Plain);
    EXPECT_EQ(recorder.boxes[1].text, "Part:  \"B15NA1\" Not Available For Shaker");
    // Each box already sees the room stored.
    for (const auto &box : recorder.boxes)
        EXPECT_EQ(box.rowsSeen, after) << box.text;
    EXPECT_NE(after.find("|NOPE|"), std::string::npos);
}

// W3030 hangs 4 hinges a cabinet: 10,000 of them make 40,000 hinges, beyond the column's
// 32,767. The first part was priced and written by then; the room stays as it was, and the box
// of the first part shows after the rollback.
TEST_F(RoomTransactionTest, CountTooLargeForItsColumnLeavesTheRoomAsItWas)
{
    setPart(1, "NOPE", 1);
    setPart(2, "W3030", 10000);
    const std::string before = roomRows();
    BoxRecorder recorder([this] { return roomRows(); });
    ui::ScopedPrompts scope(recorder);
    EXPECT_THROW(pricer().pCycleThruPartsTable(), db::ValueError);
    EXPECT_EQ(roomRows(), before);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Part:  \"NOPE\" Not Found in Price List");
    EXPECT_EQ(recorder.boxes[0].rowsSeen, before);
    // The quote store reads and writes on its own connections again.
    fixtures::setRow(m_quote.Parts, {{"Qty", 1}});
    pricer().pCycleThruPartsTable();
    EXPECT_NE(roomRows(), before);
}

} // namespace
