#pragma once

// TfrmReports (global frmReports, "Velto Pricing Reports"): a holder of three reports that no
// window shows: the styles-by-species list rbSpecies over the catalog's styles (pipeline
// plSpecies), the introduction disclaimer rbIntroDisclaimer and the cherry disclaimer picture
// rbCherryDisclaimer (which nothing prints).

#include "platform/report/report.h"
#include "platform/report/table_pipeline.h"

#include <QImage>
#include <QStringList>

#include <functional>

class TCatalog;

class TfrmReports
{
public:
    // The catalog must outlive the holder.
    explicit TfrmReports(TCatalog &catalog);
    TfrmReports(const TfrmReports &) = delete;
    TfrmReports &operator=(const TfrmReports &) = delete;

    // Prints rbSpecies: one section per species, each listing the enabled styles of that
    // species (Poplar's section never prints). The catalog's style filter is cleared
    // afterwards, also when printing fails. Raises what printing raises.
    void pPrintSpecies();
    // Prints rbIntroDisclaimer with InList as the lines of its memo.
    void pPrintDisClaimer(const QStringList &InList);

    // The picture rbCherryDisclaimer shows (the main window's hidden Cherry image).
    std::function<QImage()> cherryDisclaimerImage;

    rpt::TablePipeline plSpecies;
    rpt::Report rbSpecies{"rbSpecies"};
    rpt::Report rbIntroDisclaimer{"rbIntroDisclaimer"};
    rpt::Report rbCherryDisclaimer{"rbCherryDisclaimer"};

private:
    void buildSpecies();
    void buildDisclaimers();
    // Each species section's title band leaves only the enabled styles of its species.
    void speciesTitleBeforePrint(const char *specieCode);
    void DetailBandCherryBeforeGenerate();

    TCatalog &m_catalog;
    rpt::Memo *m_memDisclaimer = nullptr;
    rpt::Image *m_cherryImage = nullptr;
};

extern TfrmReports *frmReports;
