#pragma once

#include <QString>

namespace rpt {

// Formats a number through a display format (text::formatDisplay); an empty format prints the
// general number format ("4.5", "12").
QString formatFloat(double value, const QString &format);

} // namespace rpt
