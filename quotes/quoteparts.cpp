// TQuote: cabinets and parts of a room. Appending and inserting from the catalog, quantities
// and side types, deletes, renumbering, moves to another room and swaps.
//
// Every change of part ids runs in one transaction over QuoteParts and QuoteMods, the moves
// of ids through quotes::moveIds, so the parts of a room always run 1..m.

#include "quotes/quote.h"

#include "catalog/catalog.h"
#include "quotes/idmoves.h"
#include "quotes/quoteschema.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

// The highest quantity the Qty column (ShortInt) holds.
constexpr int kMaxQty = std::numeric_limits<std::int16_t>::max();
// Part type of a custom cabinet.
constexpr int kCustomCabinet = 100;

// One QuoteParts row as insertPart writes it. A partType of 0 is stored as null, and qty starts at
// 1.
struct NewPart
{
    int quoteNo = 0;
    int roomId = 0;
    int partId = 0;
    int groupNo = 0;
    int classNo = 0;
    int qty = 1;
    int modsMask = 0;
    int modsMask2 = 0;
    int finishSide = 0;
    int hingeSide = 0;
    int blindSide = 0;
    int modCount = 0;
    std::string name;
    int partType = 0;
};

void insertPart(db::Database &sql, const NewPart &p)
{
    // The width is read once. The name is fitted to PartName's width.
    static const int nameWidth = quotes::columnWidth("QuoteParts", "PartName");
    sql.exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, GroupNo, ClassNo, Qty, PartName, "
             "ModsMask, ModsMask2, FinishSType, HingeSType, BlindSType, ModCount, PartType) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {p.quoteNo, p.roomId, p.partId, p.groupNo, p.classNo, p.qty,
              db::fitChar(p.name, nameWidth), p.modsMask, p.modsMask2, p.finishSide, p.hingeSide,
              p.blindSide, p.modCount, p.partType ? db::Value(p.partType) : db::Value()});
}

int nextPartId(db::Database &sql, int quoteNo, int roomId)
{
    // One past the room's highest PartId. nextPartId is used inside transactions so the id cannot
    // be taken in between.
    return static_cast<int>(sql.query("SELECT MAX(PartId) FROM QuoteParts WHERE QuoteNo = ? AND "
                                      "RoomId = ?",
                                      {quoteNo, roomId})
                                .field(0)
                                .asInt()) +
           1;
}

// Parts `from` and later of the room, with their modifications, move up by one.
void shiftPartsUp(db::Database &sql, int quoteNo, int roomId, int from)
{
    // Each id at or above `from` maps to id + 1, and moveIds applies the moves in both tables. For
    // example, parts 1 to 5 with from = 3 move 3→4, 4→5 and 5→6, leaving 3 free.
    const quotes::IdScope scope{quoteNo, roomId};
    quotes::IdMoves moves;
    for (int id : quotes::scopeIds(sql, "QuoteParts", "PartId", scope)) {
        if (id >= from)
            moves.emplace_back(id, id + 1);
    }
    quotes::moveIds(sql, {"QuoteParts", "QuoteMods"}, "PartId", scope, moves);
}

// The side types of the catalog part under a room's box construction and style. The catalog
// is positioned on the room's own style and box construction before anything is read, so
// neither a style nor a box construction that another caller left current can decide them;
// a box construction the catalog does not have counts as framed and of no special line.
void deriveSides(TCatalog &catalog, int boxConstNo, int styleNo, NewPart &part)
{
    // The style is looked up first, then the box construction. When the box construction is not
    // found, the finish key is empty and the blind key is not "VM". Hinge and blind share the side
    // key unless the construction is frameless, in which case the hinge key is "EU". For example,
    // a construction that is Brenmoor but not frameless gives "VM" for both.
    const bool styleFound = catalog.FindStyle(styleNo);
    const bool boxFound = catalog.fFindCabBoxConst(boxConstNo);
    const bool frameless = boxFound && catalog.fCabBoxConstFrameless();
    const std::string finishKey =
        boxFound ? catalog.fFramelessFinishKey(styleFound, part.groupNo) : "";
    part.finishSide = catalog.fGetFinishType(finishKey);
    std::string sideKey = boxFound && catalog.fCabBoxConstBrenmoor() ? "VM" : "";
    part.blindSide = catalog.BlindType(sideKey);
    if (frameless)
        sideKey = "EU";
    part.hingeSide = catalog.fGetDefaultHingeType(sideKey);
}

// The new row of the catalog part Cabinets stands on, under the name CabName, in a room of
// that box construction and style (ids, forced side and part type left to the caller).
NewPart catalogPart(TCatalog &catalog, const std::string &CabName, int boxConstNo, int styleNo)
{
    // Group, class, name and masks come from the part the catalog currently stands on. Ids,
    // modCount and partType stay at their defaults.
    NewPart part;
    part.name = CabName;
    part.groupNo = catalog.fGetCabGroupNo();
    part.classNo = catalog.CabClassNo();
    part.modsMask = catalog.fGetMaskEditModsMask("1");
    part.modsMask2 = catalog.fGetMaskEditModsMask("2");
    deriveSides(catalog, boxConstNo, styleNo, part);
    return part;
}

} // namespace

void TQuote::pQuoteAppendCabinet(const std::string &CabName, int InPartId,
                                 const std::function<int(int)> &InForcedFinishSide, int InPartType)
{
    const int quoteNo = requireQuoteNo();
    const std::optional<int> roomId = currentRoomId();
    if (!roomId)
        throw db::StateError("There is no room to add the part to", "QuoteRooms");
    // The side types are derived under the room's CBX box construction and style. The catalog
    // stays positioned there while InForcedFinishSide is asked, and a non-zero answer replaces the
    // derived finish.
    NewPart part = catalogPart(catalogModule(), CabName, fGetCurrRoomParmNo("CBX"), StyleNo());
    part.quoteNo = quoteNo;
    part.roomId = *roomId;
    // Asked while the catalog stands on the room's style and box construction.
    if (InForcedFinishSide)
        if (const int forced = InForcedFinishSide(part.finishSide); forced != 0)
            part.finishSide = forced;
    part.partType = InPartType;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        db::Database &sql = tx.database();
        const int next = nextPartId(sql, quoteNo, *roomId);
        // A requested id is used only when it lies between 1 and next - 1. Anything else appends.
        // For example, with parts 1 to 4 (next = 5), a request for 2 inserts at 2 and a request
        // for 9 becomes 5.
        part.partId = InPartId > 0 && InPartId < next ? InPartId : next;
        // A gap opened before (pAdjustForInsertQuote) is filled as it is.
        if (part.partId < next &&
            sql.query("SELECT 1 FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                      {quoteNo, *roomId, part.partId})
                    .recordCount() > 0)
            shiftPartsUp(sql, quoteNo, *roomId, part.partId);
        insertPart(sql, part);
        tx.commit();
    }
    // The datasets move to the new part.
    reloadDetails(roomId, part.partId);
}

quotes::ImportedPart TQuote::fBuildCatalogPart(const std::string &CabName)
{
    // Builds the row as pQuoteAppendCabinet would, without writing it. The result has no mods and
    // no dimensions.
    const NewPart part =
        catalogPart(catalogModule(), CabName, fGetCurrRoomParmNo("CBX"), StyleNo());
    quotes::ImportedPart out;
    out.PartName = part.name;
    out.GroupNo = part.groupNo;
    out.ClassNo = part.classNo;
    out.Qty = part.qty;
    out.masks = quotes::ModMasks::fromStored(part.modsMask, part.modsMask2);
    out.FinishSType = part.finishSide;
    out.HingeSType = part.hingeSide;
    out.BlindSType = part.blindSide;
    return out;
}

void TQuote::pAppendNewParts(int InQuoteNo, int InRoomNo, int InPartNo, int InGroupNo,
                             int InClassNo, int InQty, int InModsMask, int InModsMask2,
                             int InFinishSideType, int InHingeSideType, int InBlindSideType,
                             int InModCnt, const std::string &InCabName)
{
    // Aggregate order follows NewPart's fields, so partType stays 0 and is stored as null. The id
    // is written as given, with no shift, and only QuoteParts is locked.
    const NewPart part{InQuoteNo,       InRoomNo,   InPartNo,    InGroupNo,        InClassNo,
                       InQty,           InModsMask, InModsMask2, InFinishSideType, InHingeSideType,
                       InBlindSideType, InModCnt,   InCabName};
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteParts"});
        insertPart(tx.database(), part);
        tx.commit();
    }
    const std::optional<int> roomId = currentRoomId();
    // The cursor moves to the new part only when it went into the room the datasets show.
    // Otherwise the current part is kept.
    const bool here = currentQuoteNo() == InQuoteNo && roomId == InRoomNo;
    reloadDetails(roomId, here ? std::optional<int>(InPartNo) : currentPartId());
}

void TQuote::pAdjustForInsertQuote(int InValue)
{
    // Opens a gap at InValue for a later pQuoteAppendCabinet. A current part that moved up keeps
    // the cursor by following its new id.
    const int quoteNo = requireQuoteNo();
    const std::optional<int> roomId = currentRoomId();
    if (!roomId)
        return;
    std::optional<int> partId = currentPartId();
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        shiftPartsUp(tx.database(), quoteNo, *roomId, InValue);
        tx.commit();
    }
    if (partId && *partId >= InValue)
        ++*partId;
    reloadDetails(roomId, partId);
}

void TQuote::pChangeCabinetQty(int UpDown)
{
    if (Parts.isEmpty())
        return;
    // Quantities stay within 1 to 32767. For example, qty 1 with UpDown -1 gives 0, which beeps
    // (when Beep is set) and writes nothing.
    const int qty = PartQty() + UpDown;
    if (qty < 1 || qty > kMaxQty) {
        if (Beep)
            Beep();
        return;
    }
    writeField(Parts, "Qty", qty);
}

void TQuote::pSetSideValue(const std::string &TypeName, int SideValue)
{
    // Only the three side type columns are accepted, so TypeName can never write any other column.
    if (TypeName != "FinishSType" && TypeName != "HingeSType" && TypeName != "BlindSType")
        throw std::invalid_argument("Not a side type column: \"" + TypeName + "\"");
    writeField(Parts, TypeName, SideValue);
}

// Walks the Parts dataset and collects a new finish side for each part the catalog finds. Parts it
// cannot find keep their finish. The updates commit together, the return value is how many parts
// were updated, and Parts ends on its first row.
int TQuote::fCycleThruPartsAndResetFinishSide(const std::string &InType)
{
    const std::optional<int> roomId = currentRoomId();
    if (!roomId || Parts.isEmpty())
        return 0;
    TCatalog &catalog = catalogModule();
    const int quoteNo = requireQuoteNo();
    std::vector<std::pair<int, int>> finishes; // part id, finish side type
    for (Parts.first(); !Parts.eof(); Parts.next()) {
        const std::string key = TCatalog::fFinishKeyOfGroup(InType, Parts.field("GroupNo").asInt());
        if (catalog.FindPart(Parts.field("PartName").asString()))
            finishes.emplace_back(fGetPartIdInteger(), catalog.fGetFinishType(key));
    }
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteParts"});
        for (const auto &[partId, finish] : finishes)
            tx.database().exec("UPDATE QuoteParts SET FinishSType = ? WHERE QuoteNo = ? AND "
                               "RoomId = ? AND PartId = ?",
                               {finish, quoteNo, *roomId, partId});
        tx.commit();
    }
    reloadDetails(roomId, std::nullopt);
    Parts.first();
    return static_cast<int>(finishes.size());
}

void TQuote::deleteParts(std::string_view partWhere, const db::Params &partParams,
                         std::optional<int> keepPart)
{
    // partWhere narrows the parts within the room. The mod delete binds {quoteNo, roomId} for
    // itself and again for its subquery, then partParams. Mods go first because their subquery
    // reads the parts about to be deleted. For example, deleting part 4 binds {q, r, q, r, 4}, and
    // after the erase the parts delete binds {q, r, 4}. Renumbering then closes the gap.
    const int quoteNo = requireQuoteNo();
    const std::optional<int> roomId = currentRoomId();
    if (!roomId)
        return;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        db::Database &sql = tx.database();
        const std::string parts =
            "FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND " + std::string(partWhere);
        db::Params params{quoteNo, *roomId, quoteNo, *roomId};
        params.insert(params.end(), partParams.begin(), partParams.end());
        sql.exec("DELETE FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId IN (SELECT "
                 "PartId " +
                     parts + ")",
                 params);
        params.erase(params.begin(), params.begin() + 2);
        sql.exec("DELETE " + parts, params);
        quotes::renumberParts(sql, quoteNo, *roomId);
        tx.commit();
    }
    reloadDetails(roomId, keepPart);
}

void TQuote::pQuoteDeleteUnitCabinet()
{
    const std::optional<int> partId = currentPartId();
    // Keeping the deleted id leaves the cursor on the part that was renumbered into its place.
    if (partId)
        deleteParts("PartId = ?", {*partId}, partId);
}

void TQuote::pCycleThruPartsAndDeleteCustomCabinet()
{
    // Deletes every custom cabinet of the room and returns to part 1.
    deleteParts("PartType = ?", {kCustomCabinet}, 1);
}

void TQuote::pSetQuotePartIdNumbers()
{
    const int quoteNo = requireQuoteNo();
    const std::optional<int> roomId = currentRoomId();
    if (!roomId)
        return;
    const std::optional<int> partId = currentPartId();
    std::optional<int> newId;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        // For example, with ids 1, 2, 5 and 7 and current part 5, the count is 3. After
        // renumbering, that part is 3.
        db::Database &sql = tx.database();
        // The current part's place among the parts is its new id.
        if (partId)
            newId = static_cast<int>(
                sql.query("SELECT COUNT(*) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND "
                          "PartId <= ?",
                          {quoteNo, *roomId, *partId})
                    .field(0)
                    .asInt());
        quotes::renumberParts(sql, quoteNo, *roomId);
        tx.commit();
    }
    reloadDetails(roomId, newId);
}

int TQuote::fGetNextPartId(int QN, int NewRN)
{
    // Read without a transaction, so the value can be taken by another workstation before it is
    // used.
    db::Database sql(m_quoteDirectory, storeKey());
    return nextPartId(sql, QN, NewRN);
}

void TQuote::pMovePart(int QN, int CurrRN, int NewRN, int CurrPN, int NewPN)
{
    {
        // The part and its mods move together, then both rooms are renumbered so each again runs
        // from 1 with no gaps.
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        db::Database &sql = tx.database();
        for (const char *table : {"QuoteParts", "QuoteMods"})
            sql.exec("UPDATE " + std::string(table) +
                         " SET RoomId = ?, PartId = ? WHERE QuoteNo = ? AND RoomId = ? AND "
                         "PartId = ?",
                     {NewRN, NewPN, QN, CurrRN, CurrPN});
        quotes::renumberParts(sql, QN, CurrRN);
        quotes::renumberParts(sql, QN, NewRN);
        tx.commit();
    }
    reloadDetails(currentRoomId(), CurrPN);
}

bool TQuote::fFirstPart()
{
    // recNo counts from 1. An empty Parts dataset counts as both first and last.
    return Parts.isEmpty() || Parts.recNo() == 1;
}

bool TQuote::fLastPart()
{
    return Parts.isEmpty() || Parts.recNo() == Parts.recordCount();
}

void TQuote::pSwapPartPositions(int QN, int RN, int PN, int SwapPN)
{
    if (PN == SwapPN)
        return;
    // Read before the change: the dataset sees it at its next read.
    std::optional<int> keep = currentPartId();
    const bool here = currentQuoteNo() == QN && currentRoomId() == RN;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        db::Database &sql = tx.database();
        // Both parts must exist. Otherwise the method returns and the transaction ends without a
        // commit, leaving the store unchanged.
        const int found = static_cast<int>(
            sql.query("SELECT COUNT(*) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND "
                      "PartId IN (?, ?)",
                      {QN, RN, PN, SwapPN})
                .field(0)
                .asInt());
        if (found != 2)
            return;
        // The two moves are passed as one set, so each id takes the other's place in both tables.
        quotes::moveIds(sql, {"QuoteParts", "QuoteMods"}, "PartId", {QN, RN},
                        {{PN, SwapPN}, {SwapPN, PN}});
        tx.commit();
    }
    // A current part that took part in the swap is followed to its new id.
    if (here && keep)
        keep = *keep == PN ? SwapPN : *keep == SwapPN ? PN : *keep;
    reloadDetails(currentRoomId(), keep);
}
