/*
 * Parses CSV text into a header and rows with a single forward pass of Parser over a string_view,
 * tracking the line number as it goes. run skips comment and blank lines, reads records with
 * record and field, checks the first record as the header, and checks every later row's field
 * count against it. Any refusal throws a CsvError built from the source name and a line.
 * readCsvFile reads a whole file in binary mode and hands the text to parseCsv.
 */
#include "demo/csv.h"

#include <fstream>
#include <set>
#include <sstream>

namespace demo {

namespace {

// This is the 64 MiB limit on the whole text, checked before any parsing.
constexpr size_t kMaxText = 64u << 20;

// Control characters are bytes below 0x20 other than tab, plus DEL; bytes from 0x80 up pass, so
// UTF-8 text is kept.
bool isControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
}

class Parser
{
public:
    Parser(std::string_view text, const std::string &source) : m_text(text), m_source(source) {}

    CsvTable run()
    {
        if (m_text.size() > kMaxText)
            fail("the text is larger than 64 MiB");
        CsvTable table;
        bool haveHeader = false;
        while (m_pos < m_text.size()) {
            const int line = m_line;
            // Only an empty line counts as blank: a line of spaces is a record with one field, and
            // it fails unless the header has one column.
            if (atLineStart() && (peek() == '#' || peek() == '\n' || peekCrLf())) {
                skipLine();
                continue;
            }
            // record leaves the position after the line end, or at the end of the text for a last
            // line without a newline.
            std::vector<std::string> fields = record();
            if (!haveHeader) {
                // The line is taken before the record because quoted newlines advance m_line;
                // rowLines keeps the line where the row starts.
                checkHeader(fields, line);
                table.header = std::move(fields);
                haveHeader = true;
                continue;
            }
            if (fields.size() != table.header.size())
                fail(line, "the row has " + std::to_string(fields.size()) + " fields, the header " +
                               std::to_string(table.header.size()));
            table.rows.push_back(std::move(fields));
            table.rowLines.push_back(line);
        }
        if (!haveHeader)
            fail(m_line, "there is no header row");
        return table;
    }

private:
    char peek() const { return m_text[m_pos]; }
    bool peekCrLf() const
    {
        return m_pos + 1 < m_text.size() && m_text[m_pos] == '\r' && m_text[m_pos + 1] == '\n';
    }
    bool atLineStart() const { return m_pos == 0 || m_text[m_pos - 1] == '\n'; }

    [[noreturn]] void fail(const std::string &what) const { fail(m_line, what); }
    [[noreturn]] void fail(int line, const std::string &what) const
    {
        throw CsvError(m_source, line, what);
    }

    // On the last line there is no newline to consume, so the line count stays unchanged.
    void skipLine()
    {
        while (m_pos < m_text.size() && m_text[m_pos] != '\n')
            ++m_pos;
        if (m_pos < m_text.size()) {
            ++m_pos;
            ++m_line;
        }
    }

    // Consumes one record and its line end.
    std::vector<std::string> record()
    {
        std::vector<std::string> fields;
        for (;;) {
            fields.push_back(field());
            if (m_pos >= m_text.size())
                return fields;
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            // Only a CR that is followed by LF is skipped; a lone CR falls through to the failure
            // below.
            if (peekCrLf())
                ++m_pos;
            if (peek() == '\n') {
                ++m_pos;
                ++m_line;
                return fields;
            }
            fail("unexpected character after a field");
        }
    }

    std::string field()
    {
        std::string out;
        // Inside quotes, "" becomes one quote, and commas, CR and newlines are kept as text, with
        // each newline counted as a line.
        if (m_pos < m_text.size() && peek() == '"') {
            const int start = m_line;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(start, "a quoted field is not closed");
                const char c = m_text[m_pos++];
                if (c == '"') {
                    if (m_pos < m_text.size() && peek() == '"') {
                        out += '"';
                        ++m_pos;
                        continue;
                    }
                    // A closing quote must be followed by a comma, a line end or the end of the
                    // text, so "ab"c is refused.
                    if (m_pos < m_text.size() && peek() != ',' && peek() != '\n' && !peekCrLf())
                        fail("text after the closing quote of a field");
                    return out;
                }
                // NUL is the only control character refused inside quotes.
                if (c == '\0')
                    fail("a NUL character in a field");
                if (c == '\n')
                    ++m_line;
                out += c;
            }
        }
        while (m_pos < m_text.size()) {
            const char c = peek();
            if (c == ',' || c == '\n' || peekCrLf())
                break;
            if (c == '"')
                fail("a quote inside an unquoted field");
            if (isControl(c))
                fail("a control character in a field");
            out += c;
            ++m_pos;
        }
        return out;
    }

    // Names are compared exactly, so "Price" and "price" are two different columns.
    void checkHeader(const std::vector<std::string> &names, int line) const
    {
        std::set<std::string> seen;
        for (const auto &n : names) {
            if (n.empty())
                fail(line, "an empty column name in the header");
            if (!seen.insert(n).second)
                fail(line, "the column \"" + n + "\" is named twice");
        }
    }

    std::string_view m_text;
    // Both members refer to the caller's data, so the text and the source name must outlive the
    // Parser; parseCsv keeps it within one call.
    const std::string &m_source;
    size_t m_pos = 0;
    int m_line = 1;
};

} // namespace

CsvError::CsvError(const std::string &source, int line, const std::string &what)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + what), m_line(line)
{
}

CsvTable parseCsv(std::string_view text, const std::string &source)
{
    return Parser(text, source).run();
}

CsvTable readCsvFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CsvError(path.string(), 0, "the file cannot be read");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return parseCsv(buffer.str(), path.string());
}

} // namespace demo
