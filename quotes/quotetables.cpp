// The table descriptions of the quote store. Column order is part of the layout: copies,
// imports and restores move rows field by field by position.

#include "quotes/quoteschema.h"
#include "quotes/userpassword.h"

#include <algorithm>
#include <array>

namespace quotes {
namespace {

using enum db::ColumnType;
// Short alias so optional columns fit in the brace lists, as in {"RoomParmHeight", ShortInt, 0,
// Optional}, where 0 is the width for a non-Char column.
constexpr db::Presence Optional = db::Presence::Optional;

// The ship-to address: the same columns in the quote header, the dealer row and the
// address book, so that an address copies between them field by field.
constexpr auto kShipAddress = std::to_array<db::ColumnDesc>({
    {"ShipName", Char, 30},
    {"ShipAddress1", Char, 25},
    {"ShipAddress2", Char, 25},
    {"ShipCity", Char, 20},
    {"ShipState", Char, 2},
    {"ShipZip", Char, 10},
    {"ShipContact", Char, 30},
    {"ShipPhone", Char, 15},
    {"ShipCellular", Char, 15},
    {"ShipBeeper", Char, 15},
});

// The columns of several blocks, one after the other.
template <size_t... N> constexpr auto join(const std::array<db::ColumnDesc, N> &...blocks)
{
    // The result's size is the sum of the block sizes. kHeaders, for example, joins 21 + 10 + 28
    // columns into 59.
    std::array<db::ColumnDesc, (N + ...)> all{};
    // The fold below copies each block at offset `at` and then advances `at` by that block's size.
    // The comma fold runs left to right, so columns keep the order of the arguments.
    size_t at = 0;
    ((std::copy(blocks.begin(), blocks.end(), all.begin() + at), at += N), ...);
    // Being constexpr, join runs at compile time for each constexpr table below, so no joining
    // happens at run time.
    return all;
}

// A described block as the description's list.
template <typename Block> auto all(const Block &block)
{
    // Works for both C arrays and std::array through std::begin/std::end. Class template argument
    // deduction gives a vector of the element type, a copy that each TableDesc owns.
    return std::vector(std::begin(block), std::end(block));
}

// One column per line, in file order.
// clang-format off
constexpr auto kHeaders = join(std::to_array<db::ColumnDesc>({
    {"QuoteNo", Integer},
    {"PriceVers", Char, 4},
    {"PONo", Char, 30},
    {"InvoiceNo", Integer},
    {"Archived", Logical},
    {"QuoteTitle", Char, 80},
    {"QuoteDate", Date},
    {"EarlyDeliveryDate", Date},
    {"LateDeliveryDate", Date},
    {"InstallDate", Date},
    {"RoomCount", ShortInt},
    {"LastName", Char, 30},
    {"FirstName", Char, 30},
    {"Address1", Char, 30},
    {"Address2", Char, 30},
    {"City", Char, 30},
    {"State", Char, 2},
    {"Zip", Char, 10},
    {"HomePhone", Char, 15},
    {"BusPhone", Char, 15},
    {"SalesPersn", Char, 20},
}), kShipAddress, std::to_array<db::ColumnDesc>({
    {"RushOrder", Logical},
    {"Comment1", Char, 70},
    {"Comment2", Char, 70},
    {"Comment3", Char, 70},
    {"EmailStatus", Char, 70},
    {"Replacement", Logical},
    {"OriginalOrderNo", Char, 10},
    {"OriginalPONo", Char, 25},
    {"QuoteMult", Double},
    {"DealerMult", Double},
    {"Editing", Logical},
    {"CurrentEditor", Char, 50},
    {"Discounted", Logical},
    {"DiscAmt", Double},
    {"OrderType", Char, 20},
    {"SpecialCode", Char, 10},
    {"Notes", Memo},
    {"EffectiveDate", Date},
    {"SalesManId", Char, 6},
    {"CustomerTotal", Double},
    {"DealerTotal", Double},
    {"ShipMethod", Char, 20},
    {"Marketing", Char, 20},
    {"WinVersion", Char, 20},
    {"ScreenRes", Char, 20},
    {"CellPhone", Char, 15},
    {"ProgramType", Char, 5},
    {"SixWeekLeadTime", Logical},
}));
// The quote manager searches the three text indexes with what the dealer types, in any case.
constexpr db::IndexDesc kHeadersIdx[] = {
    {"PRIMARY", "QuoteNo", true},
    {"PONO", "PONo", false, true},
    {"QUOTETITLE", "QuoteTitle", false, true},
    {"LASTNAME", "LastName", false, true},
};

// Each room parameter is stored twice: its choice number in "Parm" + number and its
// abbreviation in the column named by the parameter's code.
constexpr db::ColumnDesc kRooms[] = {
    {"QuoteNo", Integer},
    {"RoomId", ShortInt},
    {"RoomNo", ShortInt},
    {"RoomName", Char, 20},
    {"DuoTone", Logical},
    {"Parm1", ShortInt},
    {"Parm2", ShortInt},
    {"Parm3", ShortInt},
    {"Parm4", ShortInt},
    {"Parm5", ShortInt},
    {"Parm6", ShortInt},
    {"Parm7", ShortInt},
    {"Parm8", ShortInt},
    {"Parm9", ShortInt},
    {"Parm10", ShortInt},
    {"Parm11", ShortInt},
    {"Parm12", ShortInt},
    {"Parm13", ShortInt},
    {"STY", Char, 10},
    {"FIN", Char, 10},
    {"FOP", Char, 10},
    {"FN1", Char, 10},
    {"FO1", Char, 10},
    {"FN2", Char, 10},
    {"FO2", Char, 10},
    {"HIN", Char, 10},
    {"DRA", Char, 10},
    {"HAN", Char, 10},
    {"HDO", Char, 10},
    {"HDR", Char, 10},
    {"PAK", Char, 10},
    {"FSN", Char, 10},
    {"Parm14", ShortInt},
    {"FS1", Char, 10},
    {"Parm15", ShortInt},
    {"FS2", Char, 10},
    {"Parm16", ShortInt},
    {"FPR", Char, 10},
    {"Parm17", ShortInt},
    {"CustomerTotal", Double},
    {"DealerTotal", Double},
    {"CustomFIN", Char, 10},
    {"CustomFN1", Char, 10},
    {"CustomFN2", Char, 10},
    {"CBX", Char, 10},
    {"Parm18", ShortInt},
    {"UPD", Char, 10},
    {"Parm19", Integer},
    {"DRF", Char, 10},
    {"Parm20", Integer},
    {"SPC", Char, 10},
    {"Parm21", Integer},
    {"CAT", Char, 10},
    {"Parm22", Integer},
    {"EXT", Char, 10},
    {"Parm23", ShortInt},
    {"CUPD", Char, 10},
    {"Parm24", Integer},
    {"CLOD", Char, 10},
    {"Parm25", Integer},
    {"CDFS", Char, 10},
    {"Parm26", Integer},
    {"CDFD", Char, 10},
    {"Parm27", Integer},
    {"COE-U", Char, 10},
    {"Parm28", ShortInt},
    {"CIE-U", Char, 10},
    {"Parm29", ShortInt},
    {"CSW-U", Char, 10},
    {"Parm30", ShortInt},
    {"CPN-U", Char, 10},
    {"Parm31", ShortInt},
    {"COE-L", Char, 10},
    {"Parm32", ShortInt},
    {"CIE-L", Char, 10},
    {"Parm33", ShortInt},
    {"CSW-L", Char, 10},
    {"Parm34", ShortInt},
    {"CPN-L", Char, 10},
    {"Parm35", ShortInt},
    {"COE-S", Char, 10},
    {"Parm36", ShortInt},
    {"CIE-S", Char, 10},
    {"Parm37", ShortInt},
    {"CSW-S", Char, 10},
    {"Parm38", ShortInt},
    {"CPN-S", Char, 10},
    {"Parm39", ShortInt},
    {"COE-D", Char, 10},
    {"Parm40", ShortInt},
    {"CIE-D", Char, 10},
    {"Parm41", ShortInt},
    {"CSW-D", Char, 10},
    {"Parm42", ShortInt},
    {"CPN-D", Char, 10},
    {"Parm43", ShortInt},
    {"FCB", Char, 10},
    {"Parm44", Integer},
};
// Index fields are listed in one string, separated by ";". This index covers QuoteNo and then
// RoomId.
constexpr db::IndexDesc kRoomsIdx[] = {
    // Unique in new files; older files whose index is not unique are accepted as they are.
    {"PRIMARY", "QuoteNo;RoomId", true},
};

// The part rows of a room. Their key below adds PartId under the room's QuoteNo and RoomId.
constexpr db::ColumnDesc kParts[] = {
    {"QuoteNo", Integer},
    {"RoomId", ShortInt},
    {"PartId", ShortInt},
    {"GroupNo", ShortInt},
    {"ClassNo", ShortInt},
    {"Qty", ShortInt},
    {"PartName", Char, 16},
    {"ModsMask", Integer},
    {"FinishSType", ShortInt},
    {"HingeSType", ShortInt},
    {"BlindSType", ShortInt},
    {"ModCount", ShortInt},
    {"DrwCt4", ShortInt},
    {"DrwCt7", ShortInt},
    {"DrwAmt4", Double},
    {"DrwAmt7", Double},
    {"HingeCt", ShortInt},
    {"HingeAmt", Double},
    {"ShipUnit", Double},
    {"Cubes", Double},
    {"FEAmt", Double},
    {"ListPrice", Double},
    {"ModsAmt", Double},
    {"DoorPullCt", ShortInt},
    {"DrwPullCt", ShortInt},
    {"GripCT", ShortInt},
    {"GripAmt", Double},
    {"CNA", Logical},
    {"PONC", Char, 40},
    {"TotalPrice", Double},
    {"PartType", ShortInt},
    {"Height", Double},
    {"Width", Double},
    {"ModsMask2", Integer},
    {"PartStyle", Char, 10},
    {"PartFinish", Char, 30},
    {"FinEndsCt", Integer},
    {"UpperDoorCt", ShortInt},
    {"UpperDoorAmt", Double},
    {"LowerDoorCt", ShortInt},
    {"LowerDoorAmt", Double},
    {"TallDoorCt", ShortInt},
    {"TallDoorAmt", Double},
    {"DFCt", ShortInt},
    {"DFAmt", Double},
    {"DeepDFCt", Integer},
    {"DeepDFAmt", Double},
};
// ROOMIDINDEX has no unique flag, because the same RoomId recurs in every quote.
constexpr db::IndexDesc kPartsIdx[] = {
    {"PRIMARY", "QuoteNo;RoomId;PartId", true},
    {"ROOMIDINDEX", "RoomId"},
};

// The modification rows of a part, one key level below the parts: QuoteNo, RoomId, PartId, then
// ModId.
constexpr db::ColumnDesc kMods[] = {
    {"QuoteNo", Integer},
    {"RoomId", ShortInt},
    {"PartId", ShortInt},
    {"ModId", ShortInt},
    {"ModCode", Char, 6},
    {"ModNo", ShortInt},
    {"ModQty", ShortInt},
    {"ModDimens", Double},
    {"NoStiles", ShortInt},
    {"ModSide", Char, 6},
    {"ModPrompt", ShortInt},
    {"ModComment", Char, 60},
    {"SingleLP", Double},
    {"ListPrice", Double},
    {"MNA", Logical},
    {"ModStyle", Char, 30},
    {"ModFinish", Char, 30},
};
// MODCODEINDEX orders the rows by ModCode alone and is not unique.
constexpr db::IndexDesc kModsIdx[] = {
    {"PRIMARY", "QuoteNo;RoomId;PartId;ModId", true},
    {"MODCODEINDEX", "ModCode"},
};

// The add-on amounts use the Money type, while the part and room amounts above use Double.
constexpr db::ColumnDesc kAddOns[] = {
    {"QuoteNo", Integer},
    {"AddOnId", ShortInt},
    {"RoomId", ShortInt},
    {"Qty", ShortInt},
    {"AddOnName", Char, 30},
    {"AddOnPrice", Money},
    {"WithTax", Logical},
    {"AddOnTax", Money},
    {"TPrice", Money},
    {"NTPrice", Money},
};
// In the primary key AddOnId comes before RoomId. QUOTEROOM, which is not unique, orders the
// add-ons by quote and then by room.
constexpr db::IndexDesc kAddOnsIdx[] = {
    {"PRIMARY", "QuoteNo;AddOnId;RoomId", true},
    {"QUOTEROOM", "QuoteNo;RoomId"},
};

// Older dealer tables lack the optional columns; their accessors answer with defaults.
constexpr auto kDealer = join(std::to_array<db::ColumnDesc>({
    {"LastQuoteNo", Integer},
    {"CurrentQuoteNo", Integer},
    {"OnExitQuoteNo", Integer},
    {"CustomerNo", Integer}, // six digits; older stores have a ShortInt (quoteschema.cpp)
    {"Quoteline1", Char, 50},
    {"QuoteLine2", Char, 50},
    {"QuoteLine3", Char, 50},
    {"QuoteLine4", Char, 50},
    {"QuoteLine5", Char, 50},
    {"CompanyName", Char, 30},
    {"BusAddress1", Char, 25},
    {"BusAddress2", Char, 25},
    {"BusCity", Char, 20},
    {"BusState", Char, 2},
    {"BusZip", Char, 10},
    {"BusPhone", Char, 15},
    {"BusFax", Char, 15},
    {"EMail", Char, 40},
    {"BusContact", Char, 30},
}), kShipAddress, std::to_array<db::ColumnDesc>({
    {"ActiveQMultpl", Double},
    {"QuoteMultpl1", Double},
    {"QuoteMultpl2", Double},
    {"QuoteMultpl3", Double},
    {"QuoteMultpl4", Double},
    {"ActiveDMultpl", Double},
    {"DealerMultpl1", Double},
    {"DealerMultpl2", Double},
    {"DealerMultpl3", Double},
    {"DealerMultpl4", Double},
    {"DealerMultpl5", Double},
    {"DealerMultpl6", Double},
    {"ShowInstallPrice", Logical},
    {"DInstallType", Char, 15},
    {"DInstallFactor", Double},
    {"ShowFreightPrice", Logical},
    {"DFreightFactor", Double},
    {"DFreightMin", Double},
    {"ShowDealerCost", Logical},
    {"SalesTax", Double},
    {"PageLength", Integer},
    {"AskDisk", Logical},
    {"DiskDrive", Char, 3},
    {"PkgDefault", ShortInt},
    {"TaxOnFreight", Logical},
    {"EMailHostName", Char, 60},
    {"EMailSendTo", Char, 60},
    {"EMailReplyTo", Char, 60},
    {"EMailUserId", Char, 60},
    {"EMailSMTPPortId", Char, 10},
    {"DFreightMax", Double},
    {"PassWord", Char, 8},
    {"EMailHostNameSec", Char, 60, Optional},
    {"EMailUserIdSec", Char, 60, Optional},
    {"EMailHostNameThird", Char, 60, Optional},
    {"EMailUserIdThird", Char, 60, Optional},
    {"TTPartIdLoc", ShortInt},
    {"TTPartNameLoc", ShortInt},
    {"TTPartQtyLoc", Integer},
    {"TTPartFSLoc", ShortInt},
    {"TTPartHSLoc", ShortInt},
    {"TTPartBSLoc", ShortInt},
    {"RoomParmHeight", ShortInt, 0, Optional},
    {"SixWeekLeadTimeDefault", Logical},
    {"TTPartMCLoc", ShortInt, 0, Optional},
    {"SearchTextSize", Integer, 0, Optional},
}));
// Dealer is keyed on CustomerNo without the unique flag. createQuoteStore writes one row into it.
constexpr db::IndexDesc kDealerIdx[] = {
    {"PRIMARY", "CustomerNo"},
};

// The counter table has one column and no index. Its single row is written by addCounterRow in
// quotestore.cpp.
constexpr db::ColumnDesc kControl[] = {
    {"QuoteNo", Integer},
};

// The ship-to book reuses kShipAddress unchanged at its start, followed by a Default flag and a
// RecNo.
constexpr auto kShipTo = join(kShipAddress, std::to_array<db::ColumnDesc>({
    {"Default", Logical},
    {"RecNo", ShortInt},
}));
// Three separate single-column indexes, none unique and none named PRIMARY.
constexpr db::IndexDesc kShipToIdx[] = {
    {"SHIPNAME", "ShipName"},
    {"Default", "Default"},
    {"RecNo", "RecNo"},
};

// A list of room names with one Char column of width 20, the same width as RoomName in kRooms.
constexpr db::ColumnDesc kRoomNames[] = {
    {"RoomName", Char, 20},
};
// Single non-unique index on the one column.
constexpr db::IndexDesc kRoomNamesIdx[] = {
    {"ROOMNAME", "RoomName"},
};

// Surcharges by style abbreviation and species, each with a ForecastDate.
constexpr db::ColumnDesc kForecast[] = {
    {"StyleAbbrev", Char, 3},
    {"SpecieColumn", Char, 3},
    {"ForecastDate", Date},
    {"Surcharge", Double},
};
// PRIMARY here carries no unique flag, so StyleAbbrev orders the rows without forbidding
// duplicates.
constexpr db::IndexDesc kForecastIdx[] = {
    {"PRIMARY", "StyleAbbrev"},
    {"SPECIES", "SpecieColumn"},
};

// Per-room amounts, one row per style name.
constexpr db::ColumnDesc kAcrossAllStyles[] = {
    {"RoomID", ShortInt},
    {"StyleName", Char, 40},
    {"Amount", Double},
};
// PRIMARY pairs each room with a style name and has no unique flag.
constexpr db::IndexDesc kAcrossAllStylesIdx[] = {
    {"PRIMARY", "RoomID;StyleName"},
    // The rows of each room by price.
    {"SECONDARY", "RoomID;Amount"},
};

constexpr db::ColumnDesc kUserInfo[] = {
    {"SalesmanId", Char, 6},
    {"MachineName", Char, 16},
    {"UserName", Char, 20},
    {"Password", Char, kStoredPasswordWidth}, // a salted hash (userpassword.h)
    {"SeeAllQuotes", Logical},
    {"AllowTransmit", Logical},
    {"ShowReports", Logical},
    {"UseClientSettings", Logical},
};
// fUserExists opens UserInfo on this index and looks users up with findKey on SalesmanId.
constexpr db::IndexDesc kUserInfoIdx[] = {
    {"PRIMARY", "SalesmanId"},
};

// Followed by one Logical column per user, "C" + the user id.
constexpr db::ColumnDesc kClientSettings[] = {
    {"OptionName", Char, 40},
    {"CDefault", Logical},
    {"CManager", Logical},
};
// pWriteToMasterClient and fGetClientDataOf find rows by OptionName through this index.
constexpr db::IndexDesc kClientSettingsIdx[] = {
    {"PRIMARY", "OptionName"},
};

// Category up to 20 characters and value up to 15. A longer value does not fit the VersionInfo
// column as declared.
constexpr db::ColumnDesc kVersionInfo[] = {
    {"VersionCategory", Char, 20},
    {"VersionInfo", Char, 15},
};
// fGetVersionInfo and openVersionTable look rows up by category through this index.
constexpr db::IndexDesc kVersionInfoIdx[] = {
    {"PRIMARY", "VersionCategory"},
};

// The working list of a transfer set; every list table of a set is a copy of it. FileName
// holds a transmit list's first row (a 60-character reply-to address, "$" and the 8-character
// password) and a set's longest names; lists of older installations have 30 and read alike.
constexpr db::ColumnDesc kImportList[] = {
    {"FileName", Char, 70},
    {"FileSize", Integer},
};

// Reference tables that only SQL reads.
constexpr db::ColumnDesc kPosFracDec[] = {
    {"Position", Integer},
    {"Fraction", Char, 10},
    {"Decimal", Double},
};
// Followed by one Logical column per program that offers the code ("VP" for this one).
constexpr db::ColumnDesc kPONCCodes[] = {
    {"Class", Integer},
    {"Code", Char, 10},
    {"PONC", Char, 40},
    {"Headings", Char, 40},
    {"VP", Logical},
};

// clang-format on

// In the order the store creates them.
std::vector<db::TableDesc> describeTables()
{
    // 18 tables. 13 of them have inTemplates set; CabStyleForecast, AcrossAllStyles, both
    // PosFracDec tables and PONCCodes do not. QuoteControl, ImportList, the two PosFracDec tables
    // and PONCCodes have no index. ImportList alone sets encrypted to false. ClientSettings and
    // PONCCodes allow trailing columns beyond those listed. PosFracDec and PosFracDecMetric share
    // one column list.
    return {
        {.name = "Dealer",
         .columns = all(kDealer),
         .indexes = all(kDealerIdx),
         .inTemplates = true},
        {.name = "QuoteHeaders",
         .columns = all(kHeaders),
         .indexes = all(kHeadersIdx),
         .inTemplates = true},
        {.name = "QuoteRooms",
         .columns = all(kRooms),
         .indexes = all(kRoomsIdx),
         .inTemplates = true},
        {.name = "QuoteParts",
         .columns = all(kParts),
         .indexes = all(kPartsIdx),
         .inTemplates = true},
        {.name = "QuoteMods", .columns = all(kMods), .indexes = all(kModsIdx), .inTemplates = true},
        {.name = "QuoteAddOns",
         .columns = all(kAddOns),
         .indexes = all(kAddOnsIdx),
         .inTemplates = true},
        {.name = "QuoteRoomNames",
         .columns = all(kRoomNames),
         .indexes = all(kRoomNamesIdx),
         .inTemplates = true},
        {.name = "QuoteControl", .columns = all(kControl), .inTemplates = true},
        {.name = "QuoteShipTo",
         .columns = all(kShipTo),
         .indexes = all(kShipToIdx),
         .inTemplates = true},
        {.name = "CabStyleForecast", .columns = all(kForecast), .indexes = all(kForecastIdx)},
        {.name = "AcrossAllStyles",
         .columns = all(kAcrossAllStyles),
         .indexes = all(kAcrossAllStylesIdx)},
        {.name = "UserInfo",
         .columns = all(kUserInfo),
         .indexes = all(kUserInfoIdx),
         .inTemplates = true},
        {.name = "ClientSettings",
         .columns = all(kClientSettings),
         .indexes = all(kClientSettingsIdx),
         .inTemplates = true,
         .trailing = db::TrailingColumns::UserSettings},
        {.name = "VersionInfo",
         .columns = all(kVersionInfo),
         .indexes = all(kVersionInfoIdx),
         .inTemplates = true},
        {.name = "ImportList",
         .columns = all(kImportList),
         .encrypted = false,
         .inTemplates = true},
        {.name = "PosFracDec", .columns = all(kPosFracDec)},
        {.name = "PosFracDecMetric", .columns = all(kPosFracDec)},
        {.name = "PONCCodes",
         .columns = all(kPONCCodes),
         .trailing = db::TrailingColumns::AnyLogical},
    };
}

} // namespace

// The span refers to a static vector, so it stays valid for the rest of the program.
std::span<const db::TableDesc> quoteTables()
{
    // Built on the first call only; initialising a function-local static is thread-safe in C++.
    static const std::vector<db::TableDesc> tables = describeTables();
    // The vector converts to a span without copying.
    return tables;
}

} // namespace quotes
