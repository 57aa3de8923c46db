#pragma once

// The foreground and background of a part's catalog colour, alike in the catalog tree, the
// search list and the part grid.

#include "pricecalc/part_display.h"

#include <QColor>

#include <optional>
#include <utility>

namespace pricing {

// The background of a part offered with automatic custom sizing in green.
inline const QColor kAutoGreenBack{0, 100, 0};

// None for the view's own colours.
inline std::optional<std::pair<QColor, QColor>> coloursOf(pricecalc::PartColour colour)
{
    using pricecalc::PartColour;
    switch (colour) {
    case PartColour::AutoGreen:
        // White on a dark green (contrast about 7.5 to 1): on pure green white text cannot
        // be read.
        return std::pair{QColor(Qt::white), kAutoGreenBack};
    case PartColour::AutoYellow:
        return std::pair{QColor(Qt::black), QColor(Qt::yellow)};
    case PartColour::NoPrice:
        return std::pair{QColor(Qt::red), QColor(Qt::white)};
    case PartColour::Plain:
        break;
    }
    return std::nullopt;
}

} // namespace pricing
