#pragma once

// The line printer of the text quote form: the form's lines on a QPrinter in an 11-point
// monospace font, page by page as textform::paginate breaks them.

#include "pricing/pages/forms/text_form.h"

#include <string>
#include <vector>

class QPrinter;

namespace pricing::textform {

struct PrintJob
{
    std::vector<FormLine> lines;
    int pageLength = 0; // the dealer's page length; 0 or less: as many lines as fit
    bool orderForm = false;
    std::string quoteNo, poNo;
};

// Prints the job on `printer` (its copies as set on it) with the job title "VPw". The first
// page's lines 3 and 4 print in 16-point bold when their first non-blank character is "*"
// (the rush and replacement banners). Returns the number of pages printed, 0 when the
// printer cannot be opened.
int printForm(QPrinter &printer, const PrintJob &job);

} // namespace pricing::textform
