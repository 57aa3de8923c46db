// Form scaling: where a form laid out for a 1152 x 864 screen goes on the real one, as pure
// arithmetic so that any screen can be checked without a window.

#include "shared/qdcroutines.h"

namespace {

constexpr int kDesignWidth = 1152;
constexpr int kDesignHeight = 864;

// a * b / c rounded to the nearest whole number, halves away from zero.
int mulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return int(product >= 0 ? (product + half) / c : (product - half) / c);
}

TDMQDCRoutines::FormGeometry scaleBy(TDMQDCRoutines::FormGeometry form, int m, int d)
{
    form.width = mulDiv(form.width, m, d);
    form.height = mulDiv(form.height, m, d);
    form.contentScale = form.contentScale * m / d;
    return form;
}

} // namespace

TDMQDCRoutines::FormGeometry TDMQDCRoutines::pFormAdjust(FormGeometry Form, ScreenSize screen)
{
    if (screen.width == kDesignWidth || screen.width <= 0)
        return Form;
    Form.top = Form.top * screen.height / kDesignHeight;
    Form.left = Form.left * screen.width / kDesignWidth;
    if (double(screen.height) / screen.width >= 0.75)
        return scaleBy(Form, screen.width, kDesignWidth);
    return scaleBy(Form, screen.height, kDesignHeight);
}

TDMQDCRoutines::FormGeometry TDMQDCRoutines::pScaleForm(FormGeometry Form, ScreenSize screen,
                                                        bool FullScreen, bool Ignore)
{
    if (!Ignore)
        Form = {0, 0, 800, 575, Form.contentScale};
    Form = pFormAdjust(Form, screen);
    if (FullScreen) {
        Form.top = 0;
        Form.width = screen.width;
        Form.height = screen.height - 30;
    }
    return Form;
}
