#pragma once

// A small reader for the sample catalog's text sources: comma-separated rows with a header row.
// Fields may be quoted ("a, b" and "say ""hi"""); lines starting with "#" are comments and
// blank lines are skipped; LF and CRLF line ends are accepted. Everything else is refused with
// the source name and line, so a typo in a source never reaches a table.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

class CsvError : public std::runtime_error
{
public:
    CsvError(const std::string &source, int line, const std::string &what);
    int line() const { return m_line; }

private:
    int m_line;
};

struct CsvTable
{
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows; // each as long as the header
    std::vector<int> rowLines;                  // the source line each row starts on
};

// Parses `text`. Raises CsvError for: an empty or missing header, an empty or repeated column
// name, an unterminated quote, text after a closing quote, a NUL or other control character
// (tab aside) outside quotes, a row whose field count differs from the header's, a text larger
// than 64 MiB.
CsvTable parseCsv(std::string_view text, const std::string &source);

// Reads and parses a file; a file that cannot be read raises CsvError with line 0.
CsvTable readCsvFile(const std::filesystem::path &path);

} // namespace demo
