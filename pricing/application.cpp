/*
 * Installs a before-wait hook and guards every event. Before any box or dialog waits, the kept
 * read-scope reads end. Each event's dispatch runs under the handler guard, which catches errors
 * leaving handlers.
 */
#include "pricing/application.h"

#include "platform/db/readscope.h"
#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"

namespace pricing {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    ui::setBeforeWait(&db::ReadScope::endKeptReads);
}

Application::~Application()
{
    ui::setBeforeWait(nullptr);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    // If the guard catches an error, `handled` stays false.
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace pricing
