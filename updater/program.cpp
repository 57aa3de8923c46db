/*
 * Wraps OstrelleMain in a process: with DISPLAY or WAYLAND_DISPLAY set and non-empty it makes a
 * windowed application with message-box prompts, else a console application with console prompts.
 * It installs those prompts, passes the arguments without the program name, and turns any escaping
 * exception into an error prompt and exit code 1. The prompts are uninstalled before they are
 * destroyed.
 */
#include "updater/program.h"

#include "platform/os/env.h"
#include "platform/ui/console_prompts.h"
#include "platform/ui/qt_prompts.h"
#include "updater/ostrelle.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace updater {
namespace {

bool hasDisplay()
{
    // A variable that is set but empty counts as no display.
    const char *x = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int runOstrelle(int argc, char *argv[])
{
    // Nothing the run makes is open to another account; a shop's group may share it.
    os::env().closeNewFiles();
    const bool display = hasDisplay();
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<ui::Prompts> prompts;
    if (display) {
        app = std::make_unique<QApplication>(argc, argv);
        prompts = std::make_unique<ui::QtPrompts>();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
        prompts = std::make_unique<ui::ConsolePrompts>();
    }
    ui::setPrompts(prompts.get());
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Stays 1 when OstrelleMain throws.
    int rc = 1;
    try {
        rc = OstrelleMain(args);
    } catch (const std::exception &e) {
        ui::prompts().error(e.what());
    }
    if (display)
        QApplication::restoreOverrideCursor();
    ui::setPrompts(nullptr);
    return rc;
}

} // namespace updater
