#pragma once

// The demo store's set-up samples, to try the Setup dialog on: three users with their client
// settings, the client options of the users' dialog, two ship-to addresses (the first the
// default, copied into the dealer record) and the dealer's list of room names. And the report
// preferences ("qdc.ini") of the program folder.

#include <filesystem>

namespace demo {

// Writes the samples into the new store `dir`.
void writeSetupSamples(const std::filesystem::path &dir);

// Writes "qdc.ini" into `programDir` unless one is there: the note pad shown with three lines,
// the grey bar hidden, every other preference off.
void writeQdcIni(const std::filesystem::path &programDir);

} // namespace demo
