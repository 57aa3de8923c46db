/*
 * Bridges QString and the text layer's std::string, using the unformatted form when no format is
 * given.
 */
#include "platform/report/format.h"

#include "platform/text/display_format.h"

namespace rpt {

QString formatFloat(double value, const QString &format)
{
    if (format.isEmpty())
        return QString::fromStdString(text::formatUnformatted(value));
    return QString::fromStdString(text::formatDisplay(value, format.toStdString()));
}

} // namespace rpt
