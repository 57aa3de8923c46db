/*
 * Builds three reports in code when TfrmReports is constructed, and prints two of them on request.
 * The species report puts one subreport per species in its detail band, each shifted below the one
 * before and fed by the catalog's style pipeline. Before each section's title prints, the
 * catalog's style filter is narrowed to that species' enabled styles, and pPrintSpecies clears the
 * filter afterwards. The intro disclaimer is one full-page memo filled from the caller's lines.
 * The cherry disclaimer is one full-page stretched image, fetched from cherryDisclaimerImage just
 * before the report is generated.
 */
#include "reports/frm_reports.h"

// Geometry in points on portrait Letter with 6.35 mm margins (576 x 756 between them).

#include "catalog/catalog.h"
#include "platform/report/units.h"

using namespace rpt;

TfrmReports *frmReports = nullptr;

namespace {

// Letter is 612 x 792 points; taking two 6.35 mm (18 pt) margins from each side leaves 576 x 756.
constexpr double kWidth = 576;
constexpr double kHeight = 756;

void useLetter(Report &report, DeviceType device)
{
    report.setPaperSize(Paper::letter());
    report.setOrientation(Orientation::Portrait);
    report.setMargins(QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35)));
    report.setDevice(device);
}

Label *centred(Band *band, const QString &name, double y, const QString &text, double size,
               bool bold)
{
    // Spans the full printable width and is size + 4 points tall, so a 10-point label takes 14
    // points, the step between the header labels at 0, 14 and 28.
    auto *label = band->add<Label>(name, QRectF(0, y, kWidth, size + 4), text);
    label->setFontSize(size);
    label->setBold(bold);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

TfrmReports::TfrmReports(TCatalog &catalog)
    : plSpecies("plSpecies", &catalog.dataset(CatalogDs::CabStyles)), m_catalog(catalog)
{
    buildSpecies();
    buildDisclaimers();
}

void TfrmReports::buildSpecies()
{
    useLetter(rbSpecies, DeviceType::Printer);
    Band *header = rbSpecies.addBand(BandKind::PageHeader, "SpeciesHeaderBand", 48);
    centred(header, "lblCompany", 0, "Quendar Cabinets", 10, true);
    centred(header, "lblProgram", 14, "Velto Pricing", 10, true);
    centred(header, "lblSpeciesTitle", 28, "Available Styles by Species", 10, true);

    // A height of 0 with a dynamic print height lets the band grow to hold the subreports.
    Band *detail = rbSpecies.addBand(BandKind::Detail, "SpeciesDetailBand", 0);
    detail->setPrintHeight(PrintHeight::Dynamic);
    const struct
    {
        const char *name;
        const char *code;
    } species[] = {{"Cherry", "CHR"}, {"Hickory", "HKY"}, {"Maple", "MAP"},
                   {"Oak", "OAK"},    {"Poplar", "POP"},  {"White", "WHT"}};
    SubReport *previous = nullptr;
    for (const auto &s : species) {
        const QString name = QString::fromLatin1(s.name);
        auto *sub = detail->add<SubReport>(name, QRectF(0, 0, kWidth, 0));
        // Shifting each subreport relative to the one before stacks the sections, so a longer
        // style list pushes the next species down instead of overlapping it.
        if (previous)
            sub->setShiftRelativeTo(previous);
        sub->section().setPipeline(&plSpecies);
        Band *title = sub->section().addBand(BandKind::Title, name + "TitleBand", 20);
        centred(title, "lbl" + name, 4, name, 10, true);
        // The captured code points at a string literal, so it stays valid after buildSpecies
        // returns and the local array is gone.
        title->onBeforePrint([this, code = s.code] { speciesTitleBeforePrint(code); });
        Band *line = sub->section().addBand(BandKind::Detail, name + "DetailBand", 12);
        auto *style = line->add<DBText>("db" + name + "StyleName", QRectF(0, 0, kWidth, 11),
                                        &plSpecies, "StyleName");
        style->setFontSize(8);
        style->setAlignment(Qt::AlignHCenter);
        previous = sub;
    }
    // Index 4 follows the order of the species array; adding or reordering species changes which
    // section is hidden.
    detail->components()[4]->setVisible(false); // Poplar

    Band *footer = rbSpecies.addBand(BandKind::PageFooter, "SpeciesFooterBand", 16);
    footer->add<Label>("lblSpeciesNote", QRectF(0, 2, kWidth, 12),
                       "Note:  For Styles not shown,  Please see our Catalog or call Customer "
                       "Service for specifics .");
}

void TfrmReports::buildDisclaimers()
{
    useLetter(rbIntroDisclaimer, DeviceType::Printer);
    Band *intro = rbIntroDisclaimer.addBand(BandKind::Detail, "IntroDetailBand", kHeight - 12);
    m_memDisclaimer = intro->add<Memo>("memDisclaimer", QRectF(0, 0, kWidth, kHeight - 12));
    m_memDisclaimer->setFontSize(16);
    m_memDisclaimer->setAlignment(Qt::AlignJustify);

    useLetter(rbCherryDisclaimer, DeviceType::Screen);
    Band *cherry = rbCherryDisclaimer.addBand(BandKind::Detail, "DetailBandCherry", kHeight - 12);
    m_cherryImage = cherry->add<Image>("CherryImage", QRectF(0, 0, kWidth, kHeight - 12));
    m_cherryImage->setStretch(true);
    m_cherryImage->setKeepAspect(false);
    // The picture is fetched when the band is generated, so it reflects the provider at print
    // time, not at construction.
    cherry->onBeforeGenerate([this] { DetailBandCherryBeforeGenerate(); });
}

void TfrmReports::speciesTitleBeforePrint(const char *specieCode)
{
    m_catalog.pSetCabStylesFilter(
        db::Filter().equal("SpecieColumn", std::string(specieCode)).equal("StyleEnabled", true));
}

void TfrmReports::DetailBandCherryBeforeGenerate()
{
    // With no provider set, the image keeps whatever picture it already holds.
    if (cherryDisclaimerImage)
        m_cherryImage->setPicture(cherryDisclaimerImage());
}

void TfrmReports::pPrintSpecies()
{
    // The title bands leave the last species' filter on the catalog; the guard's destructor clears
    // it both on return and when print raises.
    struct FilterGuard
    {
        TCatalog &catalog;
        ~FilterGuard() { catalog.pClearCabStylesFilter(); }
    } guard{m_catalog};
    rbSpecies.print();
}

void TfrmReports::pPrintDisClaimer(const QStringList &InList)
{
    m_memDisclaimer->setLines(InList);
    rbIntroDisclaimer.print();
}
