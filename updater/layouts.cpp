#include "updater/layouts.h"

#include "platform/text/strings.h"
#include "quotes/quoteschema.h"
#include "quotes/userpassword.h"

#include <algorithm>

namespace updater {

// Decides whether a table file is acceptable to an upgrade, and spots clear-text password columns.
// A file the store's own layout check accepts passes at once. Otherwise each file column must
// match a described column, and the first column that fails gives the reason returned.
std::string upgradeLayoutMismatch(const db::TableDesc &table, const db::TableDef &file)
{
    if (quotes::layoutMismatch(table, file, true).empty())
        return {};
    for (const db::Column &column : file.columns) {
        const auto described =
            std::find_if(table.columns.begin(), table.columns.end(),
                         [&](const db::ColumnDesc &d) { return d.covers(column.name); });
        if (described == table.columns.end())
            return "the column " + column.name + " is not one of " + std::string(table.name);
        // A narrower Char passes, such as Char 10 in the file against a described Char 20; a wider
        // one stops the upgrade.
        if (described->type != column.type ||
            (column.type == db::ColumnType::Char && column.width > described->width))
            return "the column " + column.name + " has another type or a wider text";
    }
    return {};
}

bool holdsClearPasswords(const db::TableDef &file)
{
    return std::any_of(file.columns.begin(), file.columns.end(), [](const db::Column &c) {
        return text::iequals(c.name, "Password") && c.width < quotes::kStoredPasswordWidth;
    });
}

} // namespace updater
