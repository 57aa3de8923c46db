#pragma once

// Column widths of a grid as fractions of its width, kept as the grid is shown and resized.

#include <initializer_list>

class QTableView;

namespace pricing {

// From now on, whenever `grid` is shown or resized, column i (i below the number of fractions)
// gets fractions[i] of the grid's width, rounded; no column is narrower than its title needs
// in the header's font (the header draws the titles of a selected row bold), so a title is
// never cut and the grid scrolls instead.
void keepColumnFractions(QTableView *grid, std::initializer_list<double> fractions);

} // namespace pricing
