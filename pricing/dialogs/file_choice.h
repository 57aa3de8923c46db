#pragma once

// Running a file dialog of the program for the path it chooses.

#include <string>

class QFileDialog;

namespace pricing {

// Runs a file dialog and answers the path chosen, empty when cancelled. The name field's
// completion list closes with the dialog (a name typed whole and entered leaves it open).
std::string chosenPath(QFileDialog &dialog);

} // namespace pricing
