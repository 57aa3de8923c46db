/*
 * Measures text in points by giving QFontMetricsF a 1×1 image set to 1200 dots per inch as its
 * device, then dividing device units by device units per point. metricsFor keeps one QFontMetricsF
 * per FontSpec, found by a linear search, and width, lineHeight and wrap all measure through it.
 * wrap compares widths in device units against the width scaled up by the same factor.
 */
#include "platform/report/textmetrics.h"

#include "platform/report/units.h"

namespace rpt {
namespace {

constexpr double kReferenceDpi = 1200.0;
// 1200 / 72 ≈ 16.67 device units per point; a width of 1667 units is about 100 points.
constexpr double kDevicePerPoint = kReferenceDpi / kPointsPerInch;

} // namespace

TextMetrics::TextMetrics() : m_reference(1, 1, QImage::Format_ARGB32)
{
    // 1200 / 0.0254 ≈ 47244.09; adding 0.5 before the cast rounds it to 47244.
    const int dotsPerMeter = int(kReferenceDpi / 0.0254 + 0.5);
    m_reference.setDotsPerMeterX(dotsPerMeter);
    m_reference.setDotsPerMeterY(dotsPerMeter);
}

TextMetrics::~TextMetrics() = default;

QFontMetricsF &TextMetrics::metricsFor(const FontSpec &font)
{
    for (Entry &e : m_cache)
        if (e.spec == font)
            return *e.metrics;
    // Each QFontMetricsF lives on the heap, so references already returned stay valid when
    // push_back reallocates the vector; all of them measure against m_reference, which lives as
    // long as this object.
    m_cache.push_back({font, std::make_unique<QFontMetricsF>(font.toFont(), &m_reference)});
    return *m_cache.back().metrics;
}

double TextMetrics::width(const FontSpec &font, const QString &text)
{
    return metricsFor(font).horizontalAdvance(text) / kDevicePerPoint;
}

double TextMetrics::lineHeight(const FontSpec &font)
{
    return metricsFor(font).lineSpacing() / kDevicePerPoint;
}

std::vector<WrappedLine> TextMetrics::wrap(const FontSpec &font, const QStringList &lines,
                                           double width)
{
    QFontMetricsF &fm = metricsFor(font);
    const double limit = width * kDevicePerPoint;
    const double space = fm.horizontalAdvance(QStringLiteral(" "));
    std::vector<WrappedLine> out;
    for (const QString &line : lines) {
        // A line that fits is kept whole, with its own spacing; an empty line fits and is kept.
        if (fm.horizontalAdvance(line) <= limit) {
            out.push_back({line, true});
            continue;
        }
        QString current;
        double currentWidth = 0;
        // Splitting with SkipEmptyParts turns runs of blanks into single spaces; a word that does
        // not fit starts a new line only when the current one is not empty, so a word wider than
        // the limit gets a line to itself.
        for (const QString &word : line.split(u' ', Qt::SkipEmptyParts)) {
            const double w = fm.horizontalAdvance(word);
            if (!current.isEmpty() && currentWidth + space + w > limit) {
                out.push_back({current, false});
                current.clear();
                currentWidth = 0;
            }
            if (!current.isEmpty()) {
                current += u' ';
                currentWidth += space;
            }
            current += word;
            currentWidth += w;
        }
        // The last piece of each given line is the one that ends its paragraph.
        out.push_back({current, true});
    }
    return out;
}

} // namespace rpt
