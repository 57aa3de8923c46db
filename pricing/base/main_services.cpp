/*
 * Fills the main window's hooks with the program's own behaviour. Each lambda reaches a global
 * report, dialog or quote store when that object exists; when it does not, the lambda does nothing
 * or gives a fixed answer.
 */
#include "pricing/base/main_services.h"

#include "platform/ui/prompts.h"
#include "quotes/quote.h"
#include "reports/frm_reports.h"
#include "reports/po_review.h"
#include "reports/qr.h"
#include "reports/qr_two_view.h"
#include "reports/report_import.h"

#include <QApplication>
#include <QStringList>

namespace pricing {

MainServices::MainServices()
    : commandLine([] {
          // Entry 0 is the program itself, so only a second entry counts; with no such entry the
          // argument is an empty string.
          const QStringList args = QApplication::arguments();
          return args.size() > 1 ? args.at(1).toStdString() : std::string();
      }),
      convertQuoteInfo([](const std::string &version, const std::string &date) {
          return Quote->pConvertQuoteInfo(version, date);
      }),
      terminate([] { QApplication::exit(1); }), logonTerminate([] { QApplication::exit(0); }),
      beep([] { ui::prompts().beep(); }), printQuoteReport([](int style, bool print) {
          // Without the report object the run counts as failed; otherwise job totals and room
          // holds are reset before every run.
          if (!QR)
              return false;
          QR->pInitializeJobGlobalVaribles();
          QR->pInitializeRoomHold();
          return QR->pPrintRBQuote(style, 0, print);
      }),
      reviewPurchaseOrder([] {
          if (!PoReview)
              return true;
          PoReview->pSetPOSixWeekLeadTimeVisible(false);
          return ui::prompts().runModal(*PoReview) == QDialog::Accepted;
      }),
      showImportReport([](const std::string &InMessage) {
          if (ReportImport)
              ReportImport->pPrint2020Report(InMessage);
      }),
      printStylesBySpecies([] {
          if (frmReports)
              frmReports->pPrintSpecies();
      }),
      showTwoPageView([] {
          if (QRTwoView)
              ui::prompts().runModal(*QRTwoView);
      }),
      acrossAllStylesPass([](int RoomNo) { return QR && QR->pPrintRBQuote(5, RoomNo, false); }),
      showAcrossAllStyles([] {
          if (QR)
              QR->pPrint_rbAAS(false);
      })
{
}

} // namespace pricing
