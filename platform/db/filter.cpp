/*
 * Fluent builder for row filters whose terms are AND-ed: each method appends one Predicate to
 * m_terms and returns the same Filter, so calls chain, as in Filter().equal("Code",
 * v).notNull("Name"). A single operand is wrapped in a one-element values vector, and the null
 * tests carry no values. Nothing here checks column names or types, and the terms keep the order
 * of the calls.
 */
#include "platform/db/filter.h"

namespace db {

namespace {
Predicate term(std::string column, Predicate::Op op, std::vector<Value> values)
{
    return Predicate{std::move(column), op, std::move(values)};
}
} // namespace

Filter &Filter::equal(std::string column, Value v)
{
    m_terms.push_back(term(std::move(column), Predicate::Op::Equal, {std::move(v)}));
    return *this;
}

Filter &Filter::in(std::string column, std::vector<Value> values)
{
    m_terms.push_back(term(std::move(column), Predicate::Op::In, std::move(values)));
    return *this;
}

Filter &Filter::notIn(std::string column, std::vector<Value> values)
{
    m_terms.push_back(term(std::move(column), Predicate::Op::NotIn, std::move(values)));
    return *this;
}

Filter &Filter::isNull(std::string column)
{
    m_terms.push_back(term(std::move(column), Predicate::Op::IsNull, {}));
    return *this;
}

Filter &Filter::notNull(std::string column)
{
    m_terms.push_back(term(std::move(column), Predicate::Op::NotNull, {}));
    return *this;
}

Filter &Filter::startsWith(std::string column, std::string prefix)
{
    m_terms.push_back(term(std::move(column), Predicate::Op::StartsWith, {std::move(prefix)}));
    return *this;
}

Filter &Filter::equalOrNull(std::string column, Value v)
{
    m_terms.push_back(term(std::move(column), Predicate::Op::EqualOrNull, {std::move(v)}));
    return *this;
}

} // namespace db
