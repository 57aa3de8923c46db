#pragma once

#include <QDateTime>
#include <QStringList>

namespace rpt {

class Report;
struct PageSet;

// The layout pass behind Report::generate(): walks the report once, firing every band event
// in print order (recorded in trace when it is not null), and places everything on pages.
// Text is measured on the reference device of TextMetrics; nothing is painted.
PageSet layOut(Report &report, const QDateTime &printTime, QStringList *trace);

} // namespace rpt
