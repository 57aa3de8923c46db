#pragma once

// Row filters as structured predicates, AND-ed together. Values are always bound as
// parameters and column names quoted, so no text of a filter can change the statement.

#include "platform/db/value.h"

#include <string>
#include <vector>

namespace db {

struct Predicate
{
    enum class Op {
        Equal,  // column = value ("" and NULL count as the same for Char and Memo)
        In,     // column is one of values
        NotIn,  // column is none of values (NULL counts as none)
        IsNull, // NULL (or "" for Char and Memo)
        NotNull,
        StartsWith,  // text begins with value, without regard to ASCII case; taken literally
        EqualOrNull, // column = value, or NULL (or "" for Char and Memo)
    };
    std::string column;
    Op op = Op::Equal;
    std::vector<Value> values; // one for Equal, EqualOrNull and StartsWith, any number for In/NotIn
};

class Filter
{
public:
    Filter() = default;

    Filter &equal(std::string column, Value v);
    Filter &in(std::string column, std::vector<Value> values);
    Filter &notIn(std::string column, std::vector<Value> values);
    Filter &isNull(std::string column);
    Filter &notNull(std::string column);
    Filter &startsWith(std::string column, std::string prefix);
    Filter &equalOrNull(std::string column, Value v);

    bool empty() const { return m_terms.empty(); }
    const std::vector<Predicate> &terms() const { return m_terms; }

private:
    std::vector<Predicate> m_terms;
};

} // namespace db
