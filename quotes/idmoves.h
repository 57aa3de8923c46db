#pragma once

// Moving the key ids of quote rows by statement, inside a transaction. Rooms and parts are
// numbered 1..n and their details carry their ids, so a renumbering changes one id column in
// several tables at once. Every move passes through the negative of its target id: the
// positive ids stay unique at every step, whatever the order of the moves (a swap included),
// and no id a room or part can have is ever used as a temporary one.

#include "platform/db/database.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quotes {

// The rows a move touches: those of one quote, or of one room of a quote.
struct IdScope
{
    int quoteNo = 0;
    std::optional<int> roomId;
};

// Old id -> new id. The new ids are distinct; an old id without rows moves nothing.
using IdMoves = std::vector<std::pair<int, int>>;

// Gives every row of `tables` in the scope whose `column` is an old id of `moves` its new id.
// Raises the table layer's errors (db::UniqueViolation when a new id is held by a row that
// does not move).
void moveIds(db::Database &sql, const std::vector<std::string_view> &tables,
             std::string_view column, const IdScope &scope, const IdMoves &moves);

// The distinct ids of `column` in `table` within the scope, ascending.
std::vector<int> scopeIds(db::Database &sql, std::string_view table, std::string_view column,
                          const IdScope &scope);

// The moves that number `ids` (ascending) 1, 2, 3 ... in their order; ids already in their
// place are left out.
IdMoves closeGaps(const std::vector<int> &ids);

// The tables of a quote's rooms and of a room's parts, as the transactions name them.
inline const std::vector<std::string> kRoomTables = {"QuoteAddOns", "QuoteMods", "QuoteParts",
                                                     "QuoteRooms", "QuoteHeaders"};
inline const std::vector<std::string> kPartTables = {"QuoteMods", "QuoteParts"};

// The rooms of the quote numbered 1..n in key order (RoomId, and RoomNo := RoomId), their
// parts, modifications and add-ons following.
void renumberRooms(db::Database &sql, int quoteNo);
// The parts of the room numbered 1..m in key order, their modifications following.
void renumberParts(db::Database &sql, int quoteNo, int roomId);

} // namespace quotes
