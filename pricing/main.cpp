// Pricing: the interactive pricing and quoting program.

#include "platform/os/env.h"
#include "platform/os/signals.h"
#include "platform/os/single_instance.h"
#include "platform/ui/qt_prompts.h"
#include "pricing/app.h"
#include "pricing/application.h"
#include "pricing/base/handler_guard.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/window/main_form.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: Pricing [<price version>]\n"
    "Starts the pricing and quoting program on the installation in its own folder; a price\n"
    "version (for example AB) opens that version's catalog instead of the current one.\n"
    "  --help     print this text and exit\n"
    "  --version  print the program's version and exit\n";

} // namespace

int main(int argc, char *argv[])
{
    // Answered before any window or lock, so they work without a display.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Pricing %s\n", QDC_VERSION);
        return 0;
    }
    os::ignoreFileSizeLimitSignal();
    pricing::Application app(argc, argv);
    // Nothing the program makes is open to another account; a shop's group may share it.
    os::env().closeNewFiles();
    os::SingleInstance instance("VeltoPrice");
    try {
        os::env().sharing(); // a group the settings name must exist and hold this account
        if (!instance.tryAcquire()) {
            instance.activateRunning();
            return 0;
        }
    } catch (const os::OsError &e) {
        // The lock's folder is not this user's own, or the shop's group is wrong: refuse to
        // start rather than share the files.
        ui::QtPrompts().error(e.what());
        return 1;
    }
    instance.setActivationHandler([] {
        if (!MainForm)
            return;
        if (MainForm->isMinimized())
            MainForm->showNormal();
        MainForm->raise();
        MainForm->activateWindow();
    });

    // Started in its own folder, as its desktop entry would: the activity log and the help
    // text are the installation's.
    os::env().setWorkingDirectory(os::env().folder(os::Folder::Program));

    ui::QtPrompts prompts;
    ui::setPrompts(&prompts);

    SplashForm = new TSplashForm;
    SplashForm->show();
    QApplication::processEvents();
    QApplication::setApplicationName("Quendar Cabinet Pricing ");

    pricing::MainServices services;
    pricing::createModules(services);
    MainForm->show();
    const int rc = QApplication::exec();
    // Also after a failed start or a given-up logon, which skip the close handlers.
    pricing::runGuarded([] { MainForm->releaseWorkstation(); });
    pricing::destroyModules();
    ui::setPrompts(nullptr);
    return rc;
}
