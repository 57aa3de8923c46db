#pragma once

// Report geometry is kept in points (1/72 inch) everywhere: layouts, the page list and the
// devices. These helpers turn the units a layout gives its sizes in into points.

namespace rpt {

constexpr double kPointsPerInch = 72.0;

constexpr double inch(double inches)
{
    return inches * kPointsPerInch;
}

constexpr double mm(double millimetres)
{
    return millimetres * kPointsPerInch / 25.4;
}

} // namespace rpt
