#pragma once

// The table files an upgrade accepts: those the store's checked open accepts, and the older
// layouts of them, whose every column is a described one of the same type, a Char no wider
// than described (UserInfo's clear-text Password at Char 10 among them), some described
// columns missing. Anything else stops the upgrade.

#include "platform/db/schema.h"
#include "platform/db/tabledesc.h"

#include <string>

namespace updater {

// Why `file` is no layout of `table` that the upgrade accepts; empty when it is one.
std::string upgradeLayoutMismatch(const db::TableDesc &table, const db::TableDef &file);

// Whether the file's UserInfo holds passwords in the clear (a Password column narrower than
// a stored hash).
bool holdsClearPasswords(const db::TableDef &file);

} // namespace updater
