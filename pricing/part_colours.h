#pragma once

// The foreground and background of a part's catalog colour, alike in the catalog tree, the
// search list and the part grid.

#include "pricecalc/part_display.h"

#include <QColor>

#include <optional>
#include <utility>

namespace pricing {

// None for the view's own colours.
inline std::optional<std::pair<QColor, QColor>> coloursOf(pricecalc::PartColour colour)
{
    using pricecalc::PartColour;
    switch (colour) {
    case PartColour::AutoGreen:
        return std::pair{QColor(Qt::white), QColor(Qt::green)};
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
