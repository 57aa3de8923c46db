#include "catalog/catalog.h"

// The column readers every getter goes through: one place decides what a missing column,
// NULL and an over-long text read as.

namespace {

// Short texts are cut to 255 characters (never inside a UTF-8 character).
constexpr int kShortText = 255;

std::string cut(const std::string &s)
{
    return db::leftChars(s, kShortText);
}

} // namespace

bool TCatalog::hasColumn(CatalogDs id, std::string_view column)
{
    return dataset(id).fieldExists(column);
}

std::string TCatalog::text(CatalogDs id, std::string_view column)
{
    return dataset(id).field(column).asString();
}

std::string TCatalog::text(CatalogDs id, std::string_view column, const char *missing)
{
    return hasColumn(id, column) ? text(id, column) : std::string(missing);
}

std::string TCatalog::shortText(CatalogDs id, std::string_view column)
{
    return cut(text(id, column));
}

std::string TCatalog::shortText(CatalogDs id, std::string_view column, const char *missing)
{
    return cut(text(id, column, missing));
}

int TCatalog::integer(CatalogDs id, std::string_view column)
{
    return int(dataset(id).field(column).asInt());
}

int TCatalog::integer(CatalogDs id, std::string_view column, int missing)
{
    return hasColumn(id, column) ? integer(id, column) : missing;
}

bool TCatalog::flag(CatalogDs id, std::string_view column)
{
    return dataset(id).field(column).asBool();
}

bool TCatalog::flag(CatalogDs id, std::string_view column, bool missing)
{
    return hasColumn(id, column) ? flag(id, column) : missing;
}

double TCatalog::number(CatalogDs id, std::string_view column)
{
    return dataset(id).field(column).asDouble();
}

double TCatalog::number(CatalogDs id, std::string_view column, double missing)
{
    return hasColumn(id, column) ? number(id, column) : missing;
}

std::string TCatalog::preferredName(CatalogDs id, const std::string &preferred,
                                    std::string_view fallback)
{
    return hasColumn(id, preferred) ? preferred : std::string(fallback);
}
