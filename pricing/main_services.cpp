/*
 * Fills the MainServices hooks with the program's own routines: the first command-line argument,
 * the quote conversion, the two exits, the prompt service's beep and the quote report print. Hooks
 * not set here stay empty.
 */
#include "pricing/main_services.h"

#include "platform/ui/prompts.h"
#include "quotes/quote.h"
#include "reports/qr.h"

#include <QApplication>
#include <QStringList>

namespace pricing {

MainServices::MainServices()
    : commandLine([] {
          const QStringList args = QApplication::arguments();
          // Argument 0 is the program itself, so the first real argument is at index 1; with none
          // the hook returns an empty string.
          return args.size() > 1 ? args.at(1).toStdString() : std::string();
      }),
      convertQuoteInfo([](const std::string &version, const std::string &date) {
          return Quote->pConvertQuoteInfo(version, date);
      }),
      terminate([] { QApplication::exit(1); }), logonTerminate([] { QApplication::exit(0); }),
      beep([] { ui::prompts().beep(); }), printQuoteReport([](int style) {
          // Without a report object nothing is set up and the print reports false.
          if (!QR)
              return false;
          QR->pInitializeJobGlobalVaribles();
          QR->pInitializeRoomHold();
          return QR->pPrintRBQuote(style, 0, false);
      })
{
}

} // namespace pricing
