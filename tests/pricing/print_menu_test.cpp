// The " &View   " and "&Print " menus on a working main window: a quote with the Shaker room
// and one wall cabinet, the items clicked in the real menus, the review dialogs filled in as a
// dealer does, the report previewed and printed to a real PDF, and a second workstation (a real
// second process) holding the quote's lock.

#include "cabinets_fixture.h"
#include "other_workstation.h"
#include "platform/os/settings.h"
#include "reports/po_review.h"
#include "reports/qr.h"
#include "reports/quote_review.h"
#include "review_dialogs.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/quote_faults.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/report/report_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using ui::MessageKind;

const char *const kLockMessage = "Record is currently being edited by another user.";
const char *const kSides = "Please finish Side Selections for all rooms!";

// What the dealer does in a review dialog.
using pricing_test::Review;

class PrintMenuTest : public pricing_test::CabinetsPageTest
{
protected:
    // The Shaker room with a wall cabinet whose three sides are chosen; `catalog` changes the
    // sample catalog first.
    void prepare(const std::function<void(fixtures::CatalogBuilder &)> &catalog = {})
    {
        if (catalog)
            catalog(m_install.catalog);
        onCabinetsPage();
        addWallCabinet();
        QR->rbQuote.printer().setOutputFileName(pdf());
    }

    void addWallCabinet()
    {
        MainForm->rooms()->pUpdateRoomScreen(false);
        fixtures::completeRoom();
        MainForm->cabinets()->pAppendOrInsertCabinet("W3030", true);
        setSides(3);
        m_quoteNo = Quote->fGetQuoteNo();
    }

    // A second room in the Shaker style, without cabinets.
    void addEmptyRoom()
    {
        Quote->AppendRoom("Pantry");
        pricing_test::shakerRoom();
        MainForm->rooms()->pUpdateRoomScreen(false);
        fixtures::completeRoom();
    }

    // Another quote like the first: the Shaker room with its wall cabinet.
    void newShakerQuote()
    {
        addQuote("Lindqvist");
        pricing_test::shakerRoom();
        addWallCabinet();
    }

    // A modification on the current cabinet: 99, which the catalog does not have, or the
    // wall group's light rail (4).
    void addUnpricedMod(int modNo = 99)
    {
        fixtures::addRow(Quote->Mods, {{"QuoteNo", Quote->fGetQuoteNo()},
                                       {"RoomId", Quote->fGetRoomIdInteger()},
                                       {"PartId", Quote->fGetPartIdInteger()},
                                       {"ModId", 1},
                                       {"ModNo", modNo}});
    }

    void setSides(int side)
    {
        Quote->Parts.edit();
        for (const char *column : {"FinishSType", "HingeSType", "BlindSType"})
            Quote->Parts.field(column).set(side);
        Quote->Parts.post();
    }

    // The report runs are recorded (style, printer) instead of printed.
    void recordReports()
    {
        m_services.printQuoteReport = [this](int style, bool print) {
            m_reports.push_back(std::to_string(style) + (print ? " print" : " view"));
            return true;
        };
    }

    QString pdf() const { return QString::fromStdString((m_out.path() / "Quote.pdf").string()); }

    // The print options answered with OK or Cancel; `seen` looks at the dialog first.
    void expectQuoteReview(Review answer, std::function<void(TQuoteReview &)> seen = {})
    {
        pricing_test::expectQuoteReview(m_prompts, answer, std::move(seen));
    }

    // The purchase-order review: the dealer types the PO number and clicks OK, or cancels.
    void expectPoReview(Review answer)
    {
        pricing_test::expectPoReview(m_prompts, answer, "PO-4471");
    }

    // The print dialog accepted with its Print button.
    void expectPrintDialog(const char *title)
    {
        pricing_test::expectPrintDialog(m_prompts, title, Review::Ok);
    }

    // The dealer clicks an item and the queued work of the menu's opening is done.
    void click(QAction *item)
    {
        clickMenuItem(item);
        QCoreApplication::processEvents();
    }

    // Once the preview shows, the dealer does `act` there; the previews shown are counted.
    void whenPreviewShown(std::function<void(QWidget &preview)> act)
    {
        auto *timer = new QTimer(MainForm);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, act] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == "Print Preview") {
                    ++m_previews;
                    timer->stop();
                    timer->deleteLater();
                    act(*w);
                    return;
                }
        });
        timer->start();
    }
    static void clickPreviewButton(QWidget &preview, const char *name)
    {
        QTest::mouseClick(preview.findChild<QToolButton *>(name), Qt::LeftButton);
    }
    // The preview is closed with its Close button once it shows.
    void closePreviewWhenShown()
    {
        whenPreviewShown([](QWidget &preview) { clickPreviewButton(preview, "close"); });
    }
    // On the preview the dealer clicks Print; whether the preview was still open after the
    // print is recorded, and a preview left open is closed so the run goes on.
    void printOnPreviewWhenShown(bool &openAfterPrint)
    {
        whenPreviewShown([&openAfterPrint](QWidget &preview) {
            clickPreviewButton(preview, "print");
            openAfterPrint = preview.isVisible();
            if (openAfterPrint)
                clickPreviewButton(preview, "close");
        });
    }

    bool logHasLine(const std::string &heading, const std::string &message)
    {
        std::istringstream lines(log(state().CurrentUserId));
        for (std::string line; std::getline(lines, line);)
            if (line.find(heading) != std::string::npos && line.size() > message.size() &&
                line.compare(line.size() - message.size() - 1, std::string::npos, "\t" + message) ==
                    0)
                return true;
        return false;
    }

    fixtures::ScratchDir m_out;
    std::vector<std::string> m_reports;
    int m_previews = 0;
    int m_quoteNo = 0;
};

TEST_F(PrintMenuTest, BothMenusHoldTheFourKindsAndPrintSetup)
{
    prepare();
    auto texts = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? "-" : a->text());
        return out.join("|").toStdString();
    };
    EXPECT_EQ(fixtures::child<QMenu>(*MainForm, "ViewMenu")->title(), " &View   ");
    EXPECT_EQ(fixtures::child<QMenu>(*MainForm, "PrintMenu")->title(), "&Print ");
    EXPECT_EQ(texts(fixtures::child<QMenu>(*MainForm, "ViewMenu")),
              "&Customer Quote|&Detailed Quote|&Purchase Order|&Invoice");
    EXPECT_EQ(texts(fixtures::child<QMenu>(*MainForm, "PrintMenu")),
              "&Customer Quote|&Detailed Quote|&Purchase Order|&Invoice|-|Print &Setup");

    // Kind 3 hidden in both menus, then shown again; the others stay.
    MainForm->reportMenus()->pHideMenuItems(3, false);
    EXPECT_EQ(texts(fixtures::child<QMenu>(*MainForm, "ViewMenu")),
              "&Customer Quote|&Detailed Quote|&Invoice");
    EXPECT_EQ(texts(fixtures::child<QMenu>(*MainForm, "PrintMenu")),
              "&Customer Quote|&Detailed Quote|&Invoice|-|Print &Setup");
    MainForm->reportMenus()->pHideMenuItems(3, true);
    EXPECT_TRUE(fixtures::child<QAction>(*MainForm, "ViewPurchOrder")->isVisible());
    EXPECT_TRUE(fixtures::child<QAction>(*MainForm, "PrnPurchaseOrder")->isVisible());

    // Opening either menu brings the quote list forward.
    for (QMenu *menu : {fixtures::child<QMenu>(*MainForm, "ViewMenu"),
                        fixtures::child<QMenu>(*MainForm, "PrintMenu")}) {
        tab(pricing::PageIndex::Cabinets);
        QMenuBar *bar = MainForm->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(currentPage(), "Quotes") << menu->title().toStdString();
        menu->close();
    }
}

// Every kind on the quote's states: the messages in order, the review shown, the report run.
TEST_F(PrintMenuTest, EachKindRunsItsChecksAndItsReviewBeforeTheReport)
{
    prepare();
    recordReports();
    struct Case
    {
        const char *name;
        const char *item;                   // the item's object name
        std::function<void()> state;        // the quote before the click
        std::function<void()> expectations; // the prompts, in order
        std::vector<std::string> reports;
    };
    const auto reviewOk = [this] { expectQuoteReview(Review::Ok); };
    const auto replacement = [](bool ponc, const char *origOrder) {
        return [ponc, origOrder] {
            db::Table &h = Quote->Headers;
            h.edit();
            h.field("Replacement").set(true);
            h.field("OriginalPONo").set("P-100");
            h.field("OriginalOrderNo").set(origOrder);
            h.post();
            Quote->pSetPONCforWholeRoom(ponc ? "DM" : "");
        };
    };
    const Case cases[] = {
        {"customer quote viewed", "ViewCustQuote", {}, reviewOk, {"1 view"}},
        {"detailed quote printed", "PrnDetailQuote", {}, reviewOk, {"2 print"}},
        {"invoice viewed", "ViewInvoice", {}, reviewOk, {"4 view"}},
        {"customer quote, review cancelled",
         "PrnCustQuote",
         {},
         [this] { expectQuoteReview(Review::Cancel); },
         {}},
        {"sides not chosen",
         "ViewDetailQuote",
         [this] { setSides(1); },
         [this] { m_prompts.expectMessage(MessageKind::Plain, kSides); },
         {}},
        {"sides not chosen, purchase order",
         "PrnPurchaseOrder",
         [this] { setSides(1); },
         [this] { m_prompts.expectMessage(MessageKind::Plain, kSides); },
         {}},
        {"a room without cabinets",
         "ViewInvoice",
         [this] { addEmptyRoom(); },
         [this] {
             m_prompts.expectMessage(MessageKind::Plain,
                                     "Unable to print!\rYou may have a room that does not have "
                                     "any cabinets\ror the Side Selections are incomplete!");
         },
         {}},
        // A modification nobody priced is listed on the prints; only the order is refused.
        {"a modification nobody priced, detailed quote",
         "PrnDetailQuote",
         [this] { addUnpricedMod(); },
         [this] {
             m_prompts.expectMessage(MessageKind::Error, "Modification No 99 Not Found");
             expectQuoteReview(Review::Ok);
         },
         {"2 print"}},
        {"a modification nobody priced, customer quote",
         "ViewCustQuote",
         [this] { addUnpricedMod(); },
         [this] {
             m_prompts.expectMessage(MessageKind::Error, "Modification No 99 Not Found");
             expectQuoteReview(Review::Ok);
         },
         {"1 view"}},
        {"a modification nobody priced, invoice",
         "PrnInvoice",
         [this] { addUnpricedMod(); },
         [this] {
             m_prompts.expectMessage(MessageKind::Error, "Modification No 99 Not Found");
             expectQuoteReview(Review::Ok);
         },
         {"4 print"}},
        // The purchase order does not check the whole quote: the empty room goes through.
        {"purchase order with a room without cabinets",
         "ViewPurchOrder",
         [this] { addEmptyRoom(); },
         [this] { expectPoReview(Review::Ok); },
         {"3 view"}},
        {"purchase order, review cancelled",
         "PrnPurchaseOrder",
         {},
         [this] { expectPoReview(Review::Cancel); },
         {}},
        // The replacement data is checked before the sides.
        {"replacement without its data",
         "ViewPurchOrder",
         [&] {
             replacement(false, "123456-1")();
             setSides(1);
         },
         [this] {
             m_prompts.expectMessage(MessageKind::Plain,
                                     "This is a replacement order.\rAll replacement data has "
                                     "not been entered\rYou will need to enter replacement data "
                                     "by using the\rE.R.D. button on the Cabinets tab");
         },
         {}},
        {"replacement with a bad original order",
         "PrnPurchaseOrder",
         replacement(true, "12-1"),
         [this] {
             m_prompts
                 .expectMessage(MessageKind::Plain, "Order No needs to be at least 6 characters")
                 .expectMessage(MessageKind::Plain, "Original Order # is not in a valid format!")
                 .expectMessage(MessageKind::Plain, "Please make sure both Original Order No\r"
                                                    " and Original PO No are entered!");
         },
         {}},
        {"replacement with its data",
         "PrnPurchaseOrder",
         replacement(true, "123456-1"),
         [this] { expectPoReview(Review::Ok); },
         {"3 print"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newShakerQuote();
        if (c.state)
            c.state();
        m_reports.clear();
        c.expectations();
        click(fixtures::child<QAction>(*MainForm, c.item));
        m_prompts.verify();
        EXPECT_EQ(m_reports, c.reports);
        EXPECT_TRUE(Quote->headersControlsEnabled());
    }
}

// Kinds 1 to 3 show the quote's lead-time notice after the review; the invoice never does.
TEST_F(PrintMenuTest, TheLeadTimeNoticeFollowsTheReviewExceptOnInvoices)
{
    prepare([](fixtures::CatalogBuilder &catalog) {
        catalog.withCell("AC", "CabStyles", "StyleAbbrev", "SHK", "EuroStyle", 1);
    });
    recordReports();
    const ui::MessageKind notice = MessageKind::Plain;
    expectQuoteReview(Review::Ok);
    m_prompts.expectMessage(notice, "Room 1 is Frameless.");
    click(fixtures::child<QAction>(*MainForm, "ViewCustQuote"));
    m_prompts.verify();

    expectPoReview(Review::Ok);
    m_prompts.expectMessage(notice, "Attention: Frameless Orders have extended lead-times.");
    click(fixtures::child<QAction>(*MainForm, "PrnPurchaseOrder"));
    m_prompts.verify();

    // A cancelled review shows no notice.
    expectQuoteReview(Review::Cancel);
    click(fixtures::child<QAction>(*MainForm, "ViewDetailQuote"));
    m_prompts.verify();

    expectQuoteReview(Review::Ok);
    click(fixtures::child<QAction>(*MainForm, "PrnInvoice"));
    m_prompts.verify();
    EXPECT_EQ(m_reports, (std::vector<std::string>{"1 view", "3 print", "4 print"}));
}

// The review dialog as each kind sets it up: the dealer multipliers for the detailed quote, the
// invoice number for the invoice.
TEST_F(PrintMenuTest, TheReviewShowsTheControlsOfItsKind)
{
    prepare();
    recordReports();
    struct Case
    {
        const char *item; // the item's object name
        bool dealerCost, invoiceNo;
    };
    for (const Case c : {Case{"ViewCustQuote", false, false}, Case{"PrnDetailQuote", true, false},
                         Case{"ViewInvoice", false, true}}) {
        SCOPED_TRACE(c.item);
        expectQuoteReview(Review::Cancel, [c](TQuoteReview &review) {
            EXPECT_EQ(review.xbShowDealerCost->isEnabled(), c.dealerCost);
            EXPECT_EQ(review.lblInvoiceNo->isVisible(), c.invoiceNo);
            EXPECT_EQ(review.edInvoiceNo->isVisible(), c.invoiceNo);
        });
        click(fixtures::child<QAction>(*MainForm, c.item));
        m_prompts.verify();
    }
}

// The purchase order's run records the workstation and logs the quote, viewed (4) or printed
// (5).
TEST_F(PrintMenuTest, APurchaseOrderViewedOrPrintedIsLogged)
{
    prepare();
    recordReports();
    const std::string line = "Quote # " + std::to_string(m_quoteNo);
    expectPoReview(Review::Ok);
    click(fixtures::child<QAction>(*MainForm, "ViewPurchOrder"));
    m_prompts.verify();
    EXPECT_TRUE(logHasLine("po viewed", line));
    EXPECT_FALSE(logHasLine("po printed", line));
    expectPoReview(Review::Ok);
    click(fixtures::child<QAction>(*MainForm, "PrnPurchaseOrder"));
    m_prompts.verify();
    EXPECT_TRUE(logHasLine("po printed", line));
    EXPECT_FALSE(header("WinVersion").empty());
}

// A quote on an older price version whose catalog is missing and cannot be downloaded is
// never priced on the current catalog: no item reviews, reprices or prints it.
TEST_F(PrintMenuTest, AnOlderQuoteWithoutItsCatalogIsNeitherViewedNorPrinted)
{
    prepare();
    recordReports();
    // No download account: the version's archive cannot be fetched.
    std::ofstream(m_install.layout().root / "Pricing.settings.ini")
        << "[Settings]\nDownloadHost=\n";
    os::Settings::reload();
    Quote->Headers.edit();
    Quote->Headers.field("PriceVers").set("AA");
    Quote->Headers.post();
    const auto stored = [this] {
        return fixtures::storeRows(m_install.layout().quotes(),
                                   "SELECT TotalPrice, ListPrice, PriceVers FROM QuoteParts, "
                                   "QuoteHeaders WHERE QuoteParts.QuoteNo = QuoteHeaders.QuoteNo");
    };
    const std::string before = stored();
    // The first item asks once: kept on its own prices, whose catalog is not there.
    m_prompts.expectConfirm("Would you like to Update", ui::Answer::No)
        .expectMessage(MessageKind::Plain, "The price version AA of this quote is not installed")
        .expectDialog("dlgDownloadVerFiles",
                      [](QDialog &d) {
                          clickButton(d, "btnDownload");
                          return d.result();
                      })
        .expectMessage(MessageKind::Plain, "Unable to Connect to FTP Server: ")
        .expectMessage(MessageKind::Plain, "Download Failed");
    for (QAction *item : fixtures::viewAndPrintItems()) {
        SCOPED_TRACE(item->objectName().toStdString());
        click(item);
        m_prompts.verify();
        EXPECT_TRUE(m_reports.empty());
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(Catalog->priceVersion(), "AC");
    }
    os::Settings::reload();
}

// The real report: previewed in its window, printed through the print dialog to a PDF.
TEST_F(PrintMenuTest, TheQuoteIsPreviewedAndPrintedToAPdf)
{
    prepare();
    expectQuoteReview(Review::Ok);
    closePreviewWhenShown();
    click(fixtures::child<QAction>(*MainForm, "ViewCustQuote"));
    m_prompts.verify();
    EXPECT_EQ(m_previews, 1);
    ASSERT_NE(QR->lastPages(), nullptr);
    EXPECT_EQ(QR->reportStyle(), 1);
    EXPECT_FALSE(fs::exists(pdf().toStdString()));

    expectQuoteReview(Review::Ok);
    expectPrintDialog("Print");
    click(fixtures::child<QAction>(*MainForm, "PrnDetailQuote"));
    m_prompts.verify();
    EXPECT_EQ(QR->reportStyle(), 2);
    std::ifstream file(pdf().toStdString(), std::ios::binary);
    std::string head(5, '\0');
    file.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    // The run stored the wall cabinet's amount.
    EXPECT_GT(Quote->Parts.field("TotalPrice").asDouble(), 0);
    EXPECT_TRUE(Quote->headersControlsEnabled());
}

// A transmitted quote is the order the maker holds: each of the eight items runs its checks, its
// review and the real report, and the store is the same column by column afterwards; the
// report shows the amounts the quote was sent with, not today's prices.
TEST_F(PrintMenuTest, ATransmittedQuoteIsViewedAndPrintedWithoutAWrite)
{
    prepare();
    Quote->Headers.edit();
    Quote->Headers.field("EMailStatus").set(std::string("Successfully Transmitted 11/30/2026"));
    Quote->Headers.field("PONo").set(std::string("PO-4471"));
    Quote->Headers.post();
    // Sent at an older price: 1,234.00 for the wall cabinet, nothing else.
    Quote->Parts.edit();
    for (const char *column : {"ListPrice", "TotalPrice"})
        Quote->Parts.field(column).set(1234.0);
    for (const char *column : {"DrwAmt4", "DrwAmt7", "HingeAmt", "FEAmt", "ModsAmt", "GripAmt",
                               "UpperDoorAmt", "LowerDoorAmt", "TallDoorAmt", "DFAmt", "DeepDFAmt"})
        Quote->Parts.field(column).set(0.0);
    Quote->Parts.post();
    tab(pricing::PageIndex::Quotes);
    select(m_quoteNo);
    const fs::path store = m_install.layout().quotes();
    const auto everything = [&] {
        std::string rows;
        for (const char *table : {"Dealer", "QuoteControl", "QuoteHeaders", "QuoteRooms",
                                  "QuoteParts", "QuoteMods", "QuoteAddOns", "QuoteShipTo"})
            rows += std::string(table) + "\n" +
                    fixtures::storeRows(store, std::string("SELECT * FROM ") + table);
        return rows;
    };
    const std::string before = everything();
    ASSERT_NE(before.find("|1234|"), std::string::npos) << before;

    const std::vector<QAction *> items = fixtures::viewAndPrintItems();
    for (QAction *item : items) {
        SCOPED_TRACE(item->objectName().toStdString());
        const bool order = item == fixtures::child<QAction>(*MainForm, "ViewPurchOrder") ||
                           item == fixtures::child<QAction>(*MainForm, "PrnPurchaseOrder");
        const bool print = item->objectName().startsWith("Prn");
        if (order)
            expectPoReview(Review::Ok);
        else
            expectQuoteReview(Review::Ok);
        if (print) {
            fs::remove(pdf().toStdString());
            expectPrintDialog("Print");
        } else {
            closePreviewWhenShown();
        }
        click(item);
        m_prompts.verify();
        EXPECT_EQ(everything(), before);
    }
    EXPECT_EQ(m_previews, 4);
    // The last print, the invoice, bills the amount the quote was sent with.
    const QString text = rpt::test::pdfText(pdf()).simplified();
    EXPECT_TRUE(text.contains("1,234.00")) << text.toStdString();
}

// The detailed quote of a cabinet with a modification its style refuses: it prints, the mod's
// price text points to the error list, and the list names it.
TEST_F(PrintMenuTest, AModificationNobodyPricedPrintsOnTheErrorList)
{
    prepare([](fixtures::CatalogBuilder &catalog) {
        catalog.withCell("AC", "CabMods", "ModCode", "LTR", "StyleMask", std::string());
    });
    addUnpricedMod(4);
    const char *const refused = "Mod: \"Light Rail Prep\" Not Available For ";
    // Told by the check, then by the report's repricing of the room.
    m_prompts.expectMessage(MessageKind::Plain, refused);
    expectQuoteReview(Review::Ok);
    m_prompts.expectMessage(MessageKind::Plain, refused);
    expectPrintDialog("Print");
    click(fixtures::child<QAction>(*MainForm, "PrnDetailQuote"));
    m_prompts.verify();
    const QString text = rpt::test::pdfText(pdf()).simplified();
    EXPECT_TRUE(text.contains("Light Rail Prep(#1 NA - SEE ERROR LIST)")) << text.toStdString();
    EXPECT_TRUE(text.contains("ERROR LIST Mod #1 Light Rail Prep Not Available For W3030"))
        << text.toStdString();
}

// Print on the preview prints what it shows and closes the preview. A file there already is
// replaced only after a Yes; No prints nothing and the preview stays.
TEST_F(PrintMenuTest, PrintOnThePreviewClosesItAndReplacesAFileOnlyAfterAYes)
{
    prepare();
    const std::string file = pdf().toStdString();
    std::ofstream(file, std::ios::binary) << "earlier";
    auto read = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    bool openAfterPrint = false;

    // The dealer previews, clicks Print and answers the print dialog's own question about the
    // file there; the question asked is kept.
    QString asked;
    auto printAnswering = [&](QMessageBox::StandardButton answer) {
        asked.clear();
        expectQuoteReview(Review::Ok);
        expectPrintDialog("Print");
        auto *timer = new QTimer(MainForm);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, &asked] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            timer->stop();
            timer->deleteLater();
            asked = box->text();
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
        });
        timer->start();
        printOnPreviewWhenShown(openAfterPrint);
        click(fixtures::child<QAction>(*MainForm, "ViewCustQuote"));
        m_prompts.verify();
    };

    printAnswering(QMessageBox::No);
    EXPECT_EQ(asked,
              QString::fromStdString(file) + " already exists.\nDo you want to overwrite it?");
    EXPECT_TRUE(openAfterPrint);
    EXPECT_EQ(read(), "earlier");

    printAnswering(QMessageBox::Yes);
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_FALSE(openAfterPrint);
    EXPECT_EQ(read().substr(0, 5), "%PDF-");
    EXPECT_EQ(m_previews, 2);
}

// File > Exit while a preview is open closes the preview with the main window, so no window
// is left to keep the program running.
TEST_F(PrintMenuTest, ExitWithAPreviewOpenLeavesNoWindow)
{
    prepare();
    expectQuoteReview(Review::Ok);
    whenPreviewShown(
        [](QWidget &) { clickMenuItem(fixtures::child<QAction>(*MainForm, "Exit1")); });
    click(fixtures::child<QAction>(*MainForm, "ViewCustQuote"));
    m_prompts.verify();
    EXPECT_EQ(m_previews, 1);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible())
            << w->objectName().toStdString() << " " << w->windowTitle().toStdString();
}

// The report's file goes to a folder the account does not have yet (a new account's
// documents folder): the folder is made and the report written there.
TEST_F(PrintMenuTest, APrintToAFolderNotYetMadeMakesIt)
{
    prepare();
    const fs::path file = m_out.path() / "Documents" / "Report.pdf";
    QR->rbQuote.printer().setOutputFileName(QString::fromStdString(file.string()));
    expectQuoteReview(Review::Ok);
    expectPrintDialog("Print");
    click(fixtures::child<QAction>(*MainForm, "PrnDetailQuote"));
    m_prompts.verify();
    std::ifstream written(file, std::ios::binary);
    std::string head(5, '\0');
    written.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

// "Print Setup" chooses the file the Print items write.
TEST_F(PrintMenuTest, PrintSetupChoosesWhereTheReportGoes)
{
    prepare();
    m_prompts.expectDialog("Print Setup", [](QDialog &d) {
        d.show();
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        return d.result();
    });
    click(fixtures::child<QAction>(*MainForm, "PrinterSetup"));
    m_prompts.verify();
    EXPECT_EQ(QR->rbQuote.printer().outputFileName(), pdf());
    EXPECT_TRUE(QR->rbQuote.printer().printerName().isEmpty());
}

// "Print Setup" only chooses: its button reads "OK" and prints nothing. The Print items start
// from the file it chose, and each print starts from the file the previous one chose.
TEST_F(PrintMenuTest, PrintSetupAndEachPrintChooseWhereTheNextPrintGoes)
{
    prepare();
    const QString chosen = QString::fromStdString((m_out.path() / "Chosen.pdf").string());
    const QString next = QString::fromStdString((m_out.path() / "Next.pdf").string());
    // In the dialog called `title`: the file field reads `shown`; the dealer types `typed`
    // there and clicks the dialog's button, which reads `button`.
    auto expectFileDialog = [this](const char *title, QString shown, QString typed,
                                   QString button) {
        m_prompts.expectDialog(title, [=](QDialog &d) {
            d.show();
            auto *file = d.findChild<QLineEdit *>("filename");
            auto *buttons = d.findChild<QDialogButtonBox *>();
            if (!file || !buttons) {
                ADD_FAILURE() << "no file field or buttons in " << title;
                return int(QDialog::Rejected);
            }
            EXPECT_EQ(file->text().toStdString(), shown.toStdString()) << title;
            file->selectAll();
            QTest::keyClicks(file, typed);
            QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
            EXPECT_EQ(ok->text().toStdString(), button.toStdString()) << title;
            QTest::mouseClick(ok, Qt::LeftButton);
            return d.result();
        });
    };
    expectFileDialog("Print Setup", pdf(), chosen, "OK");
    click(fixtures::child<QAction>(*MainForm, "PrinterSetup"));
    m_prompts.verify();
    EXPECT_FALSE(fs::exists(chosen.toStdString()));

    expectQuoteReview(Review::Ok);
    expectFileDialog("Print", chosen, next, "&Print");
    click(fixtures::child<QAction>(*MainForm, "PrnDetailQuote"));
    m_prompts.verify();
    EXPECT_TRUE(fs::exists(next.toStdString()));
    EXPECT_FALSE(fs::exists(pdf().toStdString()));

    expectQuoteReview(Review::Ok);
    expectFileDialog("Print", next, chosen, "&Print");
    click(fixtures::child<QAction>(*MainForm, "PrnCustQuote"));
    m_prompts.verify();
    EXPECT_TRUE(fs::exists(chosen.toStdString()));
}

// A report that fails is shown; the header controls and the room binding come back.
TEST_F(PrintMenuTest, AFailingReportIsShownAndTheWindowComesBack)
{
    prepare();
    m_services.printQuoteReport = [](int, bool) -> bool { throw std::runtime_error("band lost"); };
    expectQuoteReview(Review::Ok);
    m_prompts.expectMessage(MessageKind::Error, "band lost");
    click(fixtures::child<QAction>(*MainForm, "ViewCustQuote"));
    m_prompts.verify();
    EXPECT_TRUE(Quote->headersControlsEnabled());
}

// --- a second workstation --------------------------------------------------------------------

class PrintMenuLockTest : public PrintMenuTest
{
protected:
    void SetUp() override { setVersionRow("NetWork", "True"); }
    pricing_test::OtherWorkstation m_other;
};

// A quote another workstation edits: opening a menu says so once it is open, and every item
// refuses it before the checks, the review or the report.
TEST_F(PrintMenuLockTest, ALockedQuoteIsRefusedBeforeAnyCheck)
{
    prepare();
    recordReports();
    setSides(1); // the checks would complain
    ASSERT_TRUE(state().NetworkMode);
    tab(pricing::PageIndex::Quotes); // lets go of the quote
    m_other.hold(m_install.layout().quotes(), m_quoteNo);
    select(m_quoteNo);
    for (QAction *item : {fixtures::child<QAction>(*MainForm, "ViewCustQuote"),
                          fixtures::child<QAction>(*MainForm, "ViewPurchOrder"),
                          fixtures::child<QAction>(*MainForm, "PrnDetailQuote"),
                          fixtures::child<QAction>(*MainForm, "PrnInvoice")}) {
        SCOPED_TRACE(item->objectName().toStdString());
        const std::string amounts = fixtures::storeRows(
            m_install.layout().quotes(), "SELECT TotalPrice, FinishSType FROM QuoteParts");
        // The item's message, then the one the opening of the menu queued.
        m_prompts.expectMessage(MessageKind::Plain, kLockMessage)
            .expectMessage(MessageKind::Plain, kLockMessage);
        click(item);
        m_prompts.verify();
        EXPECT_TRUE(m_reports.empty());
        EXPECT_EQ(fixtures::storeRows(m_install.layout().quotes(),
                                      "SELECT TotalPrice, FinishSType FROM QuoteParts"),
                  amounts);
    }
}

// Each of the eight items holds the quote's lock from its checks to the end of its report: a
// second workstation asking for it while the report runs is refused, and takes it once the
// item is over (the list is shown, so the item let go).
TEST_F(PrintMenuLockTest, EachItemHoldsTheQuotesLockToTheEndOfItsReport)
{
    prepare();
    std::vector<std::string> asked;
    m_services.printQuoteReport = [&](int, bool) {
        pricing_test::OtherWorkstation other;
        asked.push_back(other.tryHold(m_install.layout().quotes(), m_quoteNo));
        return true;
    };
    tab(pricing::PageIndex::Quotes);
    select(m_quoteNo);
    const std::vector<QAction *> items = fixtures::viewAndPrintItems();
    for (QAction *item : items) {
        SCOPED_TRACE(item->objectName().toStdString());
        asked.clear();
        if (item == fixtures::child<QAction>(*MainForm, "ViewPurchOrder") ||
            item == fixtures::child<QAction>(*MainForm, "PrnPurchaseOrder"))
            expectPoReview(Review::Ok);
        else
            expectQuoteReview(Review::Ok);
        click(item);
        m_prompts.verify();
        EXPECT_EQ(asked, std::vector<std::string>{"busy"});
        pricing_test::OtherWorkstation after;
        EXPECT_EQ(after.tryHold(m_install.layout().quotes(), m_quoteNo), "held");
    }
}

} // namespace
