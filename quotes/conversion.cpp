// TQuote: converting a quote's catalog numbers to the catalog's price version.
//
// Map: stored rows and their changes; the catalog side (look-ups kept for one conversion);
// modifications, parts, rooms; the walk; the single-row conversions.
//
// Every conversion reads the rows it converts, works out the new numbers in the catalog and
// writes only the columns whose value changes, by statement, in one transaction: a quote is
// never left labelled with one version while holding another version's numbers.

#include "quotes/quote.h"

#include "catalog/catalog.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/text/strings.h"
#include "platform/ui/held_messages.h"
#include "platform/ui/prompts.h"
#include "quotes/quoteschema.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

// --- stored rows and their changes ------------------------------------------------------------

// Hashes a column name as written, for look-ups by a std::string_view.
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const
    {
        return std::hash<std::string_view>{}(name);
    }
};

// One stored row: its columns by name (without regard to case) as the file holds them. The
// rows of one query share their column names.
class Row
{
public:
    using Columns = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;

    static std::shared_ptr<const Columns> columnsOf(const std::vector<std::string> &names)
    {
        auto columns = std::make_shared<Columns>();
        for (std::size_t i = 0; i < names.size(); ++i)
            columns->emplace(names[i], i);
        return columns;
    }
    static Row fromQuery(const db::Query &q, std::shared_ptr<const Columns> columns)
    {
        Row row;
        row.m_columns = std::move(columns);
        for (int i = 0; i < q.fieldCount(); ++i)
            row.m_values.push_back(q.field(i));
        return row;
    }
    static Row fromTable(db::Table &t)
    {
        Row row;
        std::vector<std::string> names;
        for (int i = 0; i < t.fieldCount(); ++i) {
            const db::Field field = t.field(i);
            names.push_back(field.name());
            row.m_values.push_back(field.value());
        }
        row.m_columns = columnsOf(names);
        return row;
    }
    bool has(std::string_view column) const { return position(column) != npos; }
    const db::Value &value(std::string_view column) const
    {
        static const db::Value null;
        const std::size_t at = position(column);
        return at == npos ? null : m_values[at];
    }
    std::string text(std::string_view column) const { return value(column).asString(); }
    int integer(std::string_view column) const { return int(value(column).asInt()); }

private:
    static constexpr std::size_t npos = std::size_t(-1);
    // The column's place: as written, else without regard to case.
    std::size_t position(std::string_view column) const
    {
        if (const auto it = m_columns->find(column); it != m_columns->end())
            return it->second;
        for (const auto &[name, at] : *m_columns)
            if (text::iequals(name, column))
                return at;
        return npos;
    }
    std::shared_ptr<const Columns> m_columns;
    std::vector<db::Value> m_values;
};

// The columns of one row that change, in the order they were set (a column set twice keeps
// its last value).
class Change
{
public:
    void set(const std::string &column, db::Value value)
    {
        for (auto &[name, v] : m_sets)
            if (text::iequals(name, column)) {
                v = std::move(value);
                return;
            }
        m_sets.emplace_back(column, std::move(value));
    }
    // Sets the text / number only when it differs from what the row holds (a NULL reads as
    // "" and 0), so a quote whose numbers did not change is not written at all.
    void text(const Row &row, const std::string &column, const std::string &value)
    {
        if (row.text(column) != value)
            set(column, value.empty() ? db::Value() : db::Value(value));
    }
    void number(const Row &row, const std::string &column, std::int64_t value)
    {
        if (row.value(column).asInt() != value)
            set(column, db::Value(static_cast<long long>(value)));
    }
    bool empty() const { return m_sets.empty(); }
    const std::vector<std::pair<std::string, db::Value>> &sets() const { return m_sets; }

private:
    std::vector<std::pair<std::string, db::Value>> m_sets;
};

// The value as `table`'s column stores it: a Char cut to its width, a number checked against
// the column's range. Raises db::ValueError for a number the column cannot hold, which a
// statement would otherwise store whole.
db::Value fitted(const db::TableDesc &table, const std::string &column, const db::Value &value)
{
    const auto desc = std::find_if(table.columns.begin(), table.columns.end(),
                                   [&](const db::ColumnDesc &c) { return c.covers(column); });
    if (desc == table.columns.end())
        throw db::FieldNotFound(column, std::string(table.name));
    if (value.isNull())
        return value;
    switch (desc->type) {
    case db::ColumnType::Char: {
        std::string s = db::fitChar(value.asString(), desc->width);
        return s.empty() ? db::Value() : db::Value(std::move(s));
    }
    case db::ColumnType::ShortInt:
    case db::ColumnType::Integer: {
        const std::int64_t n = value.asInt();
        const std::int64_t limit = desc->type == db::ColumnType::ShortInt ? 32767 : 2147483647;
        if (n < -limit - 1 || n > limit)
            throw db::ValueError("value " + std::to_string(n) + " out of range for column " +
                                     column,
                                 std::string(table.name));
        return value;
    }
    default:
        return value;
    }
}

// Writes a change of the row of `tableName` that `key` (column, value pairs) names.
void writeChange(db::Database &sql, std::string_view tableName,
                 const std::vector<std::pair<std::string, db::Value>> &key, const Change &change)
{
    if (change.empty())
        return;
    const db::TableDesc &table = quotes::quoteTable(tableName);
    std::string statement;
    statement.reserve(256);
    statement.append("UPDATE ").append(db::quoteName(tableName)).append(" SET ");
    db::Params params;
    params.reserve(change.sets().size() + key.size());
    for (const auto &[column, value] : change.sets()) {
        statement.append(params.empty() ? "" : ", ").append(db::quoteName(column)).append(" = ?");
        params.push_back(fitted(table, column, value));
    }
    const std::size_t sets = params.size();
    for (const auto &[column, value] : key) {
        statement.append(params.size() == sets ? " WHERE " : " AND ")
            .append(db::quoteName(column))
            .append(" = ?");
        params.push_back(value);
    }
    sql.exec(statement, params);
}

std::string parmColumn(int parmNo)
{
    return "Parm" + std::to_string(parmNo);
}

// --- the catalog side --------------------------------------------------------------------------

using Lookup = void (TCatalog::*)(const std::string &, int &);

// The choices a room's generic parameters are judged with, in the order the catalog takes them.
enum Kept {
    Style,
    Box,
    UpperDoor,
    DrawerFront,
    Species,
    CatalogNo,
    CustUp,
    CustLo,
    CustShallow,
    CustDeep,
    None
};

struct Special
{
    const char *code;
    Lookup lookup;
    Kept kept;
};

// The special room parameters in the order they are converted; STY first, CAT last.
constexpr std::array<Special, 25> kSpecials{{
    {"STY", &TCatalog::pGetNewSTYInfo, Style},
    {"CBX", &TCatalog::pGetNewCBXInfo, Box},
    {"UPD", &TCatalog::pGetNewUPDInfo, UpperDoor},
    {"DRF", &TCatalog::pGetNewDRFInfo, DrawerFront},
    {"SPC", &TCatalog::pGetNewSPCInfo, Species},
    {"CUPD", &TCatalog::pGetNewCUPDInfo, CustUp},
    {"COE-U", &TCatalog::pGetNewCOEInfo, None},
    {"CIE-U", &TCatalog::pGetNewCIEInfo, None},
    {"CSW-U", &TCatalog::pGetNewCSWInfo, None},
    {"CPN-U", &TCatalog::pGetNewCPNInfo, None},
    {"CLOD", &TCatalog::pGetNewCLODInfo, CustLo},
    {"COE-L", &TCatalog::pGetNewCOEInfo, None},
    {"CIE-L", &TCatalog::pGetNewCIEInfo, None},
    {"CSW-L", &TCatalog::pGetNewCSWInfo, None},
    {"CPN-L", &TCatalog::pGetNewCPNInfo, None},
    {"CDFS", &TCatalog::pGetNewCDFSInfo, CustShallow},
    {"COE-S", &TCatalog::pGetNewCOEInfo, None},
    {"CIE-S", &TCatalog::pGetNewCIEInfo, None},
    {"CSW-S", &TCatalog::pGetNewCSWInfo, None},
    {"CPN-S", &TCatalog::pGetNewCPNInfo, None},
    {"CDFD", &TCatalog::pGetNewCDFDInfo, CustDeep},
    {"COE-D", &TCatalog::pGetNewCOEInfo, None},
    {"CIE-D", &TCatalog::pGetNewCIEInfo, None},
    {"CSW-D", &TCatalog::pGetNewCSWInfo, None},
    {"CPN-D", &TCatalog::pGetNewCPNInfo, None},
}};
constexpr Special kCatalog{"CAT", &TCatalog::pGetNewCATInfo, CatalogNo};

bool isSpecial(std::string_view code)
{
    return code == kCatalog.code || std::any_of(kSpecials.begin(), kSpecials.end(),
                                                [&](const Special &s) { return code == s.code; });
}

// What the catalog answers during one conversion. The catalog does not change meanwhile, so
// each parameter number, part, modification, translation and choice is looked up once.
class CatalogSide
{
public:
    explicit CatalogSide(TCatalog &catalog) : m_catalog(catalog)
    {
        // The parameters the catalog counts, in number order, whatever index is set.
        db::Table &parms = catalog.dataset(CatalogDs::RmParms);
        const std::int64_t at = parms.bookmark();
        for (parms.first(); !parms.eof(); parms.next())
            m_parms.emplace_back(int(parms.field("ParmNo").asInt()),
                                 parms.field("ParmCode").asString());
        parms.gotoBookmark(at);
        std::sort(m_parms.begin(), m_parms.end());
    }

    TCatalog &catalog() { return m_catalog; }
    const std::vector<std::pair<int, std::string>> &parms() const { return m_parms; }

    int parmNo(const std::string &code)
    {
        const auto it = m_parmNos.find(code);
        if (it != m_parmNos.end())
            return it->second;
        return m_parmNos[code] = m_catalog.GetParmNo(code);
    }

    struct Part
    {
        bool found = false;
        int group = 0, cls = 0, mask1 = 0, mask2 = 0;
    };
    const Part &part(const std::string &name)
    {
        const auto it = m_parts.find(name);
        if (it != m_parts.end())
            return it->second;
        Part p;
        if (m_catalog.FindPart(name))
            p = {true, m_catalog.fGetCabGroupNo(), m_catalog.CabClassNo(),
                 m_catalog.fGetMaskEditModsMask("1"), m_catalog.fGetMaskEditModsMask("2")};
        return m_parts[name] = p;
    }
    // The modifications of a part the catalog lacks are looked up in group 1.
    int modGroup(const std::string &partName)
    {
        const Part &p = part(partName);
        return p.found ? p.group : 1;
    }
    // The number of a special code's value (the code's look-up).
    int specialNo(const Special &s, const std::string &value)
    {
        const auto key = std::make_pair(std::string(s.code), value);
        const auto it = m_specials.find(key);
        if (it != m_specials.end())
            return it->second;
        int number = 0;
        (m_catalog.*s.lookup)(value, number);
        return m_specials[key] = number;
    }
    // The translation table's value for a code and an old style; `matched` tells whether a
    // row matched.
    std::string translation(const std::string &oldStyle, const std::string &code, bool &matched)
    {
        const auto key = std::make_pair(oldStyle, code);
        auto it = m_translations.find(key);
        if (it == m_translations.end()) {
            bool found = false;
            std::string value = m_catalog.fGetRmParmTranslateValue(oldStyle, code, found);
            it = m_translations.emplace(key, std::make_pair(found, std::move(value))).first;
        }
        matched = it->second.first;
        return it->second.second;
    }
    // A generic parameter's number for its value, judged with the room's ten choices.
    int genericNo(const std::string &code, const std::string &value,
                  const std::array<int, None> &kept)
    {
        const auto key = std::make_tuple(code, value, kept);
        const auto it = m_generics.find(key);
        if (it != m_generics.end())
            return it->second;
        int number = 0;
        m_catalog.pGetNewChoiceInfo(code, value, kept[Style], kept[Box], kept[UpperDoor],
                                    kept[DrawerFront], kept[Species], kept[CatalogNo], kept[CustUp],
                                    kept[CustLo], kept[CustShallow], kept[CustDeep], number);
        return m_generics[key] = number;
    }
    int modNo(int group, const std::string &code)
    {
        const auto key = std::make_pair(group, code);
        const auto it = m_mods.find(key);
        if (it != m_mods.end())
            return it->second;
        return m_mods[key] = m_catalog.fGetModStrInteger(group, code);
    }

private:
    TCatalog &m_catalog;
    std::vector<std::pair<int, std::string>> m_parms;
    std::map<std::string, int> m_parmNos;
    std::map<std::string, Part> m_parts;
    std::map<std::pair<int, std::string>, int> m_mods;
    std::map<std::pair<std::string, std::string>, int> m_specials;
    std::map<std::pair<std::string, std::string>, std::pair<bool, std::string>> m_translations;
    std::map<std::tuple<std::string, std::string, std::array<int, None>>, int> m_generics;
};

// --- modifications, parts, rooms ------------------------------------------------------------

std::vector<std::pair<std::string, db::Value>> modKey(const Row &mod)
{
    return {{"QuoteNo", mod.value("QuoteNo")},
            {"RoomId", mod.value("RoomId")},
            {"PartId", mod.value("PartId")},
            {"ModId", mod.value("ModId")}};
}

std::vector<std::pair<std::string, db::Value>> partKey(const Row &part)
{
    return {{"QuoteNo", part.value("QuoteNo")},
            {"RoomId", part.value("RoomId")},
            {"PartId", part.value("PartId")}};
}

std::vector<std::pair<std::string, db::Value>> roomKey(const Row &room)
{
    return {{"QuoteNo", room.value("QuoteNo")}, {"RoomId", room.value("RoomId")}};
}

// The modification's number in the group of its part: written when it differs.
int convertMod(db::Database &sql, CatalogSide &side, const Row &mod, int group)
{
    const int n = side.modNo(group, mod.text("ModCode"));
    Change change;
    change.number(mod, "ModNo", n);
    writeChange(sql, "QuoteMods", modKey(mod), change);
    return n;
}

// Clears the bit of modification `modNo` in the two mask words (1-32 the first, 33-64 the
// second); a number outside 1..64 clears nothing.
void clearModBit(std::uint32_t (&masks)[2], int modNo)
{
    if (modNo < 1 || modNo > 64)
        return;
    masks[(modNo - 1) / 32] &= ~(std::uint32_t(1) << ((modNo - 1) % 32));
}

// The part's group and class from the catalog, and its masks as adding the part sets them
// with the bits of its modifications (`modNos`, already converted) cleared: the
// modifications dialog offers a mod by its bit, and the old version's bits would name other
// mods after a renumbering. A part the catalog lacks keeps its row and is reported.
void convertPart(db::Database &sql, CatalogSide &side, const Row &part,
                 const std::vector<int> &modNos)
{
    const std::string name = part.text("PartName");
    const CatalogSide::Part &found = side.part(name);
    if (!found.found) {
        ui::prompts().showMessage("The PartName \"" + name + "\" was not found !\r\r" +
                                  "Please choose another part from the parts list.");
        return;
    }
    std::uint32_t masks[2] = {std::uint32_t(found.mask1), std::uint32_t(found.mask2)};
    for (int n : modNos)
        clearModBit(masks, n);
    Change change;
    change.number(part, "GroupNo", found.group);
    change.number(part, "ClassNo", found.cls);
    change.number(part, "ModsMask", std::int32_t(masks[0]));
    change.number(part, "ModsMask2", std::int32_t(masks[1]));
    writeChange(sql, "QuoteParts", partKey(part), change);
}

class RoomConversion
{
public:
    RoomConversion(CatalogSide &side, const Row &room, std::vector<std::string> &problems)
        : m_side(side), m_catalog(side.catalog()), m_room(room), m_problems(problems),
          m_oldStyle(room.text("STY"))
    {
    }

    Change run()
    {
        for (const Special &s : kSpecials)
            special(s);
        catalogChoice();
        generics();
        if (m_discontinued > 0)
            ui::prompts().showMessage(
                "Please check the Rooms Page!!!\r\rSome of the Room Parameters for Room: " +
                m_room.text("RoomName") + "\rhave been Discontinued!");
        return m_change;
    }

private:
    // The translation table is consulted with the room's old style for every code, so a style
    // that maps to another can also force its box construction, doors and the rest. A row
    // that matches applies its value even when that is the old style's own text; an empty
    // value empties the parameter; without a row the room keeps its own value.
    std::string translated(const std::string &code)
    {
        bool matched = false;
        std::string value = m_side.translation(m_oldStyle, code, matched);
        return matched ? value : m_room.text(code);
    }

    // Whether the room has both columns of parameter `code` numbered `parmNo`; a missing one
    // is recorded and the parameter left as it is.
    bool columnsExist(const std::string &code, int parmNo)
    {
        for (const std::string &column : {code, parmColumn(parmNo)})
            if (column.empty() || !m_room.has(column)) {
                m_problems.push_back("room parameter " + code + " (" + std::to_string(parmNo) +
                                     "): the room table has no column " + column +
                                     ", so the conversion left it as it was");
                return false;
            }
        return true;
    }

    void store(const Special &s, int parmNo, const std::string &value, int number)
    {
        m_change.text(m_room, s.code, value);
        m_change.number(m_room, parmColumn(parmNo), number);
        if (s.kept != None)
            m_kept[s.kept] = number;
        // A choice the room loses is as discontinued as a generic one, so the dealer is told:
        // a value the new catalog does not have, or a chosen value a translation row empties.
        if (number == 0 && (!value.empty() || !m_room.text(s.code).empty()))
            ++m_discontinued;
    }

    void special(const Special &s)
    {
        // The style is always parameter 1; a code the catalog has no parameter for is skipped.
        const int parmNo = s.kept == Style ? 1 : m_side.parmNo(s.code);
        if (parmNo == 0 || !columnsExist(s.code, parmNo))
            return;
        const std::string value = translated(s.code);
        store(s, parmNo, value, m_side.specialNo(s, value));
    }

    // A room without a catalog takes the first catalog its new style allows.
    void catalogChoice()
    {
        if (!m_room.text("CAT").empty()) {
            special(kCatalog);
            return;
        }
        const int parmNo = m_side.parmNo(kCatalog.code);
        if (parmNo == 0 || !columnsExist(kCatalog.code, parmNo))
            return;
        std::string value;
        int number = 0;
        if (m_catalog.FindStyle(m_kept[Style])) {
            value = m_catalog.fCatalogLookup();
            number = m_side.specialNo(kCatalog, value);
        }
        store(kCatalog, parmNo, value, number);
    }

    // Every further parameter the catalog counts, by number; only its number is written.
    void generics()
    {
        for (const auto &[parmNo, code] : m_side.parms()) {
            if (parmNo < 2 || isSpecial(code))
                continue;
            if (!columnsExist(code, parmNo))
                continue;
            const std::string value = m_room.text(code);
            if (value.empty())
                continue;
            const int number = m_side.genericNo(code, value, m_kept);
            m_change.number(m_room, parmColumn(parmNo), number);
            if (number == 0)
                ++m_discontinued;
        }
    }

    CatalogSide &m_side;
    TCatalog &m_catalog;
    const Row &m_room;
    std::vector<std::string> &m_problems;
    const std::string m_oldStyle;
    std::array<int, None> m_kept{};
    int m_discontinued = 0;
    Change m_change;
};

void convertRoom(db::Database &sql, CatalogSide &side, const Row &room,
                 std::vector<std::string> &problems)
{
    writeChange(sql, "QuoteRooms", roomKey(room), RoomConversion(side, room, problems).run());
}

std::vector<Row> rows(db::Database &sql, const std::string &select, const db::Params &params)
{
    db::Query q = sql.query(select, params);
    std::vector<std::string> names;
    for (const db::Column &c : q.columns())
        names.push_back(c.name);
    const auto columns = Row::columnsOf(names);
    std::vector<Row> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back(Row::fromQuery(q, columns));
    return out;
}

const std::vector<std::string> kConvertedTables{"QuoteHeaders", "QuoteRooms", "QuoteParts",
                                                "QuoteMods"};

} // namespace

// --- the walk -----------------------------------------------------------------------------------

quotes::ConversionResult TQuote::pConvertQuoteInfo(const std::string &InVers,
                                                   const std::string &InVersDate)
{
    const int quoteNo = requireQuoteNo();
    TCatalog &catalog = catalogModule();
    if (catalog.OpenFailed || !text::iequals(catalog.priceVersion(), InVers))
        throw std::logic_error("The catalog is not open at price version " + InVers);
    const db::Value date = fVersionDateValue(InVersDate);
    quotes::ConversionResult result;
    ui::HeldMessages held;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), kConvertedTables);
        db::Database &sql = tx.database();
        Change label;
        label.set("PriceVers", InVers);
        label.set("EffectiveDate", date);
        writeChange(sql, "QuoteHeaders", {{"QuoteNo", quoteNo}}, label);

        const db::Params quote{quoteNo};
        const std::vector<Row> rooms =
            rows(sql, "SELECT * FROM QuoteRooms WHERE QuoteNo = ? ORDER BY RoomId", quote);
        const std::vector<Row> parts =
            rows(sql,
                 "SELECT QuoteNo, RoomId, PartId, PartName, GroupNo, ClassNo, ModsMask, ModsMask2 "
                 "FROM QuoteParts WHERE QuoteNo = ? ORDER BY RoomId, PartId",
                 quote);
        const std::vector<Row> mods = rows(sql,
                                           "SELECT QuoteNo, RoomId, PartId, ModId, ModCode, ModNo "
                                           "FROM QuoteMods WHERE QuoteNo = ? "
                                           "ORDER BY RoomId, PartId, ModId",
                                           quote);
        CatalogSide side(catalog);
        auto part = parts.begin();
        auto mod = mods.begin();
        for (const Row &room : rooms) {
            const int roomId = room.integer("RoomId");
            for (; part != parts.end() && part->integer("RoomId") <= roomId; ++part) {
                if (part->integer("RoomId") < roomId)
                    continue; // a part of no room of the quote is no part of the walk
                const int partId = part->integer("PartId");
                auto before = [&](const Row &m) {
                    return std::make_pair(m.integer("RoomId"), m.integer("PartId")) <
                           std::make_pair(roomId, partId);
                };
                while (mod != mods.end() && before(*mod))
                    ++mod;
                const int group = side.modGroup(part->text("PartName"));
                std::vector<int> modNos;
                for (; mod != mods.end() && mod->integer("RoomId") == roomId &&
                       mod->integer("PartId") == partId;
                     ++mod)
                    modNos.push_back(convertMod(sql, side, *mod, group));
                convertPart(sql, side, *part, modNos);
            }
            convertRoom(sql, side, room, result.problems);
        }
        tx.commit();
    }
    result.messages = held.release();
    refreshIfBrowsing(Headers);
    reloadDetails(std::nullopt, std::nullopt);
    if (Rooms.isOpen())
        Rooms.first();
    return result;
}

// --- single rows ------------------------------------------------------------------------------

void TQuote::pConvertQuoteMods()
{
    if (Mods.isEmpty())
        return;
    const Row mod = Row::fromTable(Mods);
    const std::optional<int> roomId = currentRoomId();
    const std::optional<int> partId = currentPartId();
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteMods"});
        CatalogSide side(catalogModule());
        convertMod(tx.database(), side, mod, side.modGroup(PartName()));
        tx.commit();
    }
    const std::int64_t at = Mods.bookmark();
    reloadDetails(roomId, partId);
    Mods.gotoBookmark(at);
}

void TQuote::pConvertQuoteParts()
{
    if (Parts.isEmpty())
        return;
    const Row part = Row::fromTable(Parts);
    std::vector<int> modNos;
    for (Mods.first(); !Mods.eof(); Mods.next())
        modNos.push_back(ModNo());
    Mods.first();
    const std::optional<int> roomId = currentRoomId();
    const std::optional<int> partId = currentPartId();
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteParts"});
        CatalogSide side(catalogModule());
        convertPart(tx.database(), side, part, modNos);
        tx.commit();
    }
    reloadDetails(roomId, partId);
}

std::vector<std::string> TQuote::pConvertQuoteRooms()
{
    std::vector<std::string> problems;
    if (Rooms.isEmpty())
        return problems;
    const Row room = Row::fromTable(Rooms);
    const std::optional<int> roomId = currentRoomId();
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteRooms"});
        CatalogSide side(catalogModule());
        convertRoom(tx.database(), side, room, problems);
        tx.commit();
    }
    reloadDetails(roomId, std::nullopt);
    return problems;
}
