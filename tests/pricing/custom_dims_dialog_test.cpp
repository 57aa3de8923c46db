// The custom-dimension dialog as the dealer uses it, on the sample catalog at AC in a Shaker
// room: CDOOR (80) 18 / 100 a square inch within 6-36 x 6-60 inches in sixteenths; MPAN (1050)
// in millimetres; MTLIN (1400) a metal insert priced per 2 square inches by band (BRZ clear
// glass band 16: 362.7); Shaker's CustDoorMin 85.

#include "cabinets_page_fixture.h"

#include "demo/quote_reference.h"

#include "pricing/pages/cabinets/custom_dims_dialog.h"
#include "pricing/pages/cabinets/grid_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using pricing_test::CabinetsPageAloneTest;
using ui::MessageKind;

constexpr int kAccepted = QDialog::Accepted;

// Fixture that drives the dimension dialogs through `m_prompts.expectDialog` handlers. Each
// handler gets the dialog as a plain QDialog, reaches its widgets by object name, and returns the
// result the caller sees.
class DimensionsDialogTest : public CabinetsPageAloneTest
{
protected:
    // The "Cabinets" page with the store's inch and tenth fractions.
    void onCabinetsPage()
    {
        // Hands the base fixture a setup step that writes the quote reference rows into the quote
        // store, then opens the page as the base does.
        CabinetsPageAloneTest::onCabinetsPage(
            [this] { demo::writeQuoteReferenceRows(quoteStore(), 46000); });
    }

    // An unchecked downcast: it only holds inside handlers registered under "dlgDimensions", whose
    // dialog is a TdlgDimensions.
    static TdlgDimensions &dims(QDialog &d) { return static_cast<TdlgDimensions &>(d); }

    // The dealer steps a scroll bar as its arrows, its track and its ends do.
    static void keys(QScrollBar *bar, QAbstractSlider::SliderAction action, int times)
    {
        // `triggerAction` moves the value the way a press of that part of the bar does, so the
        // dialog's slots run once per step. Two page steps are two separate changes, not one jump.
        for (int i = 0; i < times; ++i)
            bar->triggerAction(action);
    }
    // A sized part already in the room, current and shown.
    void seedSized(const char *name, int type, double width, double height)
    {
        // `ASSERT_TRUE` in a void helper only returns from the helper, so a failure here is
        // recorded but the calling test goes on.
        ASSERT_TRUE(Catalog->FindPart(name));
        // The part is appended, then its width, height and part type are written on that row, and
        // the grid is refreshed. The modify button only shows for the part after this refresh.
        Quote->pQuoteAppendCabinet(name, 0);
        Quote->pAppendDimensions(width, height, type);
        page().pRefreshCabinetGrid();
        // The visible "M.C.D.D." button is the sign that the seeded part is the current, sized
        // row.
        ASSERT_TRUE(find<QPushButton>("btnModifyCustomOrderedDoors")->isVisible());
    }
    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    static std::string text(QLabel *l) { return l->text().toStdString(); }
    static std::string text(QLineEdit *e) { return e->text().toStdString(); }

    // The double-click on the tree is what opens the dialog, so each test registers its
    // "dlgDimensions" handler before calling this.
    void addDoor() { doubleClick(part("Doors & Drawer Fronts", "Loose Doors", "CDOOR")); }
    // Reads the current row of `Quote->Parts`, which is the part the dialog just sized.
    static double stored(const char *column) { return Quote->Parts.field(column).asDouble(); }
};

TEST_F(DimensionsDialogTest, NewDoorIsSizedWithTheScrollBarsAndStoredOnOk)
{
    onCabinetsPage();
    m_prompts.expectDialog("dlgDimensions", [](QDialog &d) {
        TdlgDimensions &t = dims(d);
        d.show();
        EXPECT_EQ(d.windowTitle(), "Custom Item By Dimension");
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "lblPartName")), "CDOOR");
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "Label8")),
                  "Minimum Dimension = 6 X 6 inches  (WH)");
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "Label9")),
                  "Maximum Dimension = 36 X 60 inches  (WH)");
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "lblPerSq")), "per sq inch =>");
        // CDOOR's 18 / 100 a square inch, shown to the cent.
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "lblPSI")), "$ 0.18");
        // Sixteenths run 0 to 15; a 16th step would be a whole inch.
        EXPECT_EQ(fixtures::child<QScrollBar>(t, "sbWidthFractions")->maximum(), 15);
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtWidthInches")) + "x" +
                      text(fixtures::child<QLineEdit>(t, "txtHeightInches")),
                  "6x6");
        // 6 x 6 x 0.18 is 6.48, below the style's minimum.
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "lblPrice")), "$ 85.00");
        // 6 + 10 + 10 - 2 = 24 and 3/16; 6 + 10 + 10 + 4 = 30.
        keys(fixtures::child<QScrollBar>(t, "sbWidthInches"), QAbstractSlider::SliderPageStepAdd,
             2);
        keys(fixtures::child<QScrollBar>(t, "sbWidthInches"), QAbstractSlider::SliderSingleStepSub,
             2);
        keys(fixtures::child<QScrollBar>(t, "sbWidthFractions"),
             QAbstractSlider::SliderSingleStepAdd, 3);
        keys(fixtures::child<QScrollBar>(t, "sbHeightInches"), QAbstractSlider::SliderPageStepAdd,
             2);
        keys(fixtures::child<QScrollBar>(t, "sbHeightInches"), QAbstractSlider::SliderSingleStepAdd,
             4);
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtWidthInches")) + " " +
                      text(fixtures::child<QLineEdit>(t, "txtWidthFraction")),
                  "24 3/16");
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtHeightInches")), "30");
        // 24.1875 x 30 x 0.18 = 130.6125.
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "lblPrice")), "$ 131.00");
        click(fixtures::child<QPushButton>(t, "OKBtn"));
        return d.result();
    });
    // The handler above runs inside this call, while the dialog is modal.
    addDoor();
    m_prompts.verify();
    EXPECT_EQ(parts(), "1CDOOR");
    EXPECT_DOUBLE_EQ(stored("Width"), 24.1875);
    EXPECT_DOUBLE_EQ(stored("Height"), 30);
    // The dialog stores the part type it was opened for along with the size.
    EXPECT_EQ(Quote->fGetPartType(), 80);
    // The stored 24.1875 is shown back as inches and sixteenths, 24 3/16.
    EXPECT_EQ(find<QLabel>("lblDimensions")->text(), "24 3/16  x  30   Inches  (W x H)");
    EXPECT_TRUE(find<QPushButton>("btnModifyCustomOrderedDoors")->isVisible());
}

TEST_F(DimensionsDialogTest, TheLargestSizeHasNoFraction)
{
    onCabinetsPage();
    m_prompts.expectDialog("dlgDimensions", [](QDialog &d) {
        TdlgDimensions &t = dims(d);
        d.show();
        // 5 steps from 0 give 5/16, so the test can see the jump to the maximum clear it.
        keys(fixtures::child<QScrollBar>(t, "sbWidthFractions"),
             QAbstractSlider::SliderSingleStepAdd, 5);
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtWidthFraction")), "5/16");
        // Width at its 36 inch maximum: 36 5/16 would exceed it, so the fraction is dropped to 0.
        keys(fixtures::child<QScrollBar>(t, "sbWidthInches"), QAbstractSlider::SliderToMaximum, 1);
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtWidthInches")), "36");
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtWidthFraction")), "");
        EXPECT_EQ(fixtures::child<QScrollBar>(t, "sbWidthFractions")->value(), 0);
        // At the maximum, further fraction steps are pulled back to 0, so the stored width stays
        // exactly 36.
        keys(fixtures::child<QScrollBar>(t, "sbWidthFractions"),
             QAbstractSlider::SliderSingleStepAdd, 2);
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtWidthFraction")), "");
        EXPECT_EQ(fixtures::child<QScrollBar>(t, "sbWidthFractions")->value(), 0);
        click(fixtures::child<QPushButton>(t, "OKBtn"));
        return d.result();
    });
    addDoor();
    EXPECT_DOUBLE_EQ(stored("Width"), 36);
}

// A new part whose size dialog is left by Cancel, Escape or the window's close must not stay in
// the quote or the grid.
TEST_F(DimensionsDialogTest, CancelEscapeAndCloseRemoveANewPart)
{
    onCabinetsPage();
    const std::function<void(TdlgDimensions &)> ways[] = {
        [](TdlgDimensions &t) { click(fixtures::child<QPushButton>(t, "CancelBtn")); },
        [](TdlgDimensions &t) { QTest::keyClick(&t, Qt::Key_Escape); },
        [](TdlgDimensions &t) { t.close(); },
    };
    for (const auto &way : ways) {
        // `way` is captured by reference. That is sound because the handler runs inside `addDoor`
        // in the same loop pass, before `way` goes out of scope.
        m_prompts.expectDialog("dlgDimensions", [&](QDialog &d) {
            d.show();
            way(dims(d));
            // Each of the three ways must actually hide the dialog, not only set a result.
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        addDoor();
        m_prompts.verify();
        EXPECT_EQ(parts(), "");
        EXPECT_EQ(find<QTableWidget>("CabinetGrid")->rowCount(), 0);
    }
}

// A seeded 10.1875 x 20.5 part reopens as 10 3/16 x 20 8/16. Cancel leaves it, and OK stores the
// new width.
TEST_F(DimensionsDialogTest, ModifyReopensAtTheStoredSizeAndCancelKeepsIt)
{
    onCabinetsPage();
    seedSized("CDOOR", 80, 10.1875, 20.5);
    m_prompts.expectDialog("dlgDimensions", [](QDialog &d) {
        TdlgDimensions &t = dims(d);
        d.show();
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtWidthInches")) + " " +
                      text(fixtures::child<QLineEdit>(t, "txtWidthFraction")),
                  "10 3/16");
        EXPECT_EQ(fixtures::child<QScrollBar>(t, "sbWidthFractions")->value(), 3);
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtHeightInches")) + " " +
                      text(fixtures::child<QLineEdit>(t, "txtHeightFraction")),
                  "20 1/2");
        // 8 sixteenths, shown reduced as 1/2 in the text field.
        EXPECT_EQ(fixtures::child<QScrollBar>(t, "sbHeightFraction")->value(), 8);
        // One page step adds 10 inches, 10 3/16 to 20 3/16, which Cancel must discard.
        keys(fixtures::child<QScrollBar>(t, "sbWidthInches"), QAbstractSlider::SliderPageStepAdd,
             1);
        click(fixtures::child<QPushButton>(t, "CancelBtn"));
        return d.result();
    });
    click(find<QPushButton>("btnModifyCustomOrderedDoors"));
    m_prompts.verify();
    EXPECT_EQ(parts(), "1CDOOR");
    EXPECT_DOUBLE_EQ(stored("Width"), 10.1875);

    m_prompts.expectDialog("dlgDimensions", [](QDialog &d) {
        TdlgDimensions &t = dims(d);
        d.show();
        keys(fixtures::child<QScrollBar>(t, "sbWidthInches"), QAbstractSlider::SliderPageStepAdd,
             1);
        click(fixtures::child<QPushButton>(t, "OKBtn"));
        return d.result();
    });
    click(find<QPushButton>("btnModifyCustomOrderedDoors"));
    // 10.1875 + 10 = 20.1875; the height keeps its 20.5.
    EXPECT_DOUBLE_EQ(stored("Width"), 20.1875);
    EXPECT_DOUBLE_EQ(stored("Height"), 20.5);
    EXPECT_EQ(find<QLabel>("lblDimensions")->text(), "20 3/16  x  20 1/2  Inches  (W x H)");
}

TEST_F(DimensionsDialogTest, MetricPartsCountMillimetresAndTenths)
{
    onCabinetsPage();
    m_prompts.expectDialog("dlgDimensions", [](QDialog &d) {
        TdlgDimensions &t = dims(d);
        d.show();
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "Label3")), "Millimeters");
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "Label13")), "decimal points");
        // Metric parts count tenths of a millimetre, 0 to 9, in place of sixteenths.
        EXPECT_EQ(fixtures::child<QScrollBar>(t, "sbWidthFractions")->maximum(), 9);
        keys(fixtures::child<QScrollBar>(t, "sbWidthFractions"),
             QAbstractSlider::SliderSingleStepAdd, 3);
        EXPECT_EQ(text(fixtures::child<QLineEdit>(t, "txtWidthFraction")), "3/10");
        // Two page steps of 10 take the height from 100 to 120 mm.
        keys(fixtures::child<QScrollBar>(t, "sbHeightInches"), QAbstractSlider::SliderPageStepAdd,
             2);
        click(fixtures::child<QPushButton>(t, "OKBtn"));
        return d.result();
    });
    // Registered first, the handler waits for the modify click below; seeding only adds the part.
    seedSized("MPAN", 1050, 100, 100);
    click(find<QPushButton>("btnModifyCustomOrderedDoors"));
    m_prompts.verify();
    // 100 mm plus 3 tenths.
    EXPECT_DOUBLE_EQ(stored("Width"), 100.3);
    EXPECT_DOUBLE_EQ(stored("Height"), 120);
    EXPECT_TRUE(find<QLabel>("lblDimensions")->text().endsWith("  Millimeters  (W x H)"))
        << find<QLabel>("lblDimensions")->text().toStdString();
}

TEST_F(DimensionsDialogTest, MetalInsertChoosesDoorAndGlassAndRefusesOutOfRangeSizes)
{
    // This cell makes ALU at band 16 out of range for the 150 x 200 mm part below, which is what
    // the refusal checks.
    catalogBuilder().withCell("AC", "CustomMetalPricing", "CabStyle", "ALU", "CustDoor16", 9999.0);
    onCabinetsPage();
    // Registers the metal door and insert dialog ahead of the size dialog, since one modify click
    // shows the metal choice and then the size.
    const auto chooseMetal = [this](const QString &door, const QString &glass) {
        // `door` and `glass` are copied into the handler because it runs later, at the click,
        // after `chooseMetal` has returned.
        m_prompts.expectDialog("dlgMtlDoorInsert", [door, glass](QDialog &d) {
            auto &m = static_cast<TdlgMtlDoorInsert &>(d);
            d.show();
            // Only OK closes it.
            QTest::keyClick(&m, Qt::Key_Escape);
            EXPECT_TRUE(m.isVisible());
            EXPECT_TRUE(fixtures::child<QComboBox>(m, "cbMtlDoor")->isEnabled());
            EXPECT_EQ(fixtures::child<QComboBox>(m, "cbMtlDoorInsert")->findText("Parapan") >= 0,
                      true);
            pick(fixtures::child<QComboBox>(m, "cbMtlDoor"), door);
            pick(fixtures::child<QComboBox>(m, "cbMtlDoorInsert"), glass);
            EXPECT_TRUE(fixtures::child<QPushButton>(m, "OKBtn")->isEnabled());
            click(fixtures::child<QPushButton>(m, "OKBtn"));
            EXPECT_FALSE(m.isVisible());
            return d.result();
        });
    };

    seedSized("MTLIN", 1400, 150, 200);
    // ALU clear glass at band 16 is out of range: OK refuses until the dealer cancels.
    chooseMetal("ALU", "Clear Glass");
    m_prompts.expectDialog("dlgDimensions", [this](QDialog &d) {
        TdlgDimensions &t = dims(d);
        d.show();
        // With the chosen band out of range there is no price to show.
        EXPECT_EQ(text(fixtures::child<QLabel>(t, "lblPrice")), "N/A");
        // Registered inside the handler because the message comes from the OK click just below.
        m_prompts.expectMessage(MessageKind::Plain, "The size you have entered is too large.");
        click(fixtures::child<QPushButton>(t, "OKBtn"));
        // Refused: OK leaves the dialog open until Cancel.
        EXPECT_TRUE(d.isVisible());
        click(fixtures::child<QPushButton>(t, "CancelBtn"));
        return d.result();
    });
    click(find<QPushButton>("btnModifyCustomOrderedDoors"));
    m_prompts.verify();
    // The cancelled size also drops the ALU choice: the part still has no style.
    EXPECT_EQ(Quote->fGetPartStyle(), "");

    // BRZ clear glass: 362.7 at the smallest size; door and glass stored with the size.
    chooseMetal("BRZ", "Clear Glass");
    m_prompts.expectDialog("dlgDimensions", [](QDialog &d) {
        d.show();
        // The size it had: 150 x 200 mm, band 16.
        EXPECT_EQ(text(fixtures::child<QLabel>(d, "lblPrice")), "$ 363.00");
        click(fixtures::child<QPushButton>(d, "OKBtn"));
        return d.result();
    });
    click(find<QPushButton>("btnModifyCustomOrderedDoors"));
    m_prompts.verify();
    EXPECT_EQ(Quote->fGetPartStyle() + "/" + Quote->fGetPartFinish(), "BRZ/Clear Glass");
    EXPECT_DOUBLE_EQ(stored("Width"), 150);

    // Another door chosen on "M.C.D.D." and the size cancelled: door and glass stay.
    chooseMetal("ALU", "Seeded Glass");
    m_prompts.expectDialog("dlgDimensions", [](QDialog &d) {
        d.show();
        click(fixtures::child<QPushButton>(d, "CancelBtn"));
        return d.result();
    });
    click(find<QPushButton>("btnModifyCustomOrderedDoors"));
    m_prompts.verify();
    // Cancelling the size discards the ALU / Seeded Glass chosen this time and keeps the earlier
    // pair.
    EXPECT_EQ(Quote->fGetPartStyle() + "/" + Quote->fGetPartFinish(), "BRZ/Clear Glass");
    EXPECT_EQ(parts(), "1MTLIN");
}

// No metal styles, or no inserts: the choice could never be completed, so the dialog is not
// shown; a new part is removed again, an existing one keeps its door, glass and size.
struct EmptyMetalCase
{
    // The catalog table whose AC rows are removed.
    const char *emptied;
    bool added; // from the tree, else on "M.C.D.D."
};

// Runs every EmptyMetalCase on the same page fixture as DimensionsDialogTest.
class EmptyMetalListTest : public DimensionsDialogTest,
                           public ::testing::WithParamInterface<EmptyMetalCase>
{
};

TEST_P(EmptyMetalListTest, MetalPartWithNothingToChooseIsRefused)
{
    const EmptyMetalCase &c = GetParam();
    // Removes every row of the named table for price version AC before the page opens.
    catalogBuilder().withoutRows("AC", c.emptied);
    onCabinetsPage();
    // The same message is expected whether the part is being added or modified.
    m_prompts.expectMessage(MessageKind::Plain,
                            "No metal door or insert is offered for part type 1400.");
    if (c.added) {
        doubleClick(part("Panels & Fillers", "Panels", "MTLIN"));
        m_prompts.verify();
        EXPECT_EQ(parts(), "");
        return;
    }
    seedSized("MTLIN", 1400, 150, 200);
    // Style and finish are set so the test can see that the refusal leaves them untouched.
    Quote->pSetPartStyle("BRZ");
    Quote->pSetPartFinish("Clear Glass");
    click(find<QPushButton>("btnModifyCustomOrderedDoors"));
    m_prompts.verify();
    EXPECT_EQ(parts(), "1MTLIN");
    EXPECT_EQ(Quote->fGetPartStyle() + "/" + Quote->fGetPartFinish(), "BRZ/Clear Glass");
    EXPECT_DOUBLE_EQ(stored("Width"), 150);
    EXPECT_DOUBLE_EQ(stored("Height"), 200);
}

INSTANTIATE_TEST_SUITE_P(StylesOrInserts, EmptyMetalListTest,
                         ::testing::Values(EmptyMetalCase{"CustomMetalPricing", true},
                                           EmptyMetalCase{"CustomMetalLegend", true},
                                           EmptyMetalCase{"CustomMetalPricing", false},
                                           EmptyMetalCase{"CustomMetalLegend", false}),
                         [](const auto &info) {
                             // Test names such as "CustomMetalLegendModified".
                             return std::string(info.param.emptied) +
                                    (info.param.added ? "Added" : "Modified");
                         });

TEST_F(DimensionsDialogTest, PartTypeWithoutLimitsIsNotAdded)
{
    // Gives EPF99 a part type, 95, for which no size limits are set.
    catalogBuilder().withCell("AC", "Cabinets", "PartName", "EPF99", "PartType", 95);
    onCabinetsPage();
    m_prompts.expectMessage(MessageKind::Plain, "No size limits are set for part type 95.");
    // The message comes during this double-click, and the part is removed again.
    doubleClick(part("Panels & Fillers", "Mouldings", "EPF99"));
    m_prompts.verify();
    EXPECT_EQ(parts(), "");
}

} // namespace
