#pragma once

#include "platform/report/pageset.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

namespace rpt {

struct WrappedLine
{
    QString text;
    bool endsParagraph = true; // the last line of one of the given lines
};

// Text measurement for layout, taken from a reference device at print resolution (1200 dots
// per inch, as the PDF and printer devices use), so every device and the pass without a device
// break lines at the same places. Results are in points. Needs a QGuiApplication.
class TextMetrics
{
public:
    TextMetrics();
    ~TextMetrics();

    double width(const FontSpec &font, const QString &text);
    double lineHeight(const FontSpec &font);
    // The lines that text takes within width: breaks at the given line ends and between words
    // only; a word wider than the width keeps a line of its own. Empty lines are kept.
    std::vector<WrappedLine> wrap(const FontSpec &font, const QStringList &lines, double width);

private:
    struct Entry
    {
        FontSpec spec;
        std::unique_ptr<QFontMetricsF> metrics;
    };
    QFontMetricsF &metricsFor(const FontSpec &font);

    QImage m_reference;
    std::vector<Entry> m_cache;
};

} // namespace rpt
