#pragma once

// Switches a dataset to another index for the length of a scope and back again afterwards
// (also when the scope is left by an error); the row found stays the current row.

#include "platform/db/table.h"

#include <string>
#include <string_view>

namespace catalog {

class IndexSwitch
{
public:
    // Switches `table` to `index`; raises db::IndexNotFound when the table lacks it.
    IndexSwitch(db::Table &table, std::string_view index)
        : m_table(table), m_saved(table.indexName())
    {
        table.setIndexName(index);
    }
    ~IndexSwitch() { m_table.setIndexName(m_saved); }
    IndexSwitch(const IndexSwitch &) = delete;
    IndexSwitch &operator=(const IndexSwitch &) = delete;

private:
    db::Table &m_table;
    std::string m_saved;
};

} // namespace catalog
