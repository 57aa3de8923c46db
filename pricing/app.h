#pragma once

// The modules and forms of Pricing, created in their fixed order and destroyed in reverse.
// The program main and the tests use the same two functions, so nothing depends on static
// initialisation.

namespace pricing {

struct MainServices;

// Creates DMConnections, DMQDCRoutines, Catalog, DMProgLog (which opens no table), then sets
// the catalog's program code "VeltoPricing" and creates Quote, MainForm (handed `services`,
// which must outlive the modules; the quote store beeps through it, the handler guard reads
// its state), the dialogs of the start and the Setup dialog with its dialogs, then CL; last
// it sets the hooks of `services` that ask the window or the Setup dialog. A QApplication
// must exist.
void createModules(MainServices &services);
// Frees them in reverse order; the main window's destroy handler runs first, and once the
// window is gone the handler guard reads no state.
void destroyModules();

} // namespace pricing
