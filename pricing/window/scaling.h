#pragma once

// The main window's screen-scaling arithmetic, kept free of widgets so it can be checked for
// any screen. Forms are laid out for an 800 x 575 screen; these functions say how a form's
// position and size follow the real screen.

namespace pricing {

struct ScreenSize
{
    int width = 800;
    int height = 600;
};

struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect &) const = default;
};

// The second scaling ratio (ScaleNo1 / ScaleNo2); 1/1 means "none".
struct ScaleRatio
{
    int num = 1;
    int den = 1;
    bool isNone() const { return num == 1; }
    bool operator==(const ScaleRatio &) const = default;
};

// The ratio the main window derives from the right edge of the quote list's "Delete" button
// (`deleteRight`, measured after the first adjustment): a = width x 700 div 800, and the ratio
// is a / deleteRight when deleteRight < a - 5, else none.
ScaleRatio secondRatio(ScreenSize screen, int deleteRight);

// A form's geometry after FormAdjust: nothing on a screen exactly 800 wide; otherwise top and
// left follow the screen (top x height div 575, left x width div 800) and the size is scaled by
// width / 800 when height / width >= 0.75 (then MoreFormAdjust follows with `ratio`), else by
// height / 575.
Rect formAdjust(Rect form, ScreenSize screen, ScaleRatio ratio);

// MoreFormAdjust: nothing while the ratio is none; otherwise the size is scaled by the ratio
// and then width and height are multiplied back by den / num (integer division), so only the
// content grows.
Rect moreFormAdjust(Rect form, ScaleRatio ratio);

// The scale factor applied to a form's content by formAdjust (1.0 when it does nothing).
double contentScale(ScreenSize screen);

// Whether the narrow-screen widening (x 1.08) of the "Cabinets" page applies.
inline bool needsNarrowAdjust(ScreenSize screen)
{
    return screen.width < 700;
}

// The main window's final geometry: as wide as the screen, 20 pixels less high.
inline Rect mainWindowFinal(ScreenSize screen)
{
    return {0, 0, screen.width, screen.height - 20};
}

// What a window manager adds around a dialog: a title bar and a frame.
inline constexpr int kTitleBarAllowance = 32;
inline constexpr int kFrameAllowance = 4;

// A dialog's geometry kept on the screen with its title bar and frame: no taller than the
// screen less the title bar and frame, no wider than the screen less the frame, and moved up
// or left as far as it needs to lie within. Scaling up with a wide screen (1600 x 1000) makes
// a dialog laid out for the full 800 x 575 screen exactly as high as the screen; its buttons
// would lie below the edge once the title bar is added.
Rect fitOnScreen(Rect form, ScreenSize screen);

// x 1.08, rounded: the narrow-screen widening.
int widen(int value);

} // namespace pricing
