// TQuote: a part's modification rows written together with the part's masks and count, and
// the parts import's writer of whole parts with their modifications.

#include "quotes/quote.h"

#include "quotes/idmoves.h"
#include "quotes/quoteschema.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

// The highest part number a room holds: PartId is a ShortInt.
constexpr std::int64_t kMaxPartId = std::numeric_limits<std::int16_t>::max();

} // namespace

namespace quotes {

// Only the low 32 bits of each stored value are kept, as unsigned words. For example, a stored
// -2147483648 becomes 0x80000000, which means mod 32 is allowed.
ModMasks ModMasks::fromStored(std::int64_t mask1, std::int64_t mask2)
{
    ModMasks m;
    m.word[0] = static_cast<std::uint32_t>(mask1);
    m.word[1] = static_cast<std::uint32_t>(mask2);
    return m;
}

bool ModMasks::allows(int modNo) const
{
    if (modNo < 1 || modNo > 64)
        return false;
    // Mod n lives in word (n-1)/32 at bit (n-1)%32. For example, mod 33 is word 1, bit 0, and mod
    // 32 is word 0, bit 31.
    return (word[(modNo - 1) / 32] >> ((modNo - 1) % 32)) & 1u;
}

void ModMasks::set(int modNo, bool allowed)
{
    if (modNo < 1 || modNo > 64)
        return;
    // Only the chosen bit changes. Every other mod in the word keeps its state.
    const std::uint32_t bit = 1u << ((modNo - 1) % 32);
    std::uint32_t &w = word[(modNo - 1) / 32];
    w = allowed ? (w | bit) : (w & ~bit);
}

} // namespace quotes

namespace {

using quotes::QuoteModRow;

void insertMod(db::Database &sql, int quoteNo, int roomId, int partId, const QuoteModRow &m)
{
    // The widths are read once from the schema. Every text column is fitted to its width before
    // the insert.
    static const int codeWidth = quotes::columnWidth("QuoteMods", "ModCode");
    static const int sideWidth = quotes::columnWidth("QuoteMods", "ModSide");
    static const int commentWidth = quotes::columnWidth("QuoteMods", "ModComment");
    static const int styleWidth = quotes::columnWidth("QuoteMods", "ModStyle");
    static const int finishWidth = quotes::columnWidth("QuoteMods", "ModFinish");
    // ModId is written exactly as the row carries it. Callers choose it, and nothing here checks
    // it against existing rows.
    sql.exec("INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode, ModNo, ModQty, "
             "ModDimens, NoStiles, ModSide, ModPrompt, ModComment, SingleLP, ModStyle, ModFinish) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {quoteNo, roomId, partId, m.ModId, db::fitChar(m.ModCode, codeWidth), m.ModNo,
              m.ModQty, m.ModDimens, m.NoStiles, db::fitChar(m.ModSide, sideWidth), m.ModPrompt,
              db::fitChar(m.ModComment, commentWidth), m.SingleLP,
              db::fitChar(m.ModStyle, styleWidth), db::fitChar(m.ModFinish, finishWidth)});
}

// The part's masks and its number of modification rows, as they now are in the transaction.
void writePartMasks(db::Database &sql, int quoteNo, int roomId, int partId,
                    const quotes::ModMasks &masks)
{
    // ModCount is recounted in the same statement, inside the caller's transaction. It therefore
    // includes any insert or delete just made, while the masks are taken as the caller passes
    // them.
    sql.exec("UPDATE QuoteParts SET ModsMask = ?, ModsMask2 = ?, ModCount = (SELECT COUNT(*) "
             "FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?) "
             "WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
             {masks.stored(0), masks.stored(1), quoteNo, roomId, partId, quoteNo, roomId, partId});
}

} // namespace

std::vector<quotes::QuoteModRow> TQuote::fGetPartModRows()
{
    // A missing room or part gives an empty list. Rows come back in ModId order, read from the
    // store through reader() rather than from a dataset.
    const int quoteNo = requireQuoteNo();
    const std::optional<int> roomId = currentRoomId();
    const std::optional<int> partId = currentPartId();
    std::vector<QuoteModRow> rows;
    if (!roomId || !partId)
        return rows;
    db::Query q = reader().query("SELECT * FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND "
                                 "PartId = ? ORDER BY ModId",
                                 {quoteNo, *roomId, *partId});
    for (q.first(); !q.eof(); q.next()) {
        QuoteModRow m;
        m.ModId = static_cast<int>(q.field("ModId").asInt());
        m.ModCode = q.field("ModCode").asString();
        m.ModNo = static_cast<int>(q.field("ModNo").asInt());
        m.ModQty = static_cast<int>(q.field("ModQty").asInt());
        m.ModDimens = q.field("ModDimens").asDouble();
        m.NoStiles = static_cast<int>(q.field("NoStiles").asInt());
        m.ModSide = q.field("ModSide").asString();
        m.ModPrompt = static_cast<int>(q.field("ModPrompt").asInt());
        m.ModComment = q.field("ModComment").asString();
        m.SingleLP = q.field("SingleLP").asDouble();
        m.ModStyle = q.field("ModStyle").asString();
        m.ModFinish = q.field("ModFinish").asString();
        rows.push_back(std::move(m));
    }
    return rows;
}

quotes::ModMasks TQuote::fGetPartModMasks()
{
    // The masks come from the Parts dataset's current row. A change committed since its last
    // reload is not seen here.
    return quotes::ModMasks::fromStored(Parts.field("ModsMask").asInt(),
                                        Parts.field("ModsMask2").asInt());
}

namespace {

struct PartKey
{
    int quoteNo, roomId, partId;
};

} // namespace

// The current part's key; raises db::StateError without one.
static PartKey requirePart(int quoteNo, std::optional<int> roomId, std::optional<int> partId)
{
    // Raises db::StateError when there is no current room or part.
    if (!roomId || !partId)
        throw db::StateError("There is no part to modify", "QuoteParts");
    return {quoteNo, *roomId, *partId};
}

void TQuote::pAppendPartMod(const QuoteModRow &Row, const quotes::ModMasks &Masks)
{
    // The insert and the mask and count update commit together. reloadDetails then returns the
    // datasets to the same room and part.
    const PartKey k = requirePart(requireQuoteNo(), currentRoomId(), currentPartId());
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        insertMod(tx.database(), k.quoteNo, k.roomId, k.partId, Row);
        writePartMasks(tx.database(), k.quoteNo, k.roomId, k.partId, Masks);
        tx.commit();
    }
    reloadDetails(k.roomId, k.partId);
}

void TQuote::pChangePartMod(const QuoteModRow &Row)
{
    const PartKey k = requirePart(requireQuoteNo(), currentRoomId(), currentPartId());
    // The masks are read from the dataset before the transaction and written back unchanged, so
    // only ModCount is recomputed. The row with this ModId is deleted and inserted again with the
    // new content. If no such row exists, this becomes an append.
    const quotes::ModMasks masks = fGetPartModMasks();
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        db::Database &sql = tx.database();
        sql.exec("DELETE FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND "
                 "ModId = ?",
                 {k.quoteNo, k.roomId, k.partId, Row.ModId});
        insertMod(sql, k.quoteNo, k.roomId, k.partId, Row);
        writePartMasks(sql, k.quoteNo, k.roomId, k.partId, masks);
        tx.commit();
    }
    reloadDetails(k.roomId, k.partId);
}

void TQuote::pDeletePartMod(int InModNo, const quotes::ModMasks &Masks)
{
    const PartKey k = requirePart(requireQuoteNo(), currentRoomId(), currentPartId());
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        db::Database &sql = tx.database();
        // Deletes one row only: the lowest ModId whose ModNo equals InModNo. A second row with the
        // same mod number stays, and the other rows keep their ModIds.
        sql.exec("DELETE FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND "
                 "ModId = (SELECT MIN(ModId) FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? "
                 "AND PartId = ? AND ModNo = ?)",
                 {k.quoteNo, k.roomId, k.partId, k.quoteNo, k.roomId, k.partId, InModNo});
        writePartMasks(sql, k.quoteNo, k.roomId, k.partId, Masks);
        tx.commit();
    }
    reloadDetails(k.roomId, k.partId);
}

void TQuote::pStorePartModMasks(const quotes::ModMasks &Masks)
{
    const PartKey k = requirePart(requireQuoteNo(), currentRoomId(), currentPartId());
    // Skips the write when the masks match and the stored ModCount equals the number of rows now
    // in the store. Otherwise writePartMasks also corrects ModCount.
    if (fGetPartModMasks() == Masks &&
        Parts.field("ModCount").asInt() == static_cast<std::int64_t>(fGetPartModRows().size()))
        return;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        writePartMasks(tx.database(), k.quoteNo, k.roomId, k.partId, Masks);
        tx.commit();
    }
    reloadDetails(k.roomId, k.partId);
}

void TQuote::pAppendImportedParts(const std::vector<quotes::ImportedPart> &InParts)
{
    const int quoteNo = requireQuoteNo();
    const std::optional<int> roomId = currentRoomId();
    if (!roomId)
        throw db::StateError("There is no room to add the parts to", "QuoteRooms");
    if (InParts.empty())
        return;
    static const int nameWidth = quotes::columnWidth("QuoteParts", "PartName");
    int partId = 0;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kPartTables);
        db::Database &sql = tx.database();
        // The room's highest PartId is read inside the transaction, so parts another workstation
        // adds cannot take the same ids.
        partId = static_cast<int>(sql.query("SELECT MAX(PartId) FROM QuoteParts WHERE "
                                            "QuoteNo = ? AND RoomId = ?",
                                            {quoteNo, *roomId})
                                      .field(0)
                                      .asInt());
        // Checked before any insert. For example, 32760 existing parts plus 10 imported gives
        // 32770, which exceeds 32767. The throw then leaves the transaction uncommitted and
        // nothing is written.
        if (std::int64_t(partId) + std::int64_t(InParts.size()) > kMaxPartId)
            throw std::length_error(
                "A room holds at most " + std::to_string(kMaxPartId) +
                " cabinets and parts: this one has " + std::to_string(partId) +
                " and the file adds " + std::to_string(InParts.size()) +
                ".\rNothing was imported; divide the file among several rooms.");
        for (const quotes::ImportedPart &p : InParts) {
            // Ids continue after the highest one. For example, a highest id of 5 with three
            // imported parts gives 6, 7 and 8.
            ++partId;
            // Width and Height are stored as null unless the part has dimensions. A PartType of 0
            // is stored as null.
            const auto orNull = [&](auto v) {
                return p.hasDimensions ? db::Value(v) : db::Value();
            };
            sql.exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, GroupNo, ClassNo, Qty, "
                     "PartName, ModsMask, ModsMask2, FinishSType, HingeSType, BlindSType, "
                     "ModCount, PartType, Width, Height) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {quoteNo, *roomId, partId, p.GroupNo, p.ClassNo, p.Qty,
                      db::fitChar(p.PartName, nameWidth), p.masks.stored(0), p.masks.stored(1),
                      p.FinishSType, p.HingeSType, p.BlindSType, static_cast<int>(p.mods.size()),
                      p.PartType ? db::Value(p.PartType) : db::Value(), orNull(p.Width),
                      orNull(p.Height)});
            // Each mod keeps the ModId the import gave it. ModCount above is the size of p.mods.
            for (const QuoteModRow &m : p.mods)
                insertMod(sql, quoteNo, *roomId, partId, m);
        }
        tx.commit();
    }
    // The datasets end on the last imported part.
    reloadDetails(roomId, partId);
}
