#include "pricing/base/main_services.h"

#include "platform/ui/prompts.h"
#include "pricing/window/main_form.h"
#include "pricing/menus/hidden_features.h"
#include "pricing/setup/setup_dialog.h"
#include "quotes/quote.h"
#include "reports/frm_reports.h"
#include "reports/po_review.h"
#include "reports/qr.h"
#include "reports/qr_two_view.h"
#include "reports/report_import.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>

namespace pricing {

MainServices::MainServices()
    : commandLine([] {
          const QStringList args = QApplication::arguments();
          return args.size() > 1 ? args.at(1).toStdString() : std::string();
      }),
      convertQuoteInfo([](const std::string &version, const std::string &date) {
          return Quote->pConvertQuoteInfo(version, date);
      }),
      terminate([] { QApplication::exit(1); }), logonTerminate([] { QApplication::exit(0); }),
      beep([] { ui::prompts().beep(); }), printQuoteReport([](int style, bool print) {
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
      showEMailStatus([] { return SetupDialog && SetupDialog->fGetShowEMailStatus(); }),
      showImportReport([](const std::string &InMessage) {
          if (ReportImport)
              ReportImport->pPrint2020Report(InMessage);
      }),
      printStylesBySpecies([] {
          if (frmReports)
              frmReports->pPrintSpecies();
      }),
      printIntroduction([] {
          if (!frmReports || !MainForm)
              return;
          QStringList lines;
          for (int i = 0; i < MainForm->hiddenFeatures->DisClaimerList->count(); ++i)
              lines << MainForm->hiddenFeatures->DisClaimerList->item(i)->text();
          frmReports->pPrintDisClaimer(lines);
      }),
      showTwoPageView([] {
          if (QRTwoView)
              ui::prompts().runModal(*QRTwoView);
      }),
      acrossAllStyles([] {
          if (MainForm)
              MainForm->pPrintAcrossAllStyles(true);
      }),
      acrossAllStylesPass([](int RoomNo) { return QR && QR->pPrintRBQuote(5, RoomNo, false); }),
      showAcrossAllStyles([] {
          if (QR)
              QR->pPrint_rbAAS(false);
      })
{
}

} // namespace pricing
