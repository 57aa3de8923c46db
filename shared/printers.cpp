// Printer selection through the os seam's print queues.

#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/ini.h"

namespace {

// The printer "PrintServer.ini" names when it has no entry for the one asked for.
constexpr os::Setting kPrintServerPrinter{"PrintServerPrinter",
                                          "ipp://printserver/printers/office"};

} // namespace

void TDMQDCRoutines::pAddPrinter(const std::string & /*PrinterName*/)
{
    // Queues are set up by the administrator; the list is read afresh at every use, so there
    // is nothing to add, and nothing may be reported.
    try {
        os::env().printerQueues();
    } catch (const std::exception &) {
    }
}

std::string TDMQDCRoutines::fGetPrinter(const std::string &InPrinter)
{
    pAddPrinter(InPrinter);
    os::Env &env = os::env();
    const os::fs::path program = env.folder(os::Folder::Program);
    const auto file = env.findNoCase(program, "PrintServer.ini");
    return text::IniFile(file.value_or(program / "PrintServer.ini"))
        .readString(InPrinter, "PrinterName", os::Settings::get(kPrintServerPrinter));
}

void TDMQDCRoutines::pSetDefaultPrinter(const std::string &PrinterName)
{
    pAddPrinter(PrinterName);
    os::Env &env = os::env();
    for (const os::PrinterQueue &queue : env.printerQueues())
        if (queue.name == PrinterName) {
            env.setUserDefaultPrinter(queue.name);
            return;
        }
}

std::string TDMQDCRoutines::fGetDefaultPrinterName()
{
    return os::env().defaultPrinter();
}
