#pragma once

// Switches a dataset to another index for the length of a scope and back again afterwards
// (also when the scope is left by an error); the row found stays the current row.

#include "platform/db/table.h"

#include <functional>
#include <string>
#include <string_view>

namespace catalog {

// Runs `restore`, which puts a dataset back as it was before a scope. When it fails, the
// failure is logged and the dataset closed: the next opening of the catalog reopens it on its
// default index, where reading it on the wrong one would answer wrong rows. Never throws, so
// it may run in a destructor while an error unwinds.
void restoreOrClose(db::Table &table, const std::function<void()> &restore) noexcept;

class IndexSwitch
{
public:
    // Switches `table` to `index`; raises db::IndexNotFound when the table lacks it.
    IndexSwitch(db::Table &table, std::string_view index)
        : m_table(table), m_saved(table.indexName())
    {
        table.setIndexName(index);
    }
    ~IndexSwitch()
    {
        restoreOrClose(m_table, [this] { m_table.setIndexName(m_saved); });
    }
    IndexSwitch(const IndexSwitch &) = delete;
    IndexSwitch &operator=(const IndexSwitch &) = delete;

private:
    db::Table &m_table;
    std::string m_saved;
};

} // namespace catalog
