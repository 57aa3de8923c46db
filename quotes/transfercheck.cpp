// Reading a set's list and checking the set before anything is read from it.

#include "quotes/transferset.h"

#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/text/strings.h"
#include "quotes/quoteschema.h"

#include <algorithm>

namespace quotes {
namespace {

// A name that stays inside the list's folder: no folder part, no "." or "..".
bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool endsWith(std::string_view s, std::string_view ext)
{
    return s.size() >= ext.size() && text::iequals(s.substr(s.size() - ext.size()), ext);
}

// The entry of `names` equal to `name` without regard to case.
std::optional<std::string_view> findName(std::span<const std::string_view> names,
                                         std::string_view name)
{
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](std::string_view n) { return text::iequals(n, name); });
    if (it == names.end())
        return std::nullopt;
    return *it;
}

[[noreturn]] void refuse(const std::string &fileName, const std::string &why)
{
    throw TransferSetError("The set cannot be read: " + fileName + " " + why);
}

} // namespace

std::string fFindAllFiles(const std::filesystem::path &listPath)
{
    const std::filesystem::path dir = listPath.parent_path();
    std::string missing;
    for (const ListRow &row : readList(listPath)) {
        if (!isPlainName(row.fileName) || !os::env().findNoCase(dir, row.fileName))
            missing += "\r" + row.fileName;
    }
    return missing;
}

std::string setFileMismatch(const db::TableDesc &table, const db::TableDef &file)
{
    return layoutMismatch(table, file, true);
}

std::vector<SetFile> checkSet(const std::filesystem::path &listPath,
                              std::span<const std::string_view> targets,
                              std::span<const std::string_view> passedOver, const db::Key &key,
                              const LayoutCheck &fits)
{
    const std::filesystem::path dir = listPath.parent_path();
    std::vector<SetFile> files;
    for (const ListRow &row : readList(listPath)) {
        const std::string &name = row.fileName;
        if (!isPlainName(name))
            refuse(name, "is not a file of the list's folder.");
        const size_t percent = name.find('%');
        if (percent == std::string::npos)
            refuse(name, "names no table.");
        const std::string_view aimed = std::string_view(name).substr(percent + 1);
        if (endsWith(aimed, ".ADM"))
            continue; // memo text travels in its table's rows
        if (!endsWith(aimed, ".ADT"))
            refuse(name, "is not a table file.");
        const std::string_view table = aimed.substr(0, aimed.size() - 4);
        if (findName(passedOver, table))
            continue;
        const std::optional<std::string_view> target = findName(targets, table);
        if (!target)
            refuse(name, "is not aimed at a table this set may fill.");
        if (std::any_of(files.begin(), files.end(),
                        [&](const SetFile &f) { return f.table == *target; }))
            refuse(name, "fills a table a file before it fills.");
        const std::string stem = name.substr(0, name.size() - 4);
        const db::TableDesc &desc = quoteTable(*target);
        SetFile file{name, stem, std::string(*target), {}};
        try {
            file.definition = db::readTableDef(dir, stem, key);
        } catch (const db::Error &e) {
            refuse(name, std::string("cannot be opened (") + e.what() + ").");
        }
        const std::string mismatch = fits(desc, file.definition);
        if (!mismatch.empty())
            refuse(name, "does not fit table " + std::string(*target) + " (" + mismatch + ").");
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace quotes

namespace quotes {

db::Query readSetFile(const std::filesystem::path &dir, const SetFile &file, const db::Key &key)
{
    return db::Database(dir, key).query("SELECT * FROM " + db::quoteName(file.stem));
}

namespace {

// The columns of store table `table` that `source` has too (case ignored), in the table's
// order, with the position of each in `source`.
std::vector<std::pair<std::string, int>> commonColumns(db::Database &sql, const std::string &table,
                                                       const std::vector<db::Column> &source)
{
    const db::Query target = sql.query("SELECT * FROM " + db::quoteName(table) + " WHERE 0");
    std::vector<std::pair<std::string, int>> common;
    for (const db::Column &column : target.columns()) {
        const auto it = std::find_if(source.begin(), source.end(), [&](const db::Column &c) {
            return text::iequals(c.name, column.name);
        });
        if (it != source.end())
            common.emplace_back(column.name, int(it - source.begin()));
    }
    return common;
}

std::string nameList(const std::vector<std::pair<std::string, int>> &columns)
{
    std::string names;
    for (const auto &column : columns)
        names += (names.empty() ? "" : ", ") + db::quoteName(column.first);
    return names;
}

} // namespace

SetRowCopy::SetRowCopy(db::Database &sql, const std::string &table, const db::Query &source)
    : m_sql(sql)
{
    const auto common = commonColumns(sql, table, source.columns());
    std::string marks;
    for (const auto &[name, at] : common) {
        m_columns.push_back(name);
        m_sourceAt.push_back(at);
        marks += marks.empty() ? "?" : ", ?";
    }
    m_insert = "INSERT INTO " + db::quoteName(table) + " (" + nameList(common) + ") VALUES (" +
               marks + ")";
}

int copySetRows(db::Database &sql, const std::string &table, const SetFile &file)
{
    const std::string names = nameList(commonColumns(sql, table, file.definition.columns));
    return sql.exec("INSERT INTO " + db::quoteName(table) + " (" + names + ") SELECT " + names +
                    " FROM " + db::quoteName(file.stem));
}

void SetRowCopy::insert(const db::Query &source, const RowValues &replace)
{
    db::Params values;
    values.reserve(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const auto it = std::find_if(replace.begin(), replace.end(), [&](const auto &r) {
            return text::iequals(r.first, m_columns[i]);
        });
        values.push_back(it != replace.end() ? it->second : source.field(m_sourceAt[i]));
    }
    m_sql.exec(m_insert, values);
}

} // namespace quotes
