/*
 * Tests the window-scaling helpers and dealer id generation. formAdjust and contentScale map an
 * 800-wide layout onto a screen, and secondRatio decides whether an extra content ratio applies.
 * mainWindowFinal, needsNarrowAdjust and widen size the main window, fitOnScreen keeps dialogs
 * inside the screen, and makeDealerId draws unused ids.
 */
#include "pricing/base/dealer_id.h"
#include "pricing/window/scaling.h"

#include <gtest/gtest.h>

#include <set>

using namespace pricing;

TEST(Scaling, ScreenExactly800WideLeavesFormsAlone)
{
    // At 800 x 600 the scale factor is 1, so the rectangle and the content scale both stay as
    // given.
    const Rect form{119, 6, 668, 474};
    EXPECT_EQ(formAdjust(form, {800, 600}, {}), form);
    EXPECT_EQ(contentScale({800, 600}), 1.0);
}

struct AdjustCase
{
    const char *name;
    ScreenSize screen;
    ScaleRatio ratio;
    Rect expected;
};

class FormAdjustCases : public ::testing::TestWithParam<AdjustCase>
{
};

TEST_P(FormAdjustCases, PositionFollowsScreenAndSizeScales)
{
    const AdjustCase &c = GetParam();
    // Every case starts from this rectangle. At 1024 x 768 each value is multiplied by 1024 / 800
    // = 1.28 and rounded to nearest, so 119 becomes 152, 6 becomes 8 (7.68) and 474 becomes 607
    // (606.72).
    EXPECT_EQ(formAdjust({119, 6, 668, 474}, c.screen, c.ratio), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, FormAdjustCases,
                         ::testing::Values(
                             // 4:3 screens scale by width / 800.
                             AdjustCase{"w1024x768", {1024, 768}, {}, {152, 8, 855, 607}},
                             // Wide screens scale by height / 575.
                             AdjustCase{"w1920x1080", {1920, 1080}, {}, {285, 11, 1255, 890}},
                             // A second ratio grows the content of a 4:3 form but leaves its size.
                             AdjustCase{"w1024ratio", {1024, 768}, {896, 800}, {152, 8, 855, 607}},
                             AdjustCase{"w640x480", {640, 480}, {}, {95, 5, 534, 379}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Scaling, SecondRatioOnlyWhenDeleteButtonFallsShort)
{
    EXPECT_EQ(secondRatio({1024, 768}, 800), (ScaleRatio{896, 800}));
    EXPECT_TRUE(secondRatio({1024, 768}, 891).isNone()); // 891 is not < 896 - 5
    EXPECT_FALSE(secondRatio({1024, 768}, 890).isNone());
    // At 800 x 600 no ratio is produced, even for a short position of 700.
    EXPECT_TRUE(secondRatio({800, 600}, 700).isNone());
}

TEST(Scaling, MainWindowEndsScreenWideAndTwentyPixelsShort)
{
    EXPECT_EQ(mainWindowFinal({1280, 1024}), (Rect{0, 0, 1280, 1004}));
    EXPECT_TRUE(needsNarrowAdjust({640, 480}));
    EXPECT_FALSE(needsNarrowAdjust({700, 525}));
    EXPECT_EQ(widen(100), 108);
}

TEST(DealerId, SixCharactersFromTheAlphabetAndNeverATakenOne)
{
    std::set<std::string> taken;
    // Two hundred draws against a growing taken set check that a returned id is never one the
    // predicate reports as taken.
    for (int i = 0; i < 200; ++i) {
        const std::string id =
            makeDealerId([&](const std::string &s) { return taken.count(s) > 0; });
        ASSERT_EQ(id.size(), 6u);
        EXPECT_EQ(id.find_first_not_of(kDealerIdAlphabet), std::string::npos) << id;
        EXPECT_EQ(id.find('0'), std::string::npos);
        EXPECT_TRUE(taken.insert(id).second) << "repeated " << id;
    }
    // A taken id is skipped: refuse everything once, then accept.
    int calls = 0;
    // The predicate answers taken on calls 1 and 2 and free on call 3, so exactly three candidates
    // are drawn before one is returned.
    makeDealerId([&](const std::string &) { return ++calls < 3; });
    EXPECT_EQ(calls, 3);
}

// A dialog laid out for the whole 800 x 575 screen, scaled to a wide one, keeps its title bar
// and frame on the screen: 1391 x 1000 at 1600 x 1000 becomes 1391 x 964 at the top.
TEST(Scaling, ADialogScaledToTheScreensHeightLeavesRoomForItsTitleBar)
{
    const struct
    {
        const char *name;
        Rect form;
        ScreenSize screen;
        Rect expected;
    } cases[] = {
        {"setup at 1600 x 1000",
         formAdjust({0, 0, 800, 575}, {1600, 1000}, {}),
         {1600, 1000},
         {0, 0, 1391, 964}},
        {"a small dialog stays", {152, 8, 855, 607}, {1024, 768}, {152, 8, 855, 607}},
        {"moved up to fit", {10, 300, 400, 500}, {1024, 768}, {10, 232, 400, 500}},
        {"moved left to fit", {900, 0, 400, 300}, {1024, 768}, {616, 0, 400, 300}},
        {"wider than the screen", {0, 0, 1300, 300}, {1280, 1024}, {0, 0, 1272, 300}},
    };
    // The expected values imply a right limit of screen width minus 8 and a bottom limit of screen
    // height minus 36. For example, 300 + 500 > 768 moves the top to 732 - 500 = 232, and 900 +
    // 400 > 1024 moves the left to 1016 - 400 = 616.
    for (const auto &c : cases)
        EXPECT_EQ(fitOnScreen(c.form, c.screen), c.expected) << c.name;
}
