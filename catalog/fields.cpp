#include "catalog/catalog.h"

// The column readers every getter goes through. The table layer decides what a missing
// column, NULL and an over-long text read as: the forms with a default answer it only for a
// table without the column, a NULL or empty cell reads as "", 0, false or 0.0.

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
    return dataset(id).valueOr(column, missing);
}

std::string TCatalog::shortText(CatalogDs id, std::string_view column)
{
    return db::shortText(text(id, column));
}

std::string TCatalog::shortText(CatalogDs id, std::string_view column, const char *missing)
{
    return db::shortText(text(id, column, missing));
}

int TCatalog::integer(CatalogDs id, std::string_view column)
{
    return int(dataset(id).field(column).asInt());
}

int TCatalog::integer(CatalogDs id, std::string_view column, int missing)
{
    return dataset(id).valueOr(column, missing);
}

bool TCatalog::flag(CatalogDs id, std::string_view column)
{
    return dataset(id).field(column).asBool();
}

bool TCatalog::flag(CatalogDs id, std::string_view column, bool missing)
{
    return dataset(id).valueOr(column, missing);
}

double TCatalog::number(CatalogDs id, std::string_view column)
{
    return dataset(id).field(column).asDouble();
}

double TCatalog::number(CatalogDs id, std::string_view column, double missing)
{
    return dataset(id).valueOr(column, missing);
}

std::string TCatalog::preferredName(CatalogDs id, const std::string &preferred,
                                    std::string_view fallback)
{
    return hasColumn(id, preferred) ? preferred : std::string(fallback);
}
