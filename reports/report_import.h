#pragma once

// The import error report (global ReportImport): the messages of a parts import, one line a
// line of text, under the heading "IMPORT ERROR REPORT", shown in the preview.

#include "platform/report/report.h"

#include <string>

namespace rpt {
class Memo;
}

class TReportImport
{
public:
    TReportImport();

    // Prints the message (its line breaks start new lines) to the screen preview.
    void pPrint2020Report(const std::string &InMessage);

    rpt::Report rb2020;
    rpt::Memo *memoPad = nullptr;
};

extern TReportImport *ReportImport;
