// TQuote: part-type classes, the size, type, style and finish stored on a part, the
// inch-fraction tables and the size description.
//
// Sizes become text in the general number format of the C locale ("24.5"), whatever the
// process locale, and reach the fraction tables as bound values.

#include "quotes/quote.h"

#include "platform/text/numbers.h"

#include <stdexcept>

namespace {

// Both bounds are inclusive.
bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// --- classes ------------------------------------------------------------------------------------

bool TQuote::fCustomPartTypeSqInch()
{
    // 100 is included, so a part of type 100 is also a custom cabinet.
    return within(fGetPartType(), 80, 100);
}

bool TQuote::fCustomPartTypeSqFeet()
{
    const int type = fGetPartType();
    // 600 to 699 is also the fixed-price range of fCustomFixedPrice.
    return within(type, 120, 250) || within(type, 600, 699) || within(type, 2000, 2999);
}

bool TQuote::fCustomPartTypeMetric()
{
    return within(fGetPartType(), 1000, 1999);
}

bool TQuote::fCustomCabinet()
{
    return fGetPartType() == 100;
}

bool TQuote::fPartTypeDrawerBoxPricing()
{
    return fGetPartType() == 55;
}

// These tests use the number passed in, not the current part's type.
bool TQuote::fCustomMetalInserts(int InValue)
{
    return within(InValue, 1400, 1410) || within(InValue, 2400, 2410);
}

bool TQuote::fCustomPlyPan(int InValue)
{
    return within(InValue, 2330, 2332);
}

bool TQuote::fCustomEndFillerWainscot(int InValue)
{
    return within(InValue, 86, 94) || within(InValue, 2314, 2317) || within(InValue, 2320, 2323);
}

bool TQuote::fCustomFoilDoorDF(int InValue)
{
    return within(InValue, 1300, 1311);
}

bool TQuote::fCustomFixedPrice(int InValue)
{
    return within(InValue, 600, 699);
}

bool TQuote::fCustomWainsPanel(int PartType)
{
    return within(PartType, 200, 249);
}

// --- stored on the part -------------------------------------------------------------------------

void TQuote::pAppendDimensions(double dWidth, double dHeight, int PartType)
{
    // Each setter edits the current part row and posts it at once; the single-field setters go
    // through writeField.
    Parts.edit();
    Parts.field("Width").set(dWidth);
    Parts.field("Height").set(dHeight);
    Parts.field("PartType").set(PartType);
    Parts.post();
}

void TQuote::pAppendMetalDimensions(double dWidth, double dHeight, int PartType,
                                    const std::string &PartStyle, const std::string &PartFinish)
{
    Parts.edit();
    Parts.field("Width").set(dWidth);
    Parts.field("Height").set(dHeight);
    Parts.field("PartType").set(PartType);
    Parts.field("PartStyle").set(PartStyle);
    Parts.field("PartFinish").set(PartFinish);
    Parts.post();
}

void TQuote::pSetPartType(int PartType)
{
    writeField(Parts, "PartType", PartType);
}

void TQuote::pSetPartStyle(const std::string &PartStyle)
{
    writeField(Parts, "PartStyle", PartStyle);
}

void TQuote::pSetPartFinish(const std::string &PartFinish)
{
    writeField(Parts, "PartFinish", PartFinish);
}

// --- fraction tables ----------------------------------------------------------------------------

db::Value TQuote::fractionLookup(bool Metric, std::string_view column, std::string_view keyColumn,
                                 const db::Value &key)
{
    // Reads the first row, in rowid order, whose key column equals the bound key. A missing row
    // gives a null value.
    const std::string table = Metric ? "PosFracDecMetric" : "PosFracDec";
    db::Database sql(m_installDirectory, storeKey());
    const db::Query rows =
        sql.query("SELECT \"" + std::string(column) + "\" AS v FROM \"" + table + "\" WHERE \"" +
                      std::string(keyColumn) + "\" = ? ORDER BY rowid LIMIT 1",
                  {key});
    return rows.isEmpty() ? db::Value() : rows.field("v");
}

std::string TQuote::fGetFractionFromPosition(bool Metric, int InValue)
{
    return fractionLookup(Metric, "Fraction", "Position", InValue).asString();
}

double TQuote::fGetDecimalFromFraction(bool Metric, const std::string &InValue)
{
    const db::Value v = fractionLookup(Metric, "Decimal", "Fraction", InValue);
    // A fraction not found gives 0.0.
    return v.isNull() ? 0.0 : v.asDouble();
}

std::string TQuote::fGetFractionFromDecimal(bool Metric, double InValue)
{
    return fractionLookup(Metric, "Fraction", "Decimal", InValue).asString();
}

int TQuote::fGetPositionFromDecimal(bool Metric, double Invalue)
{
    const db::Value v = fractionLookup(Metric, "Position", "Decimal", Invalue);
    // A decimal not found gives position 0.
    return v.isNull() ? 0 : static_cast<int>(v.asInt());
}

// --- inch split and description -----------------------------------------------------------------

void TQuote::splitInchFraction(double value, std::string &Inch, std::string &Frac,
                               std::string &sPos, bool Metric)
{
    // 24.5 is written "24.5", giving Inch "24" and a look-up of 0.5. 24 has no point, so Inch is
    // "24" and 0.0 is looked up. -24.5 gives "-24" and 0.5.
    const std::string written = text::formatGeneral(value);
    const auto point = written.find('.');
    Inch = written.substr(0, point);
    // ".5" read as 0.5: the same double the table stores for that fraction.
    const double fraction =
        point == std::string::npos ? 0.0 : *text::parseDouble("0" + written.substr(point));
    // Both the fraction and the position come from the same decimal, in the metric or the inch
    // table.
    Frac = fGetFractionFromDecimal(Metric, fraction);
    sPos = std::to_string(fGetPositionFromDecimal(Metric, fraction));
}

void TQuote::pGet_I_F_P(std::string &Inch, std::string &Frac, std::string &sPos,
                        const std::string &InDim, bool Metric)
{
    // "H" selects the height; any other value selects the width.
    splitInchFraction(InDim == "H" ? fGetHeight() : fGetWidth(), Inch, Frac, sPos, Metric);
}

void TQuote::pGetGeneric_I_F_P(std::string &Inch, std::string &Frac, std::string &sPos,
                               const std::string &InDim, bool Metric)
{
    // Text that does not parse as a number throws std::invalid_argument before any look-up.
    const std::optional<double> value = text::parseDouble(InDim);
    if (!value)
        throw std::invalid_argument("Not a number: \"" + InDim + "\"");
    splitInchFraction(*value, Inch, Frac, sPos, Metric);
}

std::string TQuote::fBuildDeminsionDescription()
{
    // Metric parts show plain numbers. Other parts show inch, a space, the fraction, then "  x  "
    // between width and height.
    if (fCustomPartTypeMetric())
        return text::formatGeneral(fGetWidth()) + " x " + text::formatGeneral(fGetHeight());
    std::string inch, frac, pos;
    pGet_I_F_P(inch, frac, pos, "W", false);
    std::string description = inch + " " + frac + "  x  ";
    pGet_I_F_P(inch, frac, pos, "H", false);
    return description + inch + " " + frac;
}
