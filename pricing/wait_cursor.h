#pragma once

// Two habits of the main window's event handlers: the hourglass while a handler works (put
// back also when it fails), and an error that reaches the handler shown in a message box
// instead of leaving the event loop.

#include "platform/ui/prompts.h"

#include <QApplication>

#include <exception>

namespace pricing {

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Runs a handler; an exception it raises is shown with its message.
template <typename F> void guarded(F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        ui::prompts().showMessage(e.what());
    }
}

} // namespace pricing
