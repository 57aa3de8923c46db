/*
 * Widget-free arithmetic on Rect, ScreenSize and ScaleRatio. formAdjust scales a form laid out for
 * 800 x 575, and on screens at least 0.75 as high as wide it passes the form through
 * moreFormAdjust with the ratio that secondRatio derives.
 */
#include "pricing/window/scaling.h"

#include <algorithm>
#include <cmath>

namespace pricing {

namespace {
int scaled(int value, double factor)
{
    return int(std::lround(value * factor));
}
} // namespace

ScaleRatio secondRatio(ScreenSize screen, int deleteRight)
{
    // A 1024-wide screen gives a = 896, so a deleteRight of 800 yields 896/800 and one of 891 or
    // more gives none.
    const int a = screen.width * 700 / 800;
    if (deleteRight > 0 && deleteRight < a - 5)
        return {a, deleteRight};
    return {};
}

double contentScale(ScreenSize screen)
{
    if (screen.width == 800 || screen.width <= 0)
        return 1.0;
    // 1024 x 768 reaches 0.75 and scales by width, 1.28; 1280 x 720 falls below and scales by
    // height, 720/575, about 1.25.
    if (double(screen.height) / screen.width >= 0.75)
        return screen.width / 800.0;
    return screen.height / 575.0;
}

Rect moreFormAdjust(Rect form, ScaleRatio ratio)
{
    if (ratio.isNone())
        return form;
    const double f = double(ratio.num) / ratio.den;
    form.width = scaled(form.width, f) * ratio.den / ratio.num;
    form.height = scaled(form.height, f) * ratio.den / ratio.num;
    return form;
}

Rect formAdjust(Rect form, ScreenSize screen, ScaleRatio ratio)
{
    if (screen.width == 800 || screen.width <= 0)
        return form;
    form.top = form.top * screen.height / 575;
    form.left = form.left * screen.width / 800;
    const double f = contentScale(screen);
    form.width = scaled(form.width, f);
    form.height = scaled(form.height, f);
    if (double(screen.height) / screen.width >= 0.75)
        form = moreFormAdjust(form, ratio);
    return form;
}

Rect fitOnScreen(Rect form, ScreenSize screen)
{
    if (screen.width <= 0 || screen.height <= 0)
        return form;
    const int height = screen.height - kTitleBarAllowance - kFrameAllowance;
    const int width = screen.width - 2 * kFrameAllowance;
    form.height = std::min(form.height, height);
    form.width = std::min(form.width, width);
    // Capping the size first keeps each upper bound at zero or more, as std::clamp requires.
    form.top = std::clamp(form.top, 0, height - form.height);
    form.left = std::clamp(form.left, 0, width - form.width);
    return form;
}

int widen(int value)
{
    return scaled(value, 1.08);
}

} // namespace pricing
