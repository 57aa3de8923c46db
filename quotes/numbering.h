#pragma once

// Steps of the quote store's multi-step changes, run on the database of a transaction that
// holds the tables they touch (db::Transaction), so that other workstations see all of a
// change or none of it.

#include "platform/db/database.h"

#include <span>
#include <string_view>

namespace quotes {

// The tables of one quote, details first: the order in which a delete removes its rows.
std::span<const std::string_view> quoteDetailsFirst();

// Reads the counter and writes it + 1 (the transaction holds QuoteControl); returns the number
// read. Raises db::Error when the counter has no row.
int takeQuoteNumber(db::Database &sql);

// Deletes quote `quoteNo`'s rows from the five quote tables (the transaction holds them).
void deleteQuoteRows(db::Database &sql, int quoteNo);

} // namespace quotes
