/*
 * Runs one print of the quote report. The constructor builds the layout, binds each named band's
 * before-print event to its handler, and points both PDF and printer output at Report.pdf in the
 * user's Documents folder. pPrintRBQuote then resets the run's accumulator and room guard and sets
 * the title for the style. Next it restores every control to its default visibility and position
 * before the style and preference steps hide, show or move them. Finally it prints to the printer,
 * the screen or no device. The band handlers fire during that print and read the state the run set
 * up: m_style, m_aasrn and the accumulator.
 */
#include "reports/qr.h"

// The module's life and a print run: the pipelines and events, pPrintRBQuote and the
// visibility each style and preference gives the layout.

#include "platform/os/env.h"
#include "platform/report/pageset.h"
#include "platform/report/units.h"
#include "quotes/quote.h"

#include <exception>

using namespace rpt;

TQR *QR = nullptr;

// Each named dataset is bound to the address of one of the quote's tables. A null host falls back
// to the built-in default host, so m_host is never null.
TQR::TQR(TQuote &quote, TCatalog &catalog, TQRHost *host)
    : rbQuote("rbQuote"), rbAAS("rbAAS"), m_quote(quote), m_catalog(catalog),
      m_host(host ? host : &m_defaultHost), H("H", &quote.Headers), D("D", &quote.Dealer),
      R("R", &quote.Rooms), P("P", &quote.Parts), M("M", &quote.Mods), A("A", &quote.AddOns),
      X("X", &quote.Dealer), S("S", &quote.tShipTo), AAS("AAS", &quote.tAcrossAllStyles)
{
    // wireEvents looks bands up by name, so the layout has to exist before it runs.
    buildLayout();
    wireEvents();
    buildAAS();
    // The PDF file name and the printer's output file both go to Report.pdf under the Documents
    // folder that the OS environment reports.
    const QString documents =
        QString::fromStdString((os::env().folder(os::Folder::Documents) / "Report.pdf").string());
    rbQuote.setPdfFileName(documents);
    rbQuote.printer().setOutputFileName(documents);
}

TQR::~TQR() = default;

// Passing null restores the default host instead of leaving m_host null. The print and option code
// calls through m_host without checking it.
void TQR::setHost(TQRHost *host)
{
    m_host = host ? host : &m_defaultHost;
}

void TQR::wireEvents()
{
    // Name-to-handler table. Each row binds that band's before-print event to a TQR member, so a
    // new band handler needs a row here as well as the method.
    const std::pair<const char *, void (TQR::*)()> before[] = {
        {"Title", &TQR::TitleBeforePrint},
        {"ppDetailBand1", &TQR::ppDetailBand1BeforePrint},
        {"POTitleBand", &TQR::POTitleBandBeforePrint},
        {"PODetailBand", &TQR::PODetailBandBeforePrint},
        {"RoomDetailBand", &TQR::RoomDetailBandBeforePrint},
        {"RoomHeaderBand", &TQR::RoomHeaderBandBeforePrint},
        {"PartsDetailBand", &TQR::PartsDetailBandBeforePrint},
        {"PullsDetailBand", &TQR::PullsDetailBandBeforePrint},
        {"AddOnsDetailBand", &TQR::AddOnsDetailBandBeforePrint},
        {"RmTotalsDetail", &TQR::RmTotalsDetailBeforePrint},
        {"MainSummaryBand", &TQR::MainSummaryBandBeforePrint},
        {"JobAddOnsDetailBand", &TQR::JobAddOnsDetailBandBeforePrint},
        {"JobTotalDetail", &TQR::JobTotalDetailBeforePrint},
        {"DiscontDetailBand", &TQR::DiscontDetailBandBeforePrint},
    };
    for (const auto &[name, handler] : before)
        band(QString::fromLatin1(name))->onBeforePrint([this, handler] { (this->*handler)(); });
    // PullsDetailBand is the one band that also has an after-print handler.
    band("PullsDetailBand")->onAfterPrint([this] { PullsDetailBandAfterPrint(); });
}

void TQR::pInitializeJobGlobalVaribles()
{
    // Zeroes the job accumulator so job totals start from nothing on each run.
    // RmTotalsDetailBeforePrint adds into it room by room.
    m_acc = {};
}

void TQR::pInitializeRoomHold()
{
    // With the guard at 0, any room whose id is above 0 is added on its first room-totals band. A
    // room id of 0 or below is never added.
    m_lastAddedRoomId = 0;
}

void TQR::pPassInVersion(const std::string &InValue)
{
    m_programVersion = InValue;
}

void TQR::pInitializeGeneralGlobalVaribles()
{
    // The dealer's install and freight switches are read once per run here, and they reach the
    // totals computation through terms().
    m_showInstall = m_quote.Dealer.field("ShowInstallPrice").asBool();
    m_showFreight = m_quote.Dealer.field("ShowFreightPrice").asBool();
    // Kept as text for the title: quote 1234 gives "1234".
    m_quoteNoText = std::to_string(m_quote.fGetQuoteNo());
}

bool TQR::pPrintRBQuote(int ReportStyle, int AASRN, bool PrintIt)
{
    // The room-totals band compares this number with each room's id in style 5.
    m_aasrn = AASRN;
    // The host resets its own globals before this object's run state is rebuilt.
    m_host->pResetGlobalVaribles();
    m_style = ReportStyle;
    // The room group may split across pages on every run.
    m_roomGroup->setKeepTogether(false);
    pInitializeGeneralGlobalVaribles();
    pInitializeJobGlobalVaribles();
    // A run adds each room once, also when the caller did not reset the guard (style 5 and 6
    // passes run without the print menu).
    pInitializeRoomHold();

    QString title;
    // Styles 1 and 5 print as a customer quote, 2 as a detailed quote and 4 as an invoice, each
    // followed by the quote number; for quote 1234 in style 2 the caption ends in 1234. Style 3
    // uses the program name and no number. Any other style leaves both title labels as a previous
    // run set them.
    switch (ReportStyle) {
    case 1:
    case 5:
        title = "C U S T O M E R   Q U O T E    #   ";
        break;
    case 2:
        title = "D E T A I L E D   Q U O T E    #   ";
        break;
    case 4:
        title = "I N V O I C E    #   ";
        break;
    }
    if (!title.isEmpty()) {
        title += QString::fromStdString(m_quoteNoText);
    } else if (ReportStyle == 3) {
        title = QString::fromStdString(m_host->fGetgProgramName()) + "     O R D E R   F O R M";
    }
    if (!title.isEmpty()) {
        find<Label>("lblHeader")->setText(title);
        find<Label>("lblTitle")->setText(title);
    }

    pResetControlVisibility();
    pSetControlsVisibility();
    // Style 5 prints only the current room record; every other style walks all rooms.
    R.setRange(ReportStyle == 5 ? Range::CurrentRecord : Range::AllRecords);

    // The previous run's error and pages are cleared, so a failed run leaves neither behind.
    m_lastError.clear();
    m_lastPages.reset();
    bool printed = true;
    try {
        // Styles 1 to 4 go to the printer or to the screen preview and report whether they
        // printed. Other styles render with no device, which still fires the band handlers, and
        // they count as printed unless they throw.
        if (ReportStyle >= 1 && ReportStyle <= 4) {
            rbQuote.setDevice(PrintIt ? DeviceType::Printer : DeviceType::Screen);
            m_lastPages = rbQuote.print();
            printed = rbQuote.printed();
        } else {
            rbQuote.setDevice(DeviceType::None);
            m_lastPages = rbQuote.print();
        }
    } catch (const std::exception &e) {
        m_lastError = e.what();
        m_lastPages.reset();
        printed = false;
    }
    // These two steps run after every print, failed or not.
    m_quote.pClearAddOnsFilter();
    m_quote.pCalculateAddonTaxes();
    return printed;
}

// ---- visibility

void TQR::setVisible(const QString &name, bool visible)
{
    // The name is looked up as a component first, then as a band. A name that is neither is
    // ignored.
    if (Component *c = component(name))
        c->setVisible(visible);
    else if (Band *b = band(name))
        b->setVisible(visible);
}

void TQR::setTop(const QString &name, double inches)
{
    // Unlike setVisible, the name must be a component, because the lookup result is used
    // unchecked. The inch value goes through inch() into report units.
    component(name)->setTop(inch(inches));
}

// This never shows anything, so kept components stay as pResetControlVisibility left them. Passing
// the same tag twice keeps just that tag, as styles 3 and 6 do with tag 3.
void TQR::setTaggedVisible(Band *b, int keepTag1, int keepTag2)
{
    // Every line but the kept tags goes, untagged ones included; the column rules stay.
    for (const auto &c : b->components())
        if (!dynamic_cast<Line *>(c.get()) && c->tag() != keepTag1 && c->tag() != keepTag2)
            c->setVisible(false);
}

// Puts every control that the style and preference steps may change back to its default, so one
// run's hiding never carries into the next.
void TQR::pResetControlVisibility()
{
    for (const char *name : {"dbEmailStatus", "PO", "QDI", "PartsTitleBand", "PartsDetailBand",
                             "PartsSummaryBand", "PullsDetailBand", "AddOnsTitleBand",
                             "AddOnsDetailBand", "JobAddOnsTitleBand", "JobAddOnsDetailBand"})
        setVisible(QString::fromLatin1(name), true);
    // In the two totals bands every component except the DBCalc sums is shown again, which undoes
    // a previous run's setTaggedVisible.
    for (Band *b : {band("RmTotalsDetail"), band("JobTotalDetail")})
        for (const auto &c : b->components())
            if (!dynamic_cast<DBCalc *>(c.get()))
                c->setVisible(true);
    // rmMemo and the PO notes start hidden, and the style steps show them where needed.
    find<Memo>("rmMemo")->setVisible(false);
    for (const char *name : {"lblPONC", "dbmNotes", "memPONC"})
        setVisible(QString::fromLatin1(name), false);
    for (const char *name : {"dbFEAmt", "dbDrwCt4", "dbDrwCt7", "dbHingeCt", "dbUpperDoorCt",
                             "dbLowerDoorCt", "dbGripCT", "dbGripAmt", "dbModsAmt"})
        setVisible(QString::fromLatin1(name), true);
    auto *bar = find<Shape>("GreenBar");
    bar->setPenStyle(PenStyle::Solid);
    bar->setBrushColor(Qt::lightGray);
    for (int i = 1; i <= 6; ++i)
        setVisible(QStringLiteral("pline%1").arg(i), true);
    // Default tops in inches. The customer styles move lblRmTotal and varRmTotal to 0 and the
    // order-form styles retitle the subtotal labels, so both are restored here.
    setTop("lblRmTotal", 2.0107);
    setTop("varRmTotal", 2.0107);
    setTop("lblRmSub", 1.1669);
    setTop("varRmSubTotal", 1.1669);
    find<Label>("lblRmSub")->setText("Sub Total");
    setTop("lblJobSubTotal", 1.1774);
    setTop("varJobSubTotal", 1.1774);
    find<Label>("lblJobSubTotal")->setText("Sub Total");
    setTop("lblSU", 1.0729);
    setTop("varJobShipUnit", 1.0729);
    setTop("lblCF", 1.2396);
    setTop("varJobCubeCt", 1.2396);
}

// Style 2 is the detailed quote, 3 and 6 the order form, and 1, 4 and 5 the customer quote and
// invoice; any other style gets only the later steps. PSetAllReportPreferences runs after the
// switch and can override it, for example by recolouring the green bar for style 6.
void TQR::pSetControlsVisibility()
{
    Band *room = band("RmTotalsDetail");
    Band *job = band("JobTotalDetail");
    switch (m_style) {
    case 2:
        setVisible("dbmNotes", true);
        setVisible("PO", false);
        PSetCommonDetailAndPurchaseOrderPreferences();
        pSetDetailPreferences();
        {
            // On the detailed quote, the dealer multiplier and room dealer cost follow the
            // dealer's ShowDealerCost switch.
            const bool dealerCost = m_quote.Dealer.field("ShowDealerCost").asBool();
            setVisible("varDealerMultiplier", dealerCost);
            setVisible("varRmDealerCost", dealerCost);
        }
        break;
    case 3:
    case 6:
        find<Shape>("GreenBar")->setBrushColor(Qt::white);
        setVisible("QDI", false);
        setVisible("AddOnsTitleBand", false);
        setVisible("AddOnsDetailBand", false);
        // Keeps only tag-3 room totals and tags 2 and 3 in the job totals, and relabels both
        // subtotals as order totals.
        setTaggedVisible(room, 3, 3);
        find<Label>("lblRmSub")->setText("ROOM TOTAL");
        setTop("lblRmSub", 1.1669);
        PSetCommonDetailAndPurchaseOrderPreferences();
        setVisible("JobAddOnsTitleBand", false);
        setVisible("JobAddOnsDetailBand", false);
        setTaggedVisible(job, 2, 3);
        find<Label>("lblJobSubTotal")->setText("ORDER TOTAL");
        setTop("lblJobSubTotal", 1.1774);
        setVisible("dbmNotes", true);
        // lblPONC shows only when the quote is a replacement order.
        if (m_quote.fIsItAReplacementOrder())
            setVisible("lblPONC", true);
        break;
    case 1:
    case 4:
    case 5:
        setVisible("PO", false);
        setVisible("dbEmailStatus", false);
        setVisible("PartsTitleBand", false);
        setVisible("PartsDetailBand", false);
        setVisible("PullsDetailBand", false);
        setVisible("AddOnsTitleBand", false);
        setVisible("AddOnsDetailBand", false);
        // The customer styles keep tag 1 in the room totals and tags 1 and 2 in the job totals,
        // and they move the room total to the band's top.
        setTaggedVisible(room, 1, 1);
        setTop("lblRmTotal", 0);
        setTop("varRmTotal", 0);
        find<Memo>("rmMemo")->setVisible(false);
        setVisible("JobAddOnsTitleBand", false);
        setVisible("JobAddOnsDetailBand", false);
        setTaggedVisible(job, 1, 2);
        break;
    }
    PSetAllReportPreferences();
    // Customer-specific options apply only to the customer quote and the detailed quote.
    if (m_style == 1 || m_style == 2)
        pSetCustomerSpecificOption();
}

void TQR::PSetAllReportPreferences()
{
    const TQRPreferences &preferences = prefs();
    // Inverted title bars are white with black text; the default is black bars with white text.
    const bool inverted = preferences.fGetTitleBarsInverted();
    const QColor bar = inverted ? Qt::white : Qt::black;
    const QColor ink = inverted ? Qt::black : Qt::white;
    find<Shape>("shpTitle")->setBrushColor(bar);
    find<Shape>("shpHeader")->setBrushColor(bar);
    for (const char *name :
         {"lblTitle", "lblHeader", "sysTitlePage", "sysHeaderPage", "lblTitlePONo", "lblHeaderPONo",
          "dbTitlePONo", "dbHeaderPONo", "sysTitleDate", "sysHeaderDate"})
        find<TextComponent>(QString::fromLatin1(name))->setFontColor(ink);
    // The order form (style 3) keeps the white bar the switch set. Every other style takes light
    // gray, or white when the preference hides the green bar.
    if (m_style != 3)
        find<Shape>("GreenBar")
            ->setBrushColor(preferences.fGetHideGreenBar() ? Qt::white : Qt::lightGray);
}

void TQR::PSetCommonDetailAndPurchaseOrderPreferences()
{
    auto *memo = find<Memo>("rmMemo");
    // The memo is cleared first so note lines never pile up across runs. With the note pad on, it
    // gets one "*" line plus one per counted line: a count of 3 gives 4 lines, and a count of 0 or
    // less gives 1.
    memo->clear();
    const TQRPreferences &p = prefs();
    if (p.fGetShowNotePad()) {
        memo->setVisible(true);
        memo->addLine("*");
        for (int i = 0; i < p.fGetNotePadCount(); ++i)
            memo->addLine("*");
    } else {
        memo->setVisible(false);
    }
}

void TQR::pSetDetailPreferences()
{
    // A hidden column keeps its place and prints nothing: white ink would leave the amounts
    // in a PDF for anyone to select, copy or search. Hiding the pulls has no column here: the
    // door and drawer pull counts never print on a part line, and the wall, base and tall
    // door counts are doors, not pulls.
    const TQRPreferences &p = prefs();
    // Each row pairs a hide preference with up to two column names, and a null second name is
    // skipped. Only grips hide two columns, the count and the amount.
    const struct
    {
        bool hide;
        const char *names[2];
    } columns[] = {{p.fGetHideFinishUpCharge(), {"dbFEAmt", nullptr}},
                   {p.fGetHideDrawer4(), {"dbDrwCt4", nullptr}},
                   {p.fGetHideDrawer7(), {"dbDrwCt7", nullptr}},
                   {p.fGetHideHinges(), {"dbHingeCt", nullptr}},
                   {p.fGetHideGrips(), {"dbGripCT", "dbGripAmt"}},
                   {p.fGetHideModsUpCharge(), {"dbModsAmt", nullptr}}};
    // These columns are only hidden here; pResetControlVisibility shows them again before each
    // run.
    for (const auto &column : columns)
        for (const char *name : column.names)
            if (column.hide && name)
                setVisible(QString::fromLatin1(name), false);
    // Hiding horizontal lines clears the green bar's pen, not the bar itself.
    find<Shape>("GreenBar")
        ->setPenStyle(p.fGetHideHorizLines() ? PenStyle::Clear : PenStyle::Solid);
    // The vertical rules are pline1 to pline6.
    if (p.fGetHideVertLines())
        for (int i = 1; i <= 6; ++i)
            setVisible(QStringLiteral("pline%1").arg(i), false);
}

void TQR::pSetCustomerSpecificOption()
{
    // Sets visibility in both directions. A false hide flag shows the named controls even when the
    // style switch hid them, such as the add-on detail bands in style 1.
    auto show = [this](bool hide, std::initializer_list<const char *> names) {
        for (const char *name : names)
            setVisible(QString::fromLatin1(name), !hide);
    };
    show(m_host->fHideRoomTotals(), {"RmTotalsDetail"});
    show(m_host->fHideCustomerPrice(), {"varCustMultiplier", "varJobCustomerPrice"});
    show(m_host->fHideDealerFinishUpCharge(), {"varJobFinUpCharge", "varJobFinishUpCharge",
                                               "varRmFinUpChgPercent", "varRmFinishUpCharge"});
    show(m_host->fGetHideListPrice(),
         {"dbPartList", "dbTotalPartList", "lblJobCabsAndParts", "varJobCabsAndPartsListPrice"});
    show(m_host->fGetHideAddonsDetails(), {"AddOnsDetailBand", "JobAddOnsDetailBand"});
    show(m_host->fGetHideAddonsRoomSummary(), {"lblRmTAddOn", "varRmTAddOn", "lblRmAOTax",
                                               "varRmAOTax", "lblRmNTAddOn", "varRmNTAddOn"});
    show(m_host->fGetHideAddonsJobSummary(),
         {"lblJobTaxableAddOns", "varJobTaxableAddOns", "lblJobAddOnTax", "varJobAddOnTax",
          "lblJobNonTaxableAddOns", "varJobNonTaxableAddOns"});
    show(m_host->fGetHidePullParts(), {"PullsDetailBand"});
    show(m_host->fHideSubTotal(),
         {"lblRmSub", "varRmSubTotal", "lblJobSubTotal", "varJobSubTotal"});
    show(m_host->fGetHideFFProfileUpCharge(),
         {"varRmFFUpChgPercent", "varRmFFProfileUpCharge", "varJobFFProUpCharge",
          "varJobFFProUpChargeValue", "varRmExteriorUpChgPercent", "varRmExteriorUC",
          "varJobExteriorUpChgPercent", "varJobExteriorUCValue", "varRmCorrandSPCUpChgPercent",
          "varRmCorrandSPCUpcharge", "varJobCorrandSPCUpCharge", "varJobCorrandSPCUpChargeValue",
          "varRmCorrandCBXUpChgPercent", "varRmCorrandCBXUpcharge", "varJobCorrandCBXUpCharge",
          "varJobCorrandCBXUpChargeValue"});
    // The Discount band is changed only when the host shows the discount button. It then prints
    // only for quotes whose headers are discounted.
    if (m_host->fDiscountButtonVisible())
        setVisible("Discount", m_quote.fGetHeadersDiscounted());
}
