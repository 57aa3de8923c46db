/*
 * Renumbers the room and part ids of a quote so they run 1..n without gaps. scopeIds reads the
 * distinct ids in ascending order, closeGaps maps each id to its position, and moveIds rewrites
 * each listed table in two passes through negative ids. renumberRooms works over the whole quote
 * in four tables and then copies RoomId into RoomNo; renumberParts works inside one room over
 * parts and mods. Statements are sent one by one on the connection given.
 */
#include "quotes/idmoves.h"

#include "platform/db/schema.h"

#include <cassert>

namespace quotes {
namespace {

// " WHERE QuoteNo = ? [AND RoomId = ?]" and its parameters.
std::string where(const IdScope &scope, db::Params &params)
{
    // Parameters are appended in the order of the placeholders, so a caller that has already
    // pushed earlier values keeps them in front.
    params.emplace_back(scope.quoteNo);
    std::string sql = " WHERE QuoteNo = ?";
    if (scope.roomId) {
        params.emplace_back(*scope.roomId);
        sql += " AND RoomId = ?";
    }
    return sql;
}

void setId(db::Database &sql, std::string_view table, std::string_view column, const IdScope &scope,
           int from, int to)
{
    // The SET value goes first because its placeholder comes before the WHERE clause; from is
    // appended last for the final "AND column = ?".
    db::Params params{to};
    const std::string name = db::quoteName(column);
    std::string statement = "UPDATE " + db::quoteName(table) + " SET " + name + " = ?" +
                            where(scope, params) + " AND " + name + " = ?";
    params.emplace_back(from);
    sql.exec(statement, params);
}

} // namespace

void moveIds(db::Database &sql, const std::vector<std::string_view> &tables,
             std::string_view column, const IdScope &scope, const IdMoves &moves)
{
    for (std::string_view table : tables) {
        // The first pass parks each row at minus its target and the second pass moves it to the
        // target, so a target id never collides with a row that still holds that id. E.g. ids
        // {2,5,6} go to -1,-2,-3, then to 1,2,3.
        for (const auto &[from, to] : moves)
            setId(sql, table, column, scope, from, -to);
        for (const auto &[from, to] : moves)
            setId(sql, table, column, scope, -to, to);
    }
}

std::vector<int> scopeIds(db::Database &sql, std::string_view table, std::string_view column,
                          const IdScope &scope)
{
    db::Params params;
    const std::string name = db::quoteName(column);
    db::Query q = sql.query("SELECT DISTINCT " + name + " FROM " + db::quoteName(table) +
                                where(scope, params) + " ORDER BY " + name,
                            params);
    std::vector<int> ids;
    for (q.first(); !q.eof(); q.next())
        ids.push_back(static_cast<int>(q.field(0).asInt()));
    return ids;
}

// Expects distinct ids in ascending order, as scopeIds returns them. For {1,3,4} the moves are
// (3,2) and (4,3); 1 is already in place and gets no move. An empty list gives no moves.
IdMoves closeGaps(const std::vector<int> &ids)
{
    IdMoves moves;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int target = static_cast<int>(i) + 1;
        if (ids[i] != target)
            moves.emplace_back(ids[i], target);
    }
    return moves;
}

// Whether the ids run 1..n without a gap (the ids are distinct and in order).
[[maybe_unused]] static bool runFromOne(const std::vector<int> &ids)
{
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != static_cast<int>(i) + 1)
            return false;
    }
    return true;
}

void renumberRooms(db::Database &sql, int quoteNo)
{
    const IdScope scope{quoteNo, std::nullopt};
    moveIds(sql, {"QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"}, "RoomId", scope,
            closeGaps(scopeIds(sql, "QuoteRooms", "RoomId", scope)));
    // Runs after the ids are moved, so RoomNo ends equal to the new RoomId, and a null RoomNo is
    // filled too.
    sql.exec("UPDATE QuoteRooms SET RoomNo = RoomId WHERE QuoteNo = ? AND "
             "(RoomNo IS NULL OR RoomNo <> RoomId)",
             {quoteNo});
    // The check runs only in builds where assert is active.
    assert(runFromOne(scopeIds(sql, "QuoteRooms", "RoomId", scope)));
}

void renumberParts(db::Database &sql, int quoteNo, int roomId)
{
    const IdScope scope{quoteNo, roomId};
    moveIds(sql, {"QuoteParts", "QuoteMods"}, "PartId", scope,
            closeGaps(scopeIds(sql, "QuoteParts", "PartId", scope)));
    assert(runFromOne(scopeIds(sql, "QuoteParts", "PartId", scope)));
}

} // namespace quotes
