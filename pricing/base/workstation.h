#pragma once

// What the window's parts ask of the workstation the program runs on: the shared state and hooks,
// the part price calculation, the activity log, the screen and the FTP clients.

#include "pricecalc/part_pricer.h"
#include "pricing/base/main_services.h"

#include <string>

class QWidget;

namespace pricing {

class Workstation
{
public:
    virtual ~Workstation() = default;

    // The state the window's parts share and the hooks of the program around it.
    virtual MainServices &services() const = 0;
    // The part price calculation over the catalog, the quote store and the window's price run.
    virtual pricecalc::PartPricer pricer() = 0;
    // What the part price calculation keeps between calls (factor, answers, ready flag, pulls).
    virtual pricecalc::PriceRun &priceRun() = 0;
    // Adds `line` with `code` to the activity log under the current user.
    virtual void writeLog(const std::string &line, int code) = 0;
    // Moves and scales a form laid out for an 800 x 575 screen to the screen, as the window
    // itself was scaled.
    virtual void FormAdjust(QWidget *form) = 0;
    // Records the workstation's system and screen on the current quote.
    virtual void pGatherComputerInformation() = 0;
    // Both FTP clients, upload and download, let go of their servers.
    virtual void disconnectFtpClients() = 0;
};

} // namespace pricing
