// The text form's line printer on a real PDF: pages as the page length breaks them, the job
// title, and a page length the paper cannot hold.

#include "pricing/pages/forms/text_form_printer.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scratch_dir.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace pricing::textform;

int pdfPages(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string pdf = bytes.str();
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

PrintJob job(int lines, int pageLength)
{
    PrintJob j;
    j.pageLength = pageLength;
    j.quoteNo = "1001";
    j.poNo = "PO-7";
    j.lines.push_back({margin() + "D E T A I L E D  Q U O T E  *  No.  1001", TagHeading1});
    j.lines.push_back({"", TagHeading2});
    j.lines.push_back({"        * * * * * * * * * RUSH ORDER * * * * * * * * *", TagHeading1});
    for (int i = 3; i < lines; ++i)
        j.lines.push_back({margin() + "line " + std::to_string(i + 1), TagRoomAndPart});
    return j;
}

TEST(TextFormPrinter, PagesOnARealPdf)
{
    app();
    fixtures::ScratchDir dir;
    struct Case
    {
        const char *name;
        int lines, pageLength, pages;
    } cases[] = {
        // 12 lines at 5 a page: 5, then a caption and 4, then a caption and 3.
        {"five lines a page", 12, 5, 3},
        {"one page", 10, 60, 1},
        // Letter at 11 points holds some 50 to 60 lines: 200 lines need more than three
        // pages however the paper's lines are counted, and never one line a page.
        {"page length 0 prints what fits", 200, 0, -1},
        {"page length beyond the paper prints what fits", 200, 100000, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        const auto file = dir / (std::string(c.name) + ".pdf");
        printer.setOutputFileName(QString::fromStdString(file.string()));
        const int pages = printForm(printer, job(c.lines, c.pageLength));
        EXPECT_EQ(printer.docName(), "VPw");
        EXPECT_EQ(pdfPages(file), pages);
        if (c.pages > 0) {
            EXPECT_EQ(pages, c.pages);
        } else {
            EXPECT_GT(pages, 3);
            EXPECT_LT(pages, 10);
        }
    }
}

} // namespace
