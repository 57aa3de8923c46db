// The lead-time notice over a quote's rooms: the line of each room by its style's line, the
// custom parts and modifications of ordinary rooms, the one Attention paragraph, and the rows
// it leaves current. Styles, box constructions and parts of the sample catalog are set up for
// the cases and found by abbreviation and name.

#include "tests/fixtures/catalog_quote_fixture.h"

#include "catalog/datasets.h"

#include <string>
#include <vector>

namespace {

// Paragraph lines end in "\r". kCycle closes every Attention paragraph below.
const std::string kCycle = "Please refer to your cycle schedule at dealers.example.com \r"
                           "for information regarding lead times.\r";
const std::string kKobrant = "Attention: Kobrant Orders have extended lead-times. \r"
                             "The lead-time begins when the order is considered complete. \r" +
                             kCycle;
const std::string kFrameless = "Attention: Frameless Orders have extended lead-times. \r"
                               "The lead-time begins when the order is considered complete. \r" +
                               kCycle;
const std::string kQuillonex = "Attention: Orders for stock colors of Quillonex will \r"
                               "have a lead-time of 3 to 5 weeks.  Custom Colors may have an \r"
                               "extended lead-time.  The lead-time begins when the order is \r"
                               "considered complete. \r" +
                               kCycle;
const std::string kCustom = "Attention:  This order includes custom ordered items.  The \r"
                            "lead-time begins when the order is considered complete. \r" +
                            kCycle;

struct PartSpec
{
    const char *name;
    std::vector<const char *> modCodes;
};

struct RoomSpec
{
    const char *style; // abbreviation
    const char *box;   // abbreviation
    std::vector<PartSpec> parts;
};

class LeadTimeTest : public fixtures::CatalogQuoteTest
{
protected:
    void SetUp() override
    {
        fixtures::CatalogBuilder builder;
        // SHK ordinary, RPL Kobrant, WZ*S Euro, JX*S Quillonex.
        builder.withColumn("AB", "CabStyles", "Quillonex", false);
        for (const char *style : {"SHK", "RPL", "WZ*S", "JX*S"}) {
            // Discontinued is true only for RPL and marks it for the first paragraph. Each of the
            // other flags is true for exactly one style.
            builder.withCell("AB", "CabStyles", "StyleAbbrev", style, "Discontinued",
                             std::string(style) == "RPL");
            builder.withCell("AB", "CabStyles", "StyleAbbrev", style, "EuroStyle",
                             std::string(style) == "WZ*S");
            builder.withCell("AB", "CabStyles", "StyleAbbrev", style, "Quillonex",
                             std::string(style) == "JX*S");
        }
        // Only the "EU" box construction counts as frameless; "F" is a framed one.
        builder.withCell("AB", "CabBoxConstruction", "CBXAbbrev", "F", "EuroStyle", false)
            .withCell("AB", "CabBoxConstruction", "CBXAbbrev", "EU", "EuroStyle", true);
        // B15 custom in every box, B12 only in a frameless one, DB15 never.
        builder.withColumn("AB", "Cabinets", "EUAutoCustom", false)
            .withColumn("AB", "Cabinets", "EUAutoCustomGreen", false);
        for (const char *part : {"B15", "B12", "DB15"}) {
            const std::string name = part;
            // B15 is custom through AutoCustom, which applies to every box. B12 is custom only
            // through EUAutoCustomGreen, which applies only in a frameless box.
            builder.withCell("AB", "Cabinets", "PartName", part, "AutoCustom", name == "B15")
                .withCell("AB", "Cabinets", "PartName", part, "AutoCustomGreen", false)
                .withCell("AB", "Cabinets", "PartName", part, "EUAutoCustom", false)
                .withCell("AB", "Cabinets", "PartName", part, "EUAutoCustomGreen", name == "B12");
        }
        openCatalog(builder);
        // The pricing program's code: the catalog's statements carry the table password.
        m_catalog.pSetPRGM("VeltoPricing");
        openLinked();
        // Quote 1's header with price version "AB", matching the "AB" catalog tables built above.
        // Rooms are added per test.
        m_quote.Headers.append();
        m_quote.Headers.field("QuoteNo").set(1);
        m_quote.Headers.field("PriceVers").set("AB");
        m_quote.Headers.post();
    }

    void addRooms(const std::vector<RoomSpec> &rooms)
    {
        // The box construction is stored in whichever parm the catalog maps to CBX, e.g. "Parm18".
        const std::string box = "Parm" + std::to_string(m_catalog.GetParmNo("CBX"));
        int roomId = 0;
        // RoomIds, PartIds and ModIds each count from 1 in list order. For example, the second
        // PartSpec of a room becomes its part 2, and that part's first code becomes its ModId 1.
        for (const RoomSpec &room : rooms) {
            ++roomId;
            fixtures::addRow(m_quote.Rooms,
                             {{"QuoteNo", 1},
                              {"RoomId", roomId},
                              {"RoomNo", roomId},
                              {"Parm1", m_catalog.fGetStyleNoFromStyleAbbrev(room.style)},
                              {box.c_str(), m_catalog.fGetChoiceNoFromCBXAbrrev(room.box)}});
            int partId = 0;
            for (const PartSpec &part : room.parts) {
                ++partId;
                fixtures::addRow(m_quote.Parts, {{"QuoteNo", 1},
                                                 {"RoomId", roomId},
                                                 {"PartId", partId},
                                                 {"PartName", part.name}});
                int modId = 0;
                for (const char *code : part.modCodes)
                    fixtures::addRow(m_quote.Mods, {{"QuoteNo", 1},
                                                    {"RoomId", roomId},
                                                    {"PartId", partId},
                                                    {"ModId", ++modId},
                                                    {"ModCode", code}});
            }
        }
    }
};

TEST_F(LeadTimeTest, NoticeByRoomLinesAndCustomItems)
{
    const struct
    {
        const char *name;
        std::vector<RoomSpec> rooms;
        std::string notice;
    } cases[] = {
        {"ordinary rooms without custom items",
         {{"SHK", "F", {{"DB15", {"NONE1", "CREDW"}}, {"B12", {}}}}, {"SHK", "F", {}}},
         ""},
        {"one frameless room",
         {{"WZ*S", "EU", {{"B15", {}}}}},
         kFrameless + "\rRoom 1 is Frameless. "},
        {"a custom part ends the modification lines of its room, not of the next",
         {{"SHK",
           "F",
           {{"DB15", {"NONE1", "XREDH", "MTLD"}}, {"B15", {"REDW"}}, {"DB15", {"CUSTM"}}}},
          {"SHK", "F", {{"DB15", {"MTLD2"}}}}},
         kCustom + "\rRoom 1 is an Orvalin with Custom Parts and Custom Mods."
                   "\r-----  Part  #1  -  DB15 - Mod has potential to be a custom ordered item."
                   "\r-----  Part  #2  -  B15"
                   "\rRoom 2 is an Orvalin with Custom Mods."
                   "\r-----  Part  #1  -  DB15 - Mod has potential to be a custom ordered item."},
        {"Kobrant comes first of all kinds",
         {{"RPL", "F", {{"B15", {}}}},
          {"JX*S", "F", {}},
          {"WZ*S", "EU", {}},
          {"SHK", "F", {{"B15", {}}}}},
         kKobrant + "\rRoom 1 is a Kobrants. \rRoom 2 is Quillonex. \rRoom 3 is Frameless. "
                    "\rRoom 4 is an Orvalin with Custom Parts.\r-----  Part  #1  -  B15"},
        {"frameless before Quillonex",
         {{"JX*S", "F", {}}, {"WZ*S", "EU", {}}},
         kFrameless + "\rRoom 1 is Quillonex. \rRoom 2 is Frameless. "},
        {"Quillonex before custom items",
         {{"JX*S", "F", {}}, {"SHK", "F", {{"B15", {}}}}},
         kQuillonex + "\rRoom 1 is Quillonex. \rRoom 2 is an Orvalin with Custom Parts."
                      "\r-----  Part  #1  -  B15"},
        {"a frameless box judges the frameless flags; unknown parts are passed over",
         {{"SHK", "EU", {{"NOPART", {"REDW"}}, {"B12", {}}}}, {"SHK", "F", {{"B12", {}}}}},
         kCustom + "\rRoom 1 is an Orvalin with Custom Parts.\r-----  Part  #2  -  B12"
                   "\rRoom 2 is an Orvalin."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty quote 1, so rooms from the previous case cannot reach the
        // notice.
        m_quote.pQuoteDeleteQuote(1);
        m_quote.Headers.append();
        m_quote.Headers.field("QuoteNo").set(1);
        m_quote.Headers.field("PriceVers").set("AB");
        m_quote.Headers.post();
        addRooms(c.rooms);
        // With several kinds of room present, the paragraph chosen in these cases goes to RPL
        // first, then the frameless style, then JX*S, then custom items. One room line follows for
        // each room, and custom parts and modifications are listed under their room.
        EXPECT_EQ(m_quote.fGetLeadTimeNotice(), c.notice);
    }
}

TEST_F(LeadTimeTest, CorrandRoomsHaveTheKobrantParagraph)
{
    // The Corrand program makes every style Corrand, save a Quillonex one.
    m_catalog.pSetPRGM("VT");
    // SHK is a custom-part room by B15 in the other tests, yet here it only gets a style line and
    // the RPL paragraph.
    addRooms({{"SHK", "F", {{"B15", {}}}}, {"JX*S", "F", {}}});
    EXPECT_EQ(m_quote.fGetLeadTimeNotice(),
              kKobrant + "\rRoom 1 is Corrand. \rRoom 2 is Quillonex. ");
}

TEST_F(LeadTimeTest, LeavesTheQuoteAndCatalogRowsAsFound)
{
    // Room 2's only part DB15 has two modifications, so the key looked up below (1, 2, 1, 2) is
    // MTLD.
    addRooms({{"SHK", "F", {{"B15", {}}}}, {"WZ*S", "EU", {{"DB15", {"REDW", "MTLD"}}}}});
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 2}));
    ASSERT_TRUE(m_quote.Mods.findKey({1, 2, 1, 2}));
    ASSERT_TRUE(m_catalog.FindStyle(m_catalog.fGetStyleNoFromStyleAbbrev("RPL")));
    ASSERT_TRUE(m_catalog.fFindCabBoxConst(m_catalog.fGetChoiceNoFromCBXAbrrev("V1")));
    ASSERT_TRUE(m_catalog.FindPart("W3030"));
    const int partType = m_catalog.fGetPartType();
    // Called only to position RmParms on HIN, which is checked after the notice.
    m_catalog.GetParmNo("HIN");

    EXPECT_NE(m_quote.fGetLeadTimeNotice(), "");

    EXPECT_EQ(m_quote.fGetRoomIdInteger(), 2);
    EXPECT_FALSE(m_quote.Rooms.eof());
    EXPECT_EQ(m_quote.PartName(), "DB15");
    // The notice walks every room, part and modification; it must return with the same room, part
    // and modification current as before.
    EXPECT_EQ(m_quote.fGetModsStringValue("ModCode"), "MTLD");
    EXPECT_EQ(m_catalog.fGetCurrStyleAbbrev(), "RPL");
    EXPECT_EQ(m_catalog.fGetCabBoxConstAbbrev(), "V1");
    EXPECT_EQ(m_catalog.dataset(CatalogDs::Cabinets).field("PartName").asString(), "W3030");
    EXPECT_EQ(m_catalog.fGetPartType(), partType);
    EXPECT_EQ(m_catalog.dataset(CatalogDs::RmParms).field("ParmCode").asString(), "HIN");
}

TEST_F(LeadTimeTest, CustomModificationCodes)
{
    addRooms({{"SHK", "F", {{"DB15", {}}}}});
    const struct
    {
        const char *code;
        bool custom;
    } cases[] = {{"REDW", true},   {"XREDH1", true}, {"XCUSTM", true}, {"FUNCE", true},
                 {"ENDRS", true},  {"1MTLD", true},  {"CREDW", false}, {"CMTLD", false},
                 {"CUSTM", false}, {"RED", false},   {"redw", false},  {"", false}};
    int modId = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Every code is added under the same part, and findKey makes that row current, since
        // fModIsCustom judges only the current modification row.
        fixtures::addRow(m_quote.Mods, {{"QuoteNo", 1},
                                        {"RoomId", 1},
                                        {"PartId", 1},
                                        {"ModId", ++modId},
                                        {"ModCode", c.code}});
        ASSERT_TRUE(m_quote.Mods.findKey({1, 1, 1, modId}));
        EXPECT_EQ(m_quote.fModIsCustom(), c.custom);
    }
}

TEST_F(LeadTimeTest, SixWeekLeadTimeIsNeverChosen)
{
    fixtures::setRow(m_quote.Headers, {{"SixWeekLeadTime", true}});
    // Both getters answer false even though the header holds true.
    EXPECT_FALSE(m_quote.fGetSixWeekLeadTime());
    EXPECT_FALSE(m_quote.fGetSixWeekLeadTimeDefault());
    // The default written is false, not null, and refresh reads it back from the store.
    m_quote.pSetHeaderToDefaultSixWeekLeadTime();
    m_quote.Headers.refresh();
    EXPECT_FALSE(m_quote.Headers.field("SixWeekLeadTime").asBool());
    EXPECT_FALSE(m_quote.Headers.field("SixWeekLeadTime").isNull());
}

} // namespace
