/*
 * Prints the text form's lines on a QPrinter. An 11-point monospace font sets the line height, and
 * the lines that fit the printable area limit the page length that paginate uses. Each page is
 * drawn top-down, one line per line-spacing step, from the top of the viewport. Only the first
 * page's third and fourth lines can switch to the 16-point bold font.
 */
#include "pricing/pages/forms/text_form_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace pricing::textform {

namespace {

QFont formFont(int points, bool bold)
{
    QFont font("Liberation Mono", points);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setBold(bold);
    return font;
}

// An empty or all-blank line is never a banner, so an order that is neither rush nor replacement
// prints those two lines as plain blank lines.
bool isBanner(const std::string &line)
{
    const auto at = line.find_first_not_of(' ');
    return at != std::string::npos && line[at] == '*';
}

} // namespace

int printForm(QPrinter &printer, const PrintJob &job)
{
    printer.setDocName("VPw");
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const QFont normal = formFont(11, false);
    const QFont banner = formFont(16, true);
    painter.setFont(normal);
    const int lineHeight = QFontMetrics(normal, &printer).lineSpacing();
    const int bannerHeight = QFontMetrics(banner, &printer).lineSpacing();
    const QRect area = painter.viewport();
    // Two banner lines take more room than two plain ones; the first page keeps that room.
    const int fit = std::max(area.height() / std::max(lineHeight, 1) - 1, 1);

    const std::vector<Page> pages = paginate(job.lines, job.pageLength, fit, [&job](int page) {
        return PrintFormCaption(job.orderForm, job.quoteNo, job.poNo, page);
    });
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            printer.newPage();
        int y = 0;
        for (std::size_t i = 0; i < pages[p].size(); ++i) {
            const std::string &line = pages[p][i];
            // The banner test runs only on page 0, so a line starting with "*" on a later page
            // keeps the plain font and height.
            const bool big = p == 0 && (i == 2 || i == 3) && isBanner(line);
            painter.setFont(big ? banner : normal);
            const int h = big ? bannerHeight : lineHeight;
            painter.drawText(QRect(area.left(), y, area.width(), h), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromStdString(line));
            // y advances by the height actually used, so a banner line pushes every later line on
            // the first page down by the extra banner height.
            y += h;
        }
    }
    painter.end();
    return static_cast<int>(pages.size());
}

} // namespace pricing::textform
