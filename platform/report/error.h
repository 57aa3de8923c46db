#pragma once

#include <stdexcept>
#include <string>

namespace rpt {

// The one error type of the report layer: a layout that cannot be generated (a field a
// pipeline lacks, a band of the wrong kind) or a device that cannot be opened (a PDF file that
// cannot be written). Errors raised by a pipeline's own data layer pass through unchanged.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const std::string &what) : std::runtime_error(what) {}
};

} // namespace rpt
