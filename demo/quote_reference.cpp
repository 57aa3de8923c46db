/*
 * Fills a new quote store's reference tables one row at a time through db::Table. It writes inch
 * fractions in 32nds and in tenths, three style price forecasts dated from the given day, and
 * replacement-order reason codes. Each table is opened by openStoreTable with its schema from
 * quotes::quoteTable, and each row is built with append, field sets and post.
 */
#include "demo/quote_reference.h"

#include "platform/db/table.h"
#include "quotes/quoteschema.h"

#include <numeric>
#include <string>

namespace demo {
namespace {

// Sets the table's folder and name first, then opens it with the store schema of the same name.
void openStoreTable(db::Table &table, const std::filesystem::path &dir, std::string_view name)
{
    table.setDirectory(dir);
    table.setTableName(std::string(name));
    quotes::openQuoteTable(table, quotes::quoteTable(name));
}

// Appends and posts one row to either fraction table; both tables use the same three field names.
void addFraction(db::Table &table, int position, const std::string &fraction, double decimal)
{
    table.append();
    table.field("Position").set(position);
    table.field("Fraction").set(fraction);
    table.field("Decimal").set(decimal);
    table.post();
}

// Keeps only the calendar day of a DateTime, so any time of day is dropped from the stored date.
db::Value dateValue(text::DateTime day)
{
    const text::Date d = text::decodeDate(day);
    return db::Value::date(std::chrono::year_month_day{std::chrono::year(d.year),
                                                       std::chrono::month(unsigned(d.month)),
                                                       std::chrono::day(unsigned(d.day))});
}

} // namespace

void writeQuoteReferenceRows(const std::filesystem::path &dir, text::DateTime today)
{
    db::Table inches;
    openStoreTable(inches, dir, "PosFracDec");
    // Each fraction is reduced by the greatest common divisor. For example, n = 12 gives gcd 4, so
    // the text is "3/8" and the decimal 0.375, while an odd n such as 7 keeps "7/32".
    for (int n = 1; n <= 31; ++n) {
        const int common = std::gcd(n, 32);
        addFraction(inches, n, std::to_string(n / common) + "/" + std::to_string(32 / common),
                    n / 32.0);
    }
    db::Table tenths;
    openStoreTable(tenths, dir, "PosFracDecMetric");
    // Tenths are not reduced: n = 5 gives "5/10" and 0.5.
    for (int n = 1; n <= 9; ++n)
        addFraction(tenths, n, std::to_string(n) + "/10", n / 10.0);

    db::Table forecast;
    openStoreTable(forecast, dir, "CabStyleForecast");
    // The start dates are whole days counted from dateOf(today), so the forecasts stay relative to
    // the day the store is made.
    const struct
    {
        const char *style;
        text::DateTime from;
        double surcharge;
    } rows[] = {
        {"SHK", text::dateOf(today) + 60, 1.035}, // announced
        {"RPL", text::dateOf(today) - 30, 1.05},  // in force
        {"ALU", text::dateOf(today) - 30, 1.0},   // no change
    };
    for (const auto &row : rows) {
        forecast.append();
        forecast.field("StyleAbbrev").set(row.style);
        // ForecastDate receives a date-only value through dateValue, not the DateTime itself.
        forecast.field("ForecastDate").set(dateValue(row.from));
        forecast.field("Surcharge").set(row.surcharge);
        forecast.post();
    }

    // Reason codes of replacement orders: groups 100 to 1200 but 700, which has none; two
    // codes of another program's only; "1101 * " and its reason longer than the 40 characters
    // a part keeps.
    db::Table reasons;
    openStoreTable(reasons, dir, "PONCCodes");
    const struct
    {
        int group;
        const char *code, *reason, *heading;
        bool offered;
    } codes[] = {
        {100, "101", "Damaged in shipping", "Shipping", true},
        {100, "102", "Short shipped", "Shipping", true},
        {100, "103", "Wrong carrier", "Shipping", false},
        {200, "201", "Wrong finish", "Finish", true},
        {1200, "1201", "Dealer ordered wrong size", "Dealer", true},
        {300, "301", "Door warped", "Doors", true},
        {400, "401", "Drawer box came apart", "Drawers", true},
        {500, "501", "Hinge missing", "Hardware", true},
        {500, "502", "Slide bent", "Hardware", true},
        {600, "601", "Wrong species", "Order Entry", true},
        {800, "801", "Face frame split", "Construction", true},
        {900, "901", "Panel cracked", "Panels", true},
        {1000, "1001", "Crushed in transit", "Damage UPS etc", true},
        {1000, "1002", "Lost in transit", "Damage UPS etc", false},
        {1100, "1101", "Cabinet damaged while being installed", "Installation", true},
    };
    // Rows are appended in array order, which is not sorted by group (1200 comes fifth). VP takes
    // the offered flag, which is false only for codes 103 and 1002.
    for (const auto &code : codes) {
        reasons.append();
        reasons.field("Class").set(code.group);
        reasons.field("Code").set(code.code);
        reasons.field("PONC").set(code.reason);
        reasons.field("Headings").set(code.heading);
        reasons.field("VP").set(code.offered);
        reasons.post();
    }
}

} // namespace demo
