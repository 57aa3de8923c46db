#include "catalog/catalog.h"

// The conversion tables of part imports: 20-20 part codes and design-software part codes to
// catalog part names. Both have fixed names and are read without the table password.

void TCatalog::pOpen2020ConversionTable()
{
    db::Table &t = dataset(CatalogDs::T2020Conv);
    if (!t.isOpen())
        openOnIndex(t, catalogDesc(CatalogDs::T2020Conv), "PRIMARY", false);
}

void TCatalog::pOpenCabVisConversionTable()
{
    db::Table &t = dataset(CatalogDs::TCabVisConv);
    if (!t.isOpen())
        openOnIndex(t, catalogDesc(CatalogDs::TCabVisConv), "PRIMARY", false);
}

void TCatalog::pGetPartInfoFrom2020(const std::string &InPartName, std::string &OutPartName,
                                    std::string &OutHngSide, std::string &OutBlnSide)
{
    OutPartName = InPartName;
    OutHngSide = "B";
    OutBlnSide = "N";
    db::Table &t = dataset(CatalogDs::T2020Conv);
    if (!t.findKey({InPartName}))
        return;
    OutPartName = t.field("QDCPartName").asString();
    const std::string hinge = t.field("HingeSide").asString();
    const std::string blind = t.field("BlindSide").asString();
    if (!hinge.empty())
        OutHngSide = hinge;
    if (!blind.empty())
        OutBlnSide = blind;
}

void TCatalog::pGetPartInfoFromCabVis(const std::string &InPartName, std::string &OutPartName)
{
    OutPartName = InPartName;
    db::Table &t = dataset(CatalogDs::TCabVisConv);
    if (t.findKey({InPartName}))
        OutPartName = t.field("QDCPartName").asString();
}
