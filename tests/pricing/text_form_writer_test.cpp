// The text quote form written for a small quote on the sample catalog (AC): a Shaker room with
// two wall cabinets and a base cabinet with a mod, an add-on of each kind and one for the job;
// the refusals of parts, mods and sides that are not in order, and the stops.

#include "cabinets_fixture.h"
#include "review_dialogs.h"
#include "style_pick.h"

#include "platform/ui/scripted_prompts.h"
#include "pricing/menus/hidden_dialogs.h"
#include "pricing/pages/forms/text_form_writer.h"
#include "reports/po_review.h"
#include "reports/qr.h"
#include "reports/quote_review.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/quote_faults.h"
#include "tests/fixtures/quote_fixture.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/report/report_test_support.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using namespace pricing::textform;
using ui::MessageKind;

class TextFormTest : public pricing_test::CabinetsPageTest
{
protected:
    void SetUp() override
    {
        // Bar pulls sell in packs of two at 4.50, and 5.00 a door or drawer (column 3).
        for (const auto &[column, value] : {std::pair{"Val1", 4.5}, {"Val2", 2.0}})
            m_install.catalog.withCell("AC", "RmParmChoices", "ChoiceName", "Bar Pull", column,
                                       value);
        // The sample leaves the door and drawer hardware off; this dealer's catalog offers them.
        for (const char *code : {"HDO", "HDR"})
            m_install.catalog.withCell("AC", "RoomParms", "ParmCode", code, "DefaultSelection",
                                       true);
        // The roll-out shelf is not made for the first style (Shaker).
        m_install.catalog.withCell("AC", "CabMods", "ModCode", "ROS", "StyleMask", "NYYYY");
        onCabinetsPage();
        fixtures::setRow(Quote->Headers, {{"FirstName", "Maja"},
                                          {"Address1", "12 Birch Lane"},
                                          {"City", "Springfield"},
                                          {"State", "IL"},
                                          {"Zip", "62701"},
                                          {"HomePhone", "555-0101"},
                                          {"BusPhone", "555-0102"},
                                          {"SalesPersn", "Ann Dahl"},
                                          {"PONo", "PO-9"},
                                          {"QuoteMult", 1.5},
                                          {"DealerMult", 0.6}});
        fixtures::setRow(Quote->Dealer, {{"SalesTax", 8.0},
                                         {"ShowDealerCost", true},
                                         {"ShowFreightPrice", false},
                                         {"ShowInstallPrice", false}});
        // Door pulls: bar pulls; drawer pulls stay knobs (no pack size: sold singly, at 0).
        Quote->Rooms.edit();
        Quote->Rooms.field("Parm" + std::to_string(Catalog->GetParmNo("HDO"))).set(2);
        Quote->Rooms.field("HDO").set("BP");
        // The standard line offers the exterior finish: the standard one, without an up-charge.
        Quote->Rooms.field("Parm" + std::to_string(Catalog->GetParmNo("EXT"))).set(1);
        Quote->Rooms.field("EXT").set("STD");
        Quote->Rooms.post();
    }

    // Appends a catalog part with its quantity and sides (finish, hinge, blind side types).
    static void append(const std::string &name, int qty, int finish = 3, int hinge = 4)
    {
        ASSERT_TRUE(Catalog->FindPart(name)) << name;
        Quote->pQuoteAppendCabinet(name, 0, {}, 0);
        fixtures::setRow(
            Quote->Parts,
            {{"Qty", qty}, {"FinishSType", finish}, {"HingeSType", hinge}, {"BlindSType", 0}});
    }
    // Adds a mod of the current part.
    static void addMod(int modNo)
    {
        fixtures::addRow(Quote->Mods, {{"QuoteNo", Quote->fGetQuoteNo()},
                                       {"RoomId", Quote->fGetRoomIdInteger()},
                                       {"PartId", Quote->fGetPartIdInteger()},
                                       {"ModId", Quote->NoMods() + 1},
                                       {"ModNo", modNo}});
    }
    static void addOn(int roomId, const std::string &name, double price, bool taxed)
    {
        fixtures::addRow(Quote->AddOns, {{"QuoteNo", Quote->fGetQuoteNo()},
                                         {"AddOnId", Quote->AddOns.recordCount() + 1},
                                         {"RoomId", roomId},
                                         {"AddOnName", name},
                                         {"AddOnPrice", price},
                                         {"WithTax", taxed}});
    }
    // The small quote: two W3030 (finish None, hinges Both), a B12 finished on both sides with
    // its finished-end mod, add-ons of 50 (taxed) and 20 for the room, 100 for the job.
    void smallQuote()
    {
        append("W3030", 2, 3, 15);
        append("B12", 1, 6, 4);
        addMod(2);
        addOn(1, "Crown Moulding", 50, true);
        addOn(1, "Delivery", 20, false);
        addOn(0, "Design Fee", 100, false);
    }

    // The current room without parts or mods.
    static void emptyRoom()
    {
        Quote->Parts.first();
        while (!Quote->Parts.eof()) {
            Quote->Mods.first();
            while (!Quote->Mods.eof())
                Quote->Mods.deleteRecord();
            Quote->Parts.deleteRecord();
        }
    }

    static std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        for (int i = 0; i < fixtures::child<QListWidget>(*MainForm, "QotForm")->count(); ++i)
            out.push_back(
                fixtures::child<QListWidget>(*MainForm, "QotForm")->item(i)->text().toStdString());
        return out;
    }
    static bool hasLine(const std::string &text)
    {
        const auto all = lines();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    static std::string summary(const std::string &caption, const char *amount)
    {
        return summaryLine(caption, amount);
    }
};

TEST_F(TextFormTest, DetailedQuoteOfASmallQuote)
{
    smallQuote();
    // Worked by hand from the sample's cells (AC, Shaker room, box F, maple, F5):
    //   W3030 355.76 (box 254 + 2 doors of 50.88) x 2 = 711.52; B12 277.56; its mod 48.00.
    //   Door pulls 2 x 2 + 1 = 5 bar pulls: 3 packs of two at 4.50 = 13.50; 1 drawer knob 0.00.
    //   Per door and drawer: 5.00 x (5 doors + 1 drawer) = 30.00. Finished end (B12) 45.00.
    //   List 711.52 + 277.56 + 48 + 13.50 + 30 + 45 = 1125.58; customer x 1.5 = 1688.37;
    //   dealer x 0.6 = 675.348 -> 675.35; tax 8 % of 1688.37 = 135.0696 -> 135.07, of the
    //   taxed add-on 4.00: 139.07; room total 1688.37 + 50 + 20 + 139.07 = 1897.44; the job
    //   adds its untaxed 100: 1997.44.
    ASSERT_TRUE(MainForm->forms()->fWriteForm(DetailedQuote));
    EXPECT_FALSE(fixtures::child<QListWidget>(*MainForm, "QotForm")->isHidden());

    std::ifstream in(std::string(std::getenv("QDC_SOURCE_DIR")) +
                     "/tests/fixtures/text_form/detailed_quote.txt");
    ASSERT_TRUE(in.good());
    const std::string today = QDate::currentDate().toString("MM/dd/yyyy").toStdString();
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) {
        if (const auto at = line.find("{DATE}"); at != std::string::npos)
            line.replace(at, 6, today);
        expected.push_back(line);
    }
    const std::vector<std::string> actual = lines();
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;

    // The job values the window keeps.
    EXPECT_DOUBLE_EQ(MainForm->forms()->textFormJob().total, 1997.44);
    EXPECT_DOUBLE_EQ(MainForm->forms()->textFormJob().nonTaxableAddOns, 120);
}

TEST_F(TextFormTest, EachKindClosesItsRoomAndJobInItsOwnWay)
{
    smallQuote();
    const struct
    {
        QFType kind;
        std::vector<std::string> present, absent;
    } cases[] = {
        {CustomerQuote,
         {margin() + "C U S T O M E R  Q U O T E  *  No.  1",
          summary("ROOM TOTAL . . . . . . . . . . . .", "  1,897.44"),
          summary("Cabinets & Parts, Customer Price", "  1,688.37"),
          summary("JOB TOTAL . . . . . . . . . . . .", "  1,997.44")},
         {summary("Cabinets & Parts, List Price", "  1,125.58")}},
        {Invoice,
         {margin() + "I N V O I C E  *  No.  1",
          summary("ROOM TOTAL . . . . . . . . . . . .", "  1,897.44")},
         {margin() + "   |   |FIN |HINGE|BLIND|                                            LIST"}},
        // The order form: sides between bars, the room closes on its list price (no
        // up-charge), the order on list price plus up-charge.
        {PurchaseOrder,
         {margin() + "   O R D E R   F O R M       F A X  T O :  555-0100",
          margin() + "  1|  2| N  |  B  |     | W3030                                     711.52",
          margin() + "  2|  1| B  |  L  |     | B12                                       277.56",
          summary("ROOM TOTAL", "  1,125.58"), summary("ORDER TOTAL", "  1,125.58")},
         {summary("JOB TOTAL . . . . . . . . . . . .", "  1,997.44")}},
        // A transmitted order is written as the order form.
        {XmitPurchaseOrder, {summary("ORDER TOTAL", "  1,125.58")}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(MainForm->forms()->fWriteForm(c.kind));
        for (const std::string &line : c.present)
            EXPECT_TRUE(hasLine(line)) << "[" << line << "]";
        for (const std::string &line : c.absent)
            EXPECT_FALSE(hasLine(line)) << "[" << line << "]";
    }
}

TEST_F(TextFormTest, WhatIsNotInOrderPrintsNAAndIsNeitherPrintedNorTransmitted)
{
    fixtures::ScratchDir dir;
    const std::string afterQty = std::string(2 + 10 + 28, ' ');
    const struct
    {
        const char *name;
        std::function<void()> make;
        std::optional<MessageKind> kind; // the box the fault shows while the form is written
        std::string message;
        std::string line; // the form's line of the fault
    } cases[] = {
        {"a part the catalog lacks",
         [] {
             append("B12", 1);
             fixtures::setRow(Quote->Parts, {{"PartName", "B12GONE"}});
         },
         MessageKind::Error, "Part:  \"B12GONE  Not Found in Price List",
         margin() + "  1   1" + afterQty + fixedText("B12GONE", 16, 1) + "    - NA -"},
        {"a part without a price in the style", [] { append("AGAR", 1); }, MessageKind::Warning,
         "Part:  \"AGAR\" Not Available For Shaker",
         margin() + "  1   1  " + std::string(10, ' ') +
             "Hardware & Kits             AGAR                 - NA -"},
        {"a mod the catalog lacks",
         [] {
             append("B12", 1);
             addMod(99);
         },
         MessageKind::Error, "Mod:  #99  Not Found in Price List",
         margin() + std::string(29, ' ') + fixedText("Mod #99", 42, 0) + "    - NA -"},
        {"a mod the style does not allow",
         [] {
             append("B12", 1);
             addMod(3);
         },
         MessageKind::Warning, "Mod:  \"Roll-Out Shelf\" Not Available For Shaker",
         margin() + std::string(29, ' ') + fixedText("Roll-Out Shelf", 42, 0) + "    - NA -"},
        {"a side not chosen", [] { append("B12", 1, 1, 4); }, std::nullopt, "",
         margin() + "Side Selection Incomplete For:  B12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        emptyRoom();
        c.make();
        const std::string pdf = (dir / (std::string(c.name) + ".pdf")).string();
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        if (c.kind)
            m_prompts.expectMessage(*c.kind, c.message);
        m_prompts.expectMessage(
            MessageKind::Information,
            "Will Not Print Because Of NA or Side Selection, Please Review Form");
        EXPECT_FALSE(MainForm->forms()->fWriteForm(DetailedQuote, &printer));
        m_prompts.verify();
        EXPECT_FALSE(std::filesystem::exists(pdf));
        EXPECT_TRUE(hasLine(c.line)) << "[" << c.line << "]";

        if (c.kind)
            m_prompts.expectMessage(*c.kind, c.message);
        m_prompts.expectMessage(
            MessageKind::Information,
            "Will Not Transmit Because Of NA or Side Selection, Please Review Form");
        EXPECT_FALSE(MainForm->forms()->fWriteForm(XmitPurchaseOrder));
        m_prompts.verify();
    }
}

TEST_F(TextFormTest, AQuoteInOrderPrintsOnTheDealersPages)
{
    smallQuote();
    fixtures::ScratchDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "form.pdf").string()));
    EXPECT_TRUE(MainForm->forms()->fWriteForm(DetailedQuote, &printer));
    EXPECT_GT(std::filesystem::file_size(dir / "form.pdf"), 0u);
}

TEST_F(TextFormTest, TheFormStopsWithoutCabinetsAndAtARoomParameterWithoutChoice)
{
    m_prompts.expectMessage(MessageKind::Plain, "Quote Has No Cabinets Selected");
    EXPECT_FALSE(MainForm->forms()->fWriteForm(DetailedQuote));
    m_prompts.verify();

    smallQuote();
    const std::string hinge = "Parm" + std::to_string(Catalog->GetParmNo("HIN"));
    fixtures::setRow(Quote->Rooms, {{hinge.c_str(), 0}});
    EXPECT_FALSE(MainForm->forms()->fWriteForm(DetailedQuote));
    const auto all = lines();
    ASSERT_FALSE(all.empty());
    // The parameters before the hinge are listed; the form ends at the one without a choice.
    EXPECT_EQ(all.back(), margin() + "Room Parameters Incomplete, will stop");
    EXPECT_TRUE(hasLine(margin() + fixedText("Drawer Box", 30, 0) + "Standard Drawer Box"));
    EXPECT_FALSE(fixtures::child<QListWidget>(*MainForm, "QotForm")->isHidden());
}

// --- the print entries ------------------------------------------------------------------------

class TextFormEntryTest : public TextFormTest
{
protected:
    void SetUp() override
    {
        // The base cabinet is not made in the aluminium frame.
        m_install.catalog.withCell("AC", "Cabinets", "PartName", "B12", "PriceCol-ALU*M", -1);
        TextFormTest::SetUp();
        smallQuote();
        QR->rbQuote.printer().setOutputFileName(QString::fromStdString(pdf()));
    }
    std::string pdf() const { return (m_out / "form.pdf").string(); }

    // The print options: what the dealer sees of the dealer multiplier and the invoice number,
    // then OK or Cancel.
    struct Seen
    {
        bool dealerMult = false, invoiceNo = false;
    };
    void expectPrintOptions(bool ok, Seen *seen)
    {
        pricing_test::expectQuoteReview(m_prompts, answer(ok), [seen](TQuoteReview &review) {
            seen->dealerMult = review.edDealerMult->isEnabled();
            seen->invoiceNo = review.edInvoiceNo->isVisible() && review.lblInvoiceNo->isVisible();
        });
    }
    void expectPoReview(bool ok) { pricing_test::expectPoReview(m_prompts, answer(ok)); }
    // The print dialog, accepted with its Print button or cancelled.
    void expectPrintDialog(bool ok)
    {
        pricing_test::expectPrintDialog(m_prompts, "Print", answer(ok));
    }
    static pricing_test::Review answer(bool ok)
    {
        return ok ? pricing_test::Review::Ok : pricing_test::Review::Cancel;
    }
    // The pick list: the dealer ticks `styles` and clicks OK.
    void expectStyles(std::vector<QString> styles)
    {
        m_prompts.expectDialog("Across Styles Selection", [styles](QDialog &d) {
            pricing_test::tickStylesAndOk(static_cast<TfrmAcrossStyles &>(d), styles);
            return int(QDialog::Accepted);
        });
    }
    static std::string firstLine()
    {
        return fixtures::child<QListWidget>(*MainForm, "QotForm")->count()
                   ? fixtures::child<QListWidget>(*MainForm, "QotForm")
                         ->item(0)
                         ->text()
                         .toStdString()
                   : std::string();
    }
    static void clearForm() { fixtures::child<QListWidget>(*MainForm, "QotForm")->clear(); }

    fixtures::ScratchDir m_out;
};

// Each quote entry opens the print options as its kind needs them and on OK writes its form;
// Cancel writes nothing.
TEST_F(TextFormEntryTest, TheQuoteEntriesShowTheirPrintOptionsThenWriteTheirForm)
{
    const struct
    {
        const char *name;
        void (pricing::FormsPage::*entry)(bool);
        bool dealerMult, invoiceNo;
        std::string heading;
        std::string total; // a line only this kind writes
    } cases[] = {
        {"customer quote", &pricing::FormsPage::pPrintCustQuote, false, false,
         margin() + "C U S T O M E R  Q U O T E  *  No.  1",
         summary("Cabinets & Parts, Customer Price", "  1,688.37")},
        {"detailed quote", &pricing::FormsPage::pPrintDetailQuote, true, false,
         margin() + "D E T A I L E D  Q U O T E  *  No.  1",
         summary("Dealer Cost (0.6)", "    675.35")},
        {"invoice", &pricing::FormsPage::pPrintInvoice, false, true,
         margin() + "I N V O I C E  *  No.  1",
         summary("ROOM TOTAL . . . . . . . . . . . .", "  1,897.44")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearForm();
        Seen seen;
        expectPrintOptions(false, &seen);
        (MainForm->forms()->*c.entry)(false);
        m_prompts.verify();
        EXPECT_EQ(fixtures::child<QListWidget>(*MainForm, "QotForm")->count(), 0);

        expectPrintOptions(true, &seen);
        (MainForm->forms()->*c.entry)(false);
        m_prompts.verify();
        EXPECT_EQ(seen.dealerMult, c.dealerMult);
        EXPECT_EQ(seen.invoiceNo, c.invoiceNo);
        EXPECT_EQ(firstLine(), c.heading);
        EXPECT_TRUE(hasLine(c.total)) << "[" << c.total << "]";
        EXPECT_FALSE(std::filesystem::exists(pdf()));
    }
}

// Printing: the form goes to the printer the print dialog chooses (the report's file here);
// a cancelled print dialog prints nothing.
TEST_F(TextFormEntryTest, PrintingGoesThroughThePrintDialog)
{
    Seen seen;
    expectPrintOptions(true, &seen);
    expectPrintDialog(false);
    MainForm->forms()->pPrintDetailQuote(true);
    m_prompts.verify();
    EXPECT_FALSE(std::filesystem::exists(pdf()));

    expectPrintOptions(true, &seen);
    expectPrintDialog(true);
    MainForm->forms()->pPrintDetailQuote(true);
    m_prompts.verify();
    // The PDF's text as words: its layout does not keep the columns' blanks.
    const QString printed = rpt::test::pdfText(QString::fromStdString(pdf())).simplified();
    for (const char *text : {"D E T A I L E D  Q U O T E  *  No.  1", "W3030                711.52",
                             "JOB TOTAL . . . . . . . . . . . .      1,997.44"})
        EXPECT_TRUE(printed.contains(QString(text).simplified())) << text;
}

// A form with a part not in order is refused before any print dialog opens.
TEST_F(TextFormEntryTest, AFormNotInOrderIsRefusedBeforeThePrintDialog)
{
    fixtures::setRow(Quote->Parts, {{"PartName", "B12GONE"}});
    Seen seen;
    expectPrintOptions(true, &seen);
    m_prompts.expectMessage(MessageKind::Error, "Part:  \"B12GONE  Not Found in Price List");
    m_prompts.expectMessage(MessageKind::Information,
                            "Will Not Print Because Of NA or Side Selection, Please Review Form");
    MainForm->forms()->pPrintInvoice(true);
    m_prompts.verify();
    EXPECT_FALSE(std::filesystem::exists(pdf()));
}

// The order form comes after the purchase-order review; the entry answers the writer's result.
TEST_F(TextFormEntryTest, TheOrderFormFollowsThePurchaseOrderReview)
{
    clearForm();
    expectPoReview(false);
    EXPECT_FALSE(MainForm->forms()->fPrintPurchOrder(false));
    m_prompts.verify();
    EXPECT_EQ(fixtures::child<QListWidget>(*MainForm, "QotForm")->count(), 0);

    expectPoReview(true);
    EXPECT_TRUE(MainForm->forms()->fPrintPurchOrder(false));
    m_prompts.verify();
    EXPECT_TRUE(hasLine(margin() + "P.O. No:     PO-9"));
    EXPECT_TRUE(hasLine(summary("ORDER TOTAL", "  1,125.58")));

    expectPoReview(true);
    expectPrintDialog(true);
    EXPECT_TRUE(MainForm->forms()->fPrintPurchOrder(true));
    m_prompts.verify();
    const QString printed = rpt::test::pdfText(QString::fromStdString(pdf())).simplified();
    for (const char *text : {"O R D E R   F O R M", "P.O. No:     PO-9",
                             "ORDER TOTAL                                1,125.58"})
        EXPECT_TRUE(printed.contains(QString(text).simplified())) << text;
}

// The across-all-styles form prices each room in every style checked, in the catalog's order,
// and leaves the room's own choices as they were.
TEST_F(TextFormEntryTest, TheAcrossAllStylesRoomListsEveryCheckedStyle)
{
    const std::string before =
        Quote->Rooms.field("STY").asString() + "/" + Quote->Rooms.field("Parm1").asString();
    const std::string stored = fixtures::storeDump(Quote->quoteDirectory());
    // Worked by hand from the sample (the room's hardware, hinges and finished ends left out,
    // its drawer box priced at 0 a drawer, no freight, multiplier 1.5):
    //   Shaker: W3030 711.52 + B12 277.56 + finished end 48.00 = 1,037.08; x 1.5 = 1,555.62.
    //   Jasmine White Thermofoil (its own price column, JX*S): W3030 2 x 377 = 754,
    //   B12 293, finished end 48: 1,095.00; x 1.5 = 1,642.50.
    //   Aluminium Frame Glass: B12 is not made in it (-1 in ALU*M).
    // Wenzel White Slab is not checked.
    expectStyles({"Aluminium Frame Glass", "Shaker", "Jasmine White Thermofoil"});
    MainForm->forms()->pPrintAcrossAllStylesNew(false);
    m_prompts.verify();
    EXPECT_EQ(firstLine(), margin() + "A C R O S S  A L L  S T Y L E S  *  No.  1");
    std::vector<std::string> styleLines;
    for (int i = 0; i < fixtures::child<QListWidget>(*MainForm, "QotForm")->count(); ++i)
        if (fixtures::child<QListWidget>(*MainForm, "QotForm")
                ->item(i)
                ->data(Qt::UserRole)
                .toInt() == TagRoomSummary)
            styleLines.push_back(
                fixtures::child<QListWidget>(*MainForm, "QotForm")->item(i)->text().toStdString());
    EXPECT_EQ(styleLines, (std::vector<std::string>{
                              summary("Shaker", "  1,555.62"),
                              summary("Jasmine White Thermofoil", "  1,642.50"),
                              margin() + std::string(27, ' ') +
                                  "Aluminium Frame Glass  ** Not all items are available!",
                          }));
    EXPECT_EQ(Quote->Rooms.field("STY").asString() + "/" + Quote->Rooms.field("Parm1").asString(),
              before);
    EXPECT_EQ(fixtures::storeDump(Quote->quoteDirectory()), stored);

    // The old entry writes the same form; no style checked writes nothing.
    clearForm();
    expectStyles({});
    MainForm->forms()->pPrintAcrossAllStylesOld(false);
    m_prompts.verify();
    EXPECT_EQ(fixtures::child<QListWidget>(*MainForm, "QotForm")->count(), 0);
}

} // namespace
