#pragma once

// Making an empty quote store: every table of the store in a directory, the dealer row, the
// quote-number counter and the version rows, and the template folder "FloppyFiles" beside
// them with an empty copy of each template table (its counter's row starts at 1). The demo
// installation and the tests make their stores through it.

#include "platform/db/key.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quotes {

struct QuoteStoreSeed
{
    int customerNo = 1;      // the dealer's customer number at the maker
    std::string companyName; // the dealer's company name
    int nextQuoteNo = 1;     // the counter's first number to hand out
    // VersionInfo rows (category, value), for example {"VersionData", "AB"}.
    std::vector<std::pair<std::string, std::string>> versionRows;
};

// The template folder of a quote store directory.
std::filesystem::path templateFolder(const std::filesystem::path &storeDir);

// Creates `storeDir` (one level) when missing, then every quote-store table in it and the
// templates in "FloppyFiles". Raises db::Error when a table of the store exists already or
// cannot be written, os::OsError when a folder cannot be made.
void createQuoteStore(const std::filesystem::path &storeDir, const QuoteStoreSeed &seed);

// Writes the value of the version row `category` of the store in `dir` (both cut to their
// column widths; an empty value stored as NULL), looking the row up and writing it in one
// transaction, so two workstations adding a row at once leave one. A missing row is added
// when `add`, else nothing changes. Returns whether a row was written. Raises db errors.
bool writeVersionRow(const std::filesystem::path &dir, const db::Key &key,
                     const std::string &category, const std::string &value, bool add);
// Removes the version row `category` (cut to its column width) of the store in `dir`, when
// there is one. Raises db errors.
void deleteVersionRow(const std::filesystem::path &dir, const db::Key &key,
                      const std::string &category);
// Several rows (category, value) the same way, all in one transaction: all or none. Returns
// how many were written.
int writeVersionRows(const std::filesystem::path &dir, const db::Key &key,
                     const std::vector<std::pair<std::string, std::string>> &rows, bool add);

} // namespace quotes
