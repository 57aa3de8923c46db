// Checks inside a statement: refused_values() against each column kind, value by value, and
// check_row() stopping a statement at the first row refused.

#include "platform/db/database.h"
#include "platform/db/error.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

struct Case
{
    ColumnType type;
    int width;
    const char *value; // an SQL expression
    bool refused;
};

// Worked out by hand from what each column holds; "é" and "ß" are two bytes of UTF-8 each.
const Case kCases[] = {
    {ColumnType::Char, 5, "NULL", false},
    {ColumnType::Char, 5, "'Smith'", false},
    {ColumnType::Char, 5, "'Smiths'", true},
    {ColumnType::Char, 5, "'Smith   '", false}, // blanks past the width are cut on write
    {ColumnType::Char, 5, "'Smi  th'", true},
    {ColumnType::Char, 5, "'Renée'", false}, // five characters, six bytes
    {ColumnType::Char, 4, "'Eßen'", false},
    {ColumnType::Char, 3, "'Eßen'", true},
    {ColumnType::Char, 5, "12345", false}, // a number counts as its text
    {ColumnType::Char, 5, "123456", true},
    {ColumnType::Char, 3, "1.5", false},
    {ColumnType::Char, 2, "1.5", true},
    {ColumnType::Char, 5, "x'41'", true},                        // binary data in no text column
    {ColumnType::Char, 5, "'ab' || char(0) || 'cdefgh'", false}, // the text ends at its NUL
    {ColumnType::Memo, 0, "'a long note'", false},
    {ColumnType::Memo, 0, "x'00'", true},
    {ColumnType::Integer, 0, "2147483647", false},
    {ColumnType::Integer, 0, "2147483648", true},
    {ColumnType::Integer, 0, "-2147483648", false},
    {ColumnType::Integer, 0, "-2147483649", true},
    {ColumnType::Integer, 0, "' \t '", false}, // blank text is empty
    {ColumnType::Integer, 0, "''", false},
    {ColumnType::Integer, 0, "' 7'", true},
    {ColumnType::Integer, 0, "7.0", true},
    {ColumnType::Integer, 0, "x'07'", true},
    {ColumnType::ShortInt, 0, "32767", false},
    {ColumnType::ShortInt, 0, "32768", true},
    {ColumnType::ShortInt, 0, "-32769", true},
    {ColumnType::Logical, 0, "1", false},
    {ColumnType::Logical, 0, "0", false},
    {ColumnType::Logical, 0, "2", true},
    {ColumnType::Logical, 0, "'True'", true},
    {ColumnType::Double, 0, "2.5", false},
    {ColumnType::Double, 0, "-3", false},
    {ColumnType::Money, 0, "'12.50'", true},
    {ColumnType::Money, 0, "' '", false},
    {ColumnType::Money, 0, "x'00'", true},
    {ColumnType::Date, 0, "'2024-02-29'", false},
    {ColumnType::Date, 0, "'2023-02-29'", true},
    {ColumnType::Date, 0, "'2000-02-29'", false},
    {ColumnType::Date, 0, "'1900-02-29'", true},
    {ColumnType::Date, 0, "'2024-04-31'", true},
    {ColumnType::Date, 0, "'2024-12-31'", false},
    {ColumnType::Date, 0, "'2024-13-01'", true},
    {ColumnType::Date, 0, "'2024-00-10'", true},
    {ColumnType::Date, 0, "'2024-1-05'", true},
    {ColumnType::Date, 0, "'2024-01-05 10:00'", true},
    {ColumnType::Date, 0, "'2024/01/05'", true},
    {ColumnType::Date, 0, "'  '", false},
    {ColumnType::Date, 0, "20240105", true},
    {ColumnType::TimeStamp, 0, "x'00'", false}, // left to the caller
    {ColumnType::Blob, 0, "'text'", false},
};

TEST(ChecksTest, RefusedValuesTellsTheValuesAColumnCannotHold)
{
    Database sql(std::filesystem::temp_directory_path(), Key());
    for (const Case &c : kCases) {
        const std::string kind = valueKind(c.type, c.width);
        EXPECT_EQ(
            sql.query("SELECT refused_values('" + kind + "', " + c.value + ")").field(0).asInt(),
            c.refused ? 1 : 0)
            << kind << " " << c.value;
    }
}

// One call checks a row: refused when any of its values is, each against the kind at its place.
TEST(ChecksTest, RefusedValuesChecksEachValueAgainstTheKindAtItsPlace)
{
    Database sql(std::filesystem::temp_directory_path(), Key());
    sql.exec("CREATE TABLE #Rows (Name, Qty, Day)");
    sql.exec("INSERT INTO #Rows VALUES ('Oak', 3, '2024-05-01'), ('Maple', 'x', '2024-05-01'), "
             "('Cherry', 4, '2024-05-32'), ('Walnut ', 5, NULL), ('Hickory', 6, NULL)");
    const std::string kinds = valueKind(ColumnType::Char, 6) + " " +
                              valueKind(ColumnType::ShortInt, 0) + " " +
                              valueKind(ColumnType::Date, 0);
    EXPECT_EQ(sql.query("SELECT group_concat(refused_values('" + kinds +
                        "', Name, Qty, Day), '') FROM #Rows")
                  .field(0)
                  .asString(),
              "01101");
}

// A statement stops at the first row check_row() refuses, and outside a transaction it is
// undone whole; rows it lets pass go in.
TEST(ChecksTest, CheckRowStopsAStatementAtTheRowItRefuses)
{
    Database sql(std::filesystem::temp_directory_path(), Key());
    sql.exec("CREATE TABLE #From (n)");
    sql.exec("CREATE TABLE #To (n)");
    sql.exec("INSERT INTO #From VALUES (1), (2), (NULL), (4), (5)");
    EXPECT_EQ(sql.exec("INSERT INTO #To SELECT n FROM #From WHERE check_row(n > 9)"), 5);
    sql.exec("DELETE FROM #To");
    try {
        sql.exec("INSERT INTO #To SELECT n FROM #From WHERE check_row(n = 4) ORDER BY rowid");
        ADD_FAILURE() << "no row refused";
    } catch (const RowRefused &) {
    }
    EXPECT_EQ(sql.query("SELECT count(*) FROM #To").field(0).asInt(), 0);
}

} // namespace
