// The sample catalog: its sources carry every catalog table at both price versions, the
// built files are named and encrypted as the catalog expects, the photos are real JPEG
// pictures, and the demo installation resolves its aliases.

#include "demo/catalog_source.h"
#include "demo/installation.h"
#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/db/table.h"
#include "platform/text/ini.h"
#include "tests/fixtures/catalog_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

const demo::SourceTable *findSource(const std::vector<demo::SourceTable> &tables,
                                    std::string_view base)
{
    for (const auto &t : tables)
        if (t.desc->name == base)
            return &t;
    return nullptr;
}

bool hasColumn(const demo::SourceTable &t, const std::string &column)
{
    return t.def.columnIndex(column) >= 0;
}

TEST(SampleSources, EveryCatalogTableIsThereAtBothVersions)
{
    const fs::path root = fixtures::sampleCatalogSources();
    EXPECT_EQ(demo::sourceVersions(root), (std::vector<std::string>{"AB", "AC"}));
    const auto fixed = demo::readFixedSources(root);
    for (const std::string version : {"AB", "AC"}) {
        const auto tables = demo::readVersionSources(root, version);
        for (const auto *descs : {&catalog::catalogTables(), &catalog::alternateTables()})
            for (const auto &desc : *descs) {
                SCOPED_TRACE(version + " " + std::string(desc.name));
                const auto &set = desc.versioned ? tables : fixed;
                const auto *t = findSource(set, desc.name);
                ASSERT_NE(t, nullptr);
                EXPECT_FALSE(t->rows.empty() && desc.group != db::OpenGroup::Maintenance);
            }
    }
}

// The older version lacks what the newer one adds, as published versions do.
TEST(SampleSources, TheVersionsDifferInTheirColumns)
{
    const fs::path root = fixtures::sampleCatalogSources();
    const auto ab = demo::readVersionSources(root, "AB");
    const auto ac = demo::readVersionSources(root, "AC");
    const struct
    {
        const char *table, *column;
    } addedInAC[] = {{"CabStyles", "StyleEnabledFA"},
                     {"CabStyles", "Cut4GlsDoors"},
                     {"CabStyles", "SpecieAbbrev_Price"},
                     {"RoomParms", "DefaultSelection"},
                     {"RoomParms", "VPSortOrder"},
                     {"CatalogChoices", "CATEnabledClient"},
                     {"CabMods", "PriceVal7"},
                     {"CabMods", "ModEnabledFA"},
                     {"Cabinets", "Handicap"},
                     {"Cabinets", "VTAvail"},
                     {"CabBoxConstruction", "CBXPriceCol"}};
    for (const auto &c : addedInAC) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_FALSE(hasColumn(*findSource(ab, c.table), c.column));
        EXPECT_TRUE(hasColumn(*findSource(ac, c.table), c.column));
    }
    EXPECT_EQ(findSource(ab, "RoomParms")->def.index("VPSORT"), nullptr);
    EXPECT_NE(findSource(ac, "RoomParms")->def.index("VPSORT"), nullptr);
}

TEST(SampleSources, PriceColumnsAreNamedByTheRoomKeys)
{
    const auto ac = demo::readVersionSources(fixtures::sampleCatalogSources(), "AC");
    const auto &cabinets = *findSource(ac, "Cabinets");
    for (const char *column :
         {"PriceCol-ALL", "PriceCol-SHKF5M*F", "PriceCol-SHKFSOWR*V", "PriceCol-RPLR5O*F",
          "PriceCol-JX*S", "CBX-M*V", "CBX-*EU", "CBX-A*F-M", "SPC-MAP", "DRA-DOV", "DRA-RF"})
        EXPECT_TRUE(hasColumn(cabinets, column)) << column;
    const auto &doors = *findSource(ac, "DoorDFPricing");
    for (const char *column : {"SHKF5M", "RPLR5H", "JX", "CUP1"})
        EXPECT_TRUE(hasColumn(doors, column)) << column;
    EXPECT_EQ(doors.rows.size(), 8u);
}

// A column of a source table, one value per row.
std::vector<db::Value> cells(const demo::SourceTable &t, const std::string &column)
{
    std::vector<db::Value> out;
    const int i = t.def.columnIndex(column);
    for (const auto &row : t.rows)
        out.push_back(i < 0 ? db::Value() : row[size_t(i)]);
    return out;
}

bool holds(const std::vector<db::Value> &values, const db::Value &v)
{
    return std::find(values.begin(), values.end(), v) != values.end();
}

// A room's choice columns are named by parameter number, so the duo-tone room parameters
// carry the regular table's columns and its parameters under the same numbers and names.
TEST(SampleSources, DuoToneRoomParmsNumberTheParametersAsTheRegularOnes)
{
    for (const std::string version : {"AB", "AC"}) {
        SCOPED_TRACE(version);
        const auto tables = demo::readVersionSources(fixtures::sampleCatalogSources(), version);
        const auto &regular = *findSource(tables, "RoomParms");
        const auto &duo = *findSource(tables, "RoomParmsDuo");
        ASSERT_EQ(duo.def.columns.size(), regular.def.columns.size());
        for (size_t i = 0; i < duo.def.columns.size(); ++i)
            EXPECT_EQ(duo.def.columns[i].name, regular.def.columns[i].name);
        for (const char *column : {"ParmNo", "ParmCode", "ParmName"})
            EXPECT_EQ(cells(duo, column), cells(regular, column)) << column;
    }
}

// What the order rules, the add path and the pricing read of the sample, at both versions.
TEST(SampleSources, TheRowsThePricingAndOrderRulesReadAreThere)
{
    const fs::path root = fixtures::sampleCatalogSources();
    for (const std::string version : {"AB", "AC"}) {
        SCOPED_TRACE(version);
        const auto tables = demo::readVersionSources(root, version);
        const auto &cabinets = *findSource(tables, "Cabinets");
        const auto names = cells(cabinets, "PartName");
        for (const char *name : {"SS1BLOCK", "O'BRIEN", "*W30", "B_1", "Cust-Cabinet"})
            EXPECT_TRUE(holds(names, std::string(name))) << name;
        const auto types = cells(cabinets, "PartType");
        for (int type : {55, 80, 85, 88, 99, 100, 101, 110, 120, 600, 650, 1200, 1405, 2331})
            EXPECT_TRUE(holds(types, type)) << type;
        // The sized parts of every class, and their limits: none for type 95.
        for (int type : {82, 90, 95, 130, 150, 1305, 1410, 1610, 2314, 2330})
            EXPECT_TRUE(holds(types, type)) << type;
        const auto limitTypes = cells(*findSource(tables, "CustomDoorLimits"), "PartType");
        for (int type : {82, 130, 150, 650, 1305, 1405, 1410, 1610, 2314, 2330})
            EXPECT_TRUE(holds(limitTypes, type)) << "limits of " << type;
        EXPECT_FALSE(holds(limitTypes, 95));
        // Cabinets priced by their box, with and without their doors; 0 to 2 stiles, a double
        // drawer, a blind corner; finish families 1, 3 and 13, hinge families 2, 13 and 22.
        const auto formulas = cells(cabinets, "PricingFormula");
        EXPECT_TRUE(holds(formulas, std::string("CBX")) && holds(formulas, std::string("CBXD")));
        for (int stiles : {0, 1, 2})
            EXPECT_TRUE(holds(cells(cabinets, "NoStiles"), stiles)) << stiles;
        EXPECT_TRUE(holds(cells(cabinets, "DblDrawer"), true));
        EXPECT_TRUE(holds(cells(cabinets, "BlindCorner"), true));
        for (int finish : {1, 3, 13})
            EXPECT_TRUE(holds(cells(cabinets, "FinishType"), finish)) << finish;
        for (int hinge : {2, 13, 22})
            EXPECT_TRUE(holds(cells(cabinets, "HingeType"), hinge)) << hinge;
        const auto &boxes = *findSource(tables, "CabBoxConstruction");
        EXPECT_TRUE(holds(cells(boxes, "AutoFinished"), true));
        EXPECT_TRUE(holds(cells(boxes, "AutoUNFinished"), true));
        const auto heights = cells(cabinets, "Height");
        EXPECT_TRUE(holds(heights, 96.0) && holds(heights, 97.0));
        for (double price : {-1.0, -2.0, -3.0})
            EXPECT_TRUE(holds(cells(cabinets, "CBX-M*F"), price)) << price;
        EXPECT_TRUE(holds(cells(cabinets, "AutoCustom"), true));
        EXPECT_EQ(holds(cells(cabinets, "EUAutoCustom"), true), version == "AC");
        // Groups with and without modifications, one at 100, and parts in group 0 without a row.
        const auto &groups = *findSource(tables, "CabGroups");
        const auto groupNos = cells(groups, "GroupNo");
        EXPECT_TRUE(holds(cells(groups, "WithMods"), true) &&
                    holds(cells(groups, "WithMods"), false));
        EXPECT_TRUE(holds(groupNos, 100));
        EXPECT_TRUE(holds(cells(cabinets, "GroupNo"), 0));
        EXPECT_FALSE(holds(groupNos, 0));
        // Styles: automatic finished and unfinished sides, custom-ordered (Kobrant), Euro,
        // Quillonex where the version has the column.
        const auto &styles = *findSource(tables, "CabStyles");
        for (const char *flag : {"AutoFinished", "AutoUNFinished", "Discontinued", "EuroStyle"})
            EXPECT_TRUE(holds(cells(styles, flag), true)) << flag;
        EXPECT_EQ(holds(cells(styles, "Quillonex"), true), version == "AC");
        // The metal style is not offered from 13 sq ft up.
        for (const char *band : {"CustDoor13", "CustDoor14", "CustDoor15", "CustDoor16"})
            EXPECT_TRUE(holds(cells(styles, band), 9999.0)) << band;
        // Every price type of the modifications, some depending on another.
        const auto &mods = *findSource(tables, "CabMods");
        const auto priceTypes = cells(mods, "PriceType");
        for (int type = 0; type <= 29; ++type)
            EXPECT_TRUE(holds(priceTypes, type)) << "price type " << type;
        // Codes that mark a modification custom, and one that begins with "C" and does not.
        const auto codes = cells(mods, "ModCode");
        for (const char *code : {"REDW", "XENDRS", "CUSTM1"})
            EXPECT_TRUE(holds(codes, std::string(code))) << code;
        // Frame woods in the price table ("M") and outside it ("Z").
        const auto woods = cells(styles, "FrameWood");
        EXPECT_TRUE(holds(woods, std::string("M")) && holds(woods, std::string("Z")));
        const auto depends = cells(mods, "DependModNo");
        EXPECT_TRUE(std::any_of(depends.begin(), depends.end(),
                                [](const db::Value &v) { return !v.isNull() && v.asInt() > 0; }));
    }
}

// The codes the dealer's client options clear are in the sample at both versions, and each
// enabled style with a fixed price key prices the wall cabinet W3030 in its own column.
TEST(SampleSources, TheClientOptionCodesAndTheStylesOfEachSpeciesAreThere)
{
    const fs::path root = fixtures::sampleCatalogSources();
    const struct
    {
        const char *version;
        double jasmine, cambria, merrow, oakhurst, paxton, woodgrain;
    } versions[] = {{"AB", 358, 465, 394, 376, 340, 412}, {"AC", 377, 490, 415, 396, 358, 434}};
    for (const auto &v : versions) {
        SCOPED_TRACE(v.version);
        const auto tables = demo::readVersionSources(root, v.version);
        const auto &boxes = *findSource(tables, "CabBoxConstruction");
        for (const char *set : {"STD", "DLX", "dlx"})
            EXPECT_TRUE(holds(cells(boxes, "CBXSet"), std::string(set))) << set;
        for (const char *abbrev : {"FM", "FG"})
            EXPECT_TRUE(holds(cells(boxes, "CBXAbbrev"), std::string(abbrev))) << abbrev;
        for (const char *line : {"KBF", "HOC"})
            EXPECT_TRUE(
                holds(cells(*findSource(tables, "CatalogChoices"), "CATAbbrev"), std::string(line)))
                << line;
        for (const char *specie : {"O", "H", "Y", "E", "K", "I"})
            EXPECT_TRUE(holds(cells(*findSource(tables, "SpecieChoices"), "SPCAbbrev"),
                              std::string(specie)))
                << specie;

        // Per species column: the styles, and how many of them are enabled.
        const auto &styles = *findSource(tables, "CabStyles");
        const auto species = cells(styles, "SpecieColumn");
        const auto enabled = cells(styles, "StyleEnabled");
        const struct
        {
            const char *specie;
            int styles, enabled;
        } counts[] = {{"CHR", 1, 1}, {"HKY", 2, 0}, {"MAP", 1, 1},
                      {"OAK", 2, 1}, {"POP", 1, 1}, {"WHT", 3, 3}};
        for (const auto &c : counts) {
            int all = 0, on = 0;
            for (size_t i = 0; i < species.size(); ++i)
                if (species[i] == db::Value(std::string(c.specie))) {
                    ++all;
                    on += enabled[i].asBool() ? 1 : 0;
                }
            EXPECT_EQ(all, c.styles) << c.specie;
            EXPECT_EQ(on, c.enabled) << c.specie;
        }

        const auto &cabinets = *findSource(tables, "Cabinets");
        const auto names = cells(cabinets, "PartName");
        const auto at = size_t(
            std::find(names.begin(), names.end(), db::Value(std::string("W3030"))) - names.begin());
        ASSERT_LT(at, names.size());
        const std::pair<const char *, double> prices[] = {
            {"PriceCol-JX*S", v.jasmine}, {"PriceCol-CB*C", v.cambria},
            {"PriceCol-MR*M", v.merrow},  {"PriceCol-OH*O", v.oakhurst},
            {"PriceCol-PX*P", v.paxton},  {"PriceCol-WG*S", v.woodgrain}};
        for (const auto &[column, price] : prices)
            EXPECT_EQ(cells(cabinets, column).at(at), db::Value(price)) << column;
    }
}

// The part price takes a square-foot part's area as W x H / 144, so the size dialog's limits
// of those types divide the square inches by 144 too, or it shows 144 times the price.
TEST(SampleSources, SquareFootLimitsDivideTheSquareInchesBy144)
{
    for (const char *version : {"AB", "AC"}) {
        const auto tables = demo::readVersionSources(fixtures::sampleCatalogSources(), version);
        const auto &limits = *findSource(tables, "CustomDoorLimits");
        const auto types = cells(limits, "PartType");
        const auto factors = cells(limits, "PriceFactor");
        for (int type : {120, 130, 150, 210, 2314, 2330}) {
            const auto at = std::find(types.begin(), types.end(), db::Value(type));
            ASSERT_NE(at, types.end()) << version << " " << type;
            EXPECT_EQ(factors[size_t(at - types.begin())].asDouble(), 144.0)
                << version << " " << type;
        }
    }
}

// A source that does not fit its description is refused with its file, line and column.
TEST(SampleSources, CellsAreCheckedAgainstTheDescription)
{
    const auto &desc = *catalog::findTable("CabGroups");
    const struct
    {
        const char *csv, *expect;
    } cases[] = {
        {"GroupNo,GroupAbbrev,GroupName,WithMods\n1,B,Base,Y\n", "t.csv:2: column \"WithMods\""},
        {"GroupNo,GroupAbbrev,GroupName,WithMods\n1.5,B,Base,T\n", "column \"GroupNo\""},
        {"GroupNo,GroupAbbrev,GroupName,WithMods\n+1,B,Base,T\n", "column \"GroupNo\""},
        {"GroupNo,GroupAbbrev,GroupName,WithMods\n1,ABCDEFGHIJK,Base,T\n", "longer than 10"},
        {"GroupNo,GroupAbbrev,Colour\n1,B,Red\n", "\"Colour\" is not described"},
        {"GroupAbbrev,GroupName\nB,Base\n", "\"GroupNo\" is missing"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.csv);
        try {
            demo::typeSourceTable(desc, "AB", demo::parseCsv(c.csv, "t.csv"), "t.csv");
            ADD_FAILURE() << "accepted";
        } catch (const demo::SourceError &e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}

struct JpegError
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Decodes a JPEG picture's size; false when it is not one.
bool jpegSize(const std::string &bytes, int &width, int &height)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegError *>(c->err)->jump, 1);
    };
    err.base.output_message = [](j_common_ptr) {};
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    std::vector<unsigned char> row(cinfo.output_width * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW p = row.data();
        jpeg_read_scanlines(&cinfo, &p, 1);
    }
    width = int(cinfo.output_width);
    height = int(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

TEST(SampleBuild, FilesAreNamedAndEncryptedAsTheCatalogOpensThem)
{
    fixtures::ScratchDir dir;
    fixtures::CatalogBuilder().build(dir.path());
    std::vector<db::TableDesc> descs = catalog::catalogTables();
    descs.insert(descs.end(), catalog::alternateTables().begin(), catalog::alternateTables().end());
    for (const auto &desc : descs) {
        for (const std::string version : {"AB", "AC"}) {
            const std::string file = desc.fileName(version);
            const std::string name = file.substr(0, file.size() - 4);
            SCOPED_TRACE(file);
            ASSERT_TRUE(db::tableExists(dir.path(), name));
            if (desc.encrypted)
                EXPECT_THROW(db::readTableDef(dir.path(), name, db::Key()), db::BadPassword);
            else
                EXPECT_NO_THROW(db::readTableDef(dir.path(), name, db::Key()));
            EXPECT_NO_THROW(db::readTableDef(dir.path(), name, fixtures::catalogKey()));
        }
    }
    EXPECT_TRUE(db::tableExists(dir.path(), "2020Conversion"));
    EXPECT_FALSE(db::tableExists(dir.path(), "2020ConversionAB"));
}

TEST(SampleBuild, StylePhotosAreRealJpegPictures)
{
    fixtures::ScratchDir dir;
    fixtures::CatalogBuilder().build(dir.path());
    db::Table photos;
    photos.setDirectory(dir.path());
    photos.setTableName("CabStyleDetailAC");
    photos.setKey(fixtures::catalogKey());
    photos.setIndexName("PRIMARY");
    photos.open();
    int count = 0;
    for (photos.first(); !photos.eof(); photos.next()) {
        SCOPED_TRACE(photos.field("ImageAbbrev").asString());
        const db::Value &v = photos.field("StyleImage").value();
        ASSERT_TRUE(v.isBlob());
        int w = 0, h = 0;
        ASSERT_TRUE(jpegSize(std::get<db::Blob>(v.storage()).bytes, w, h));
        // The styles' own photos are 96 x 128; two photos keyed by a room's key are larger
        // and smaller than the photo panel.
        const std::string abbrev = photos.field("ImageAbbrev").asString();
        const std::pair<int, int> expected = abbrev == "SHKF5"   ? std::pair(800, 600)
                                             : abbrev == "RPLR5" ? std::pair(100, 80)
                                                                 : std::pair(96, 128);
        EXPECT_EQ(std::pair(w, h), expected);
        ++count;
    }
    EXPECT_GE(count, 9);
}

TEST(DemoInstallation, AdsIniMapsTheAliasesToFoldersOfTheInstallation)
{
    fixtures::ScratchDir dir;
    const auto layout = demo::makeInstallationFolders(dir.path() / "install");
    const text::IniFile ini(layout.adsIni());
    const std::pair<const char *, fs::path> aliases[] = {{"QdPricing", layout.pricing()},
                                                         {"QdQuotes", layout.quotes()},
                                                         {"QdEMail", layout.email()}};
    for (const auto &[alias, folder] : aliases) {
        const std::string value = ini.readString("Databases", alias, "Error");
        const auto semicolon = value.find(';');
        ASSERT_NE(semicolon, std::string::npos) << alias;
        const fs::path resolved = layout.adsIni().parent_path() / value.substr(0, semicolon);
        EXPECT_TRUE(fs::is_directory(resolved)) << alias;
        EXPECT_EQ(fs::canonical(resolved), fs::canonical(folder)) << alias;
    }
    EXPECT_TRUE(fs::is_directory(layout.downloads()));
    EXPECT_TRUE(fs::is_directory(layout.logFiles()));
    // Without an entry the update check asks for the maker's general version file.
    EXPECT_EQ(ini.readString("Databases", "UpdateFileName", "none"), "none");
}

} // namespace
