#pragma once

// The quote report module TQR (global QR): the report rbQuote with its pipelines over the
// quote store's tables, the band events that print the heading blocks, room headings, part
// lines, add-ons and the room and job totals, and pPrintRBQuote, which prints the current
// quote in one of six styles:
//   1 customer quote, 2 detailed quote, 3 order form, 4 invoice (printer or preview),
//   5 across-all-styles pass for one room, 6 purchase-order pass (no output device).
// Every run, preview included, reprices each room just before printing it and stores the
// part amounts (the purchase-order path relies on it).
//
// Sources: qr_layout.cpp (components), qr_heading.cpp (heading blocks and room heading),
// qr_lines.cpp (part lines, pulls, add-ons), qr_totals.cpp (room and job totals),
// qr_print.cpp (the run and the visibility of the styles), money_text.cpp (PriceS), qr_aas.cpp
// (the across-all-styles report).
//
// Everything runs on the main thread, and never from a paint handler: a run prices, stores
// and may ask questions.

#include "platform/report/report.h"
#include "platform/report/table_pipeline.h"
#include "reports/report_host.h"
#include "reports/totals.h"

#include <QHash>
#include <QString>

#include <functional>

#include <memory>
#include <string>

class TCatalog;
class TQuote;

class TQR
{
public:
    // The quote store and the catalog must outlive the module; `host` may be null (then every
    // preference answers its default) and is not owned.
    TQR(TQuote &quote, TCatalog &catalog, TQRHost *host = nullptr);
    ~TQR();
    TQR(const TQR &) = delete;
    TQR &operator=(const TQR &) = delete;

    void setHost(TQRHost *host);

    // Prints the current quote in ReportStyle (1 to 6). AASRN: the room (RoomNo) whose total
    // the across-all-styles pass records, else 0. PrintIt: styles 1 to 4 go to the printer
    // through its dialog, else to the screen preview. Afterwards the add-on filter is cleared
    // and the add-on taxes recomputed, also when the run fails. Returns false when a band
    // failed (no PDF is left then) or the print dialog was cancelled.
    bool pPrintRBQuote(int ReportStyle, int AASRN, bool PrintIt);
    // Zero the job accumulators / the last added room id (the print menu calls both before a
    // run).
    void pInitializeJobGlobalVaribles();
    void pInitializeRoomHold();
    // The program version the room headings print.
    void pPassInVersion(const std::string &InValue);

    // The money text of the part lines: mask "##,###.##", trimmed ("1,234.50", ".50");
    // amounts of 100,000 or more keep every digit, negatives a leading "-".
    static std::string PriceS(double Num);
    // S cut to Len characters, or padded with blanks to Len.
    static std::string fixStr(const std::string &S, int Len);
    // fixStr(S, Len) followed by RightPad blanks.
    static std::string PadStr(const std::string &S, int Len, int RightPad);

    rpt::Report rbQuote;
    // The across-all-styles report (qr_aas.cpp): the rows of AcrossAllStyles in the order of
    // its active index, one group per room, three columns, and the exceptions of the passes.
    rpt::Report rbAAS;
    // Each exception line of a style-5 pass goes to rbAAS's memo through this.
    std::function<void(const std::string &)> AASExceptionLine;
    // rbAAS's exceptions memo starts again: "Across All Styles Exceptions" and an empty line.
    void pClearAndSetmemAAS();
    // Prints rbAAS to the printer (through its dialog) when PrintIt, else in the screen
    // preview (maximized at page width). Raises what the generation raises.
    void pPrint_rbAAS(bool PrintIt);

    // Components and bands by name (nullptr when there is none).
    rpt::Component *component(const QString &name) const { return m_components.value(name); }
    template <class T> T *find(const QString &name) const
    {
        return dynamic_cast<T *>(component(name));
    }
    rpt::Band *band(const QString &name) const { return m_bands.value(name); }
    rpt::Group *roomGroup() const { return m_roomGroup; }

    int reportStyle() const { return m_style; }
    // The pages of the last generation (null before the first or after a failure).
    std::shared_ptr<const rpt::PageSet> lastPages() const { return m_lastPages; }
    // The pages of the last rbAAS print.
    std::shared_ptr<const rpt::PageSet> lastAASPages() const { return m_lastAASPages; }
    // The error of the last run that failed; empty after a run that went through.
    const std::string &lastError() const { return m_lastError; }
    // The figures of the last room-totals band and the job-totals band of the last run.
    const reports::RoomFigures &lastRoomFigures() const { return m_lastRoom; }
    const reports::JobFigures &jobFigures() const { return m_job; }
    const reports::JobAccumulators &jobAccumulators() const { return m_acc; }

private:
    // qr_layout.cpp
    void buildLayout();
    void buildTitleAndHeader();
    void buildRoom(rpt::Band *roomDetail);
    void buildRoomHeader(rpt::Section &section);
    void buildParts(rpt::Section &section);
    void buildRoomTotals(rpt::Band *band);
    void buildJob(rpt::Band *summary);
    void buildJobTotals(rpt::Band *band);
    struct TotalsLine;
    // Four columns of `rows` lines each (a column ends at its first empty line).
    void placeTotalsLines(rpt::Band *band, const TotalsLine *lines, int rows);
    template <class T, class... Args> T *add(rpt::Band *band, const QString &name, Args &&...args);
    rpt::Band *keep(rpt::Band *band);
    void wireEvents();

    // qr_aas.cpp
    void buildAAS();
    void AASTitleBandBeforePrint();
    void AASGroupHeaderBeforePrint();
    void QRDetailBeforePrint();

    // qr_heading.cpp
    void TitleBeforePrint();
    void ppDetailBand1BeforePrint();
    void POTitleBandBeforePrint();
    void PODetailBandBeforePrint();
    void RoomDetailBandBeforePrint();
    void RoomHeaderBandBeforePrint();
    void fillRoomHeading();
    std::string choiceName(const std::string &code);
    bool hasParm(const std::string &code);

    // qr_lines.cpp
    void PartsDetailBandBeforePrint();
    void PullsDetailBandBeforePrint();
    void PullsDetailBandAfterPrint();
    void AddOnsDetailBandBeforePrint();
    void JobAddOnsDetailBandBeforePrint();
    void MainSummaryBandBeforePrint();
    void addException(const std::string &line);

    // qr_totals.cpp
    void RmTotalsDetailBeforePrint();
    void JobTotalDetailBeforePrint();
    void DiscontDetailBandBeforePrint();
    reports::Terms terms() const;
    reports::PartSums partSums() const;
    reports::AddOnSums addOnSums(const char *prefix) const;
    void setVar(const QString &name, double value);
    void showUpCharge(const QString &percent, const QString &amount, double value);

    // qr_print.cpp
    void pInitializeGeneralGlobalVaribles();
    void pResetControlVisibility();
    void pSetControlsVisibility();
    void PSetAllReportPreferences();
    void PSetCommonDetailAndPurchaseOrderPreferences();
    void pSetDetailPreferences();
    void pSetCustomerSpecificOption();
    void setVisible(const QString &name, bool visible);
    void setTaggedVisible(rpt::Band *band, int keepTag1, int keepTag2);
    void setTop(const QString &name, double inches);
    const TQRPreferences &prefs() const { return m_host->fGetSetupPreferences(); }

    TQuote &m_quote;
    TCatalog &m_catalog;
    TQRHost m_defaultHost;
    TQRHost *m_host;

    rpt::TablePipeline H, D, R, P, M, A, X, S, AAS;
    QHash<QString, rpt::Component *> m_components;
    QHash<QString, rpt::Band *> m_bands;
    rpt::Group *m_roomGroup = nullptr;

    // The run.
    int m_style = 0;
    int m_aasrn = 0;
    bool m_showInstall = false;
    bool m_showFreight = false;
    std::string m_quoteNoText;
    std::string m_programVersion;
    double m_salesTax = 0;
    double m_customerMult = 0;
    double m_dealerMult = 0;
    int m_currentRoomId = 0;
    int m_lastAddedRoomId = 0;
    int m_aasRow = 0; // rbAAS: the row within the current room
    reports::JobAccumulators m_acc;
    reports::RoomFigures m_lastRoom;
    reports::JobFigures m_job;
    std::shared_ptr<const rpt::PageSet> m_lastPages;
    std::shared_ptr<const rpt::PageSet> m_lastAASPages;
    std::string m_lastError;
};

// Components are made in the report's small print (7.5 points) and found by name.
template <class T, class... Args> T *TQR::add(rpt::Band *band, const QString &name, Args &&...args)
{
    T *c = band->add<T>(name, std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<rpt::TextComponent, T>)
        c->setFontSize(7.5);
    m_components.insert(name, c);
    return c;
}

extern TQR *QR;
