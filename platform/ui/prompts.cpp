/*
 * Holds the process-wide prompt state: the program's service, the innermost scoped service and the
 * before-wait step, all plain globals used from the main thread. prompts() prefers the scoped
 * service, then the program's service, then a ConsolePrompts built on first use.
 */
#include "platform/ui/prompts.h"

#include "platform/ui/console_prompts.h"

#include <QApplication>

namespace ui {

namespace {

Prompts *g_program = nullptr; // set by the program main
Prompts *g_scoped = nullptr;  // set by a ScopedPrompts
void (*g_beforeWait)() = nullptr;

} // namespace

Prompts &prompts()
{
    static ConsolePrompts console;
    if (g_scoped)
        return *g_scoped;
    return g_program ? *g_program : console;
}

void setPrompts(Prompts *service)
{
    g_program = service;
}

void setBeforeWait(void (*step)())
{
    g_beforeWait = step;
}

void beforeWait()
{
    if (g_beforeWait)
        g_beforeWait();
}

// Each ScopedPrompts saves the pointer it covers, so nested scopes form a stack that restores
// correctly only when they are destroyed in reverse order.
ScopedPrompts::ScopedPrompts(Prompts &service) : m_previous(g_scoped)
{
    g_scoped = &service;
}

ScopedPrompts::~ScopedPrompts()
{
    g_scoped = m_previous;
}

std::string_view kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Plain:
        return "Message";
    case MessageKind::Information:
        return "Information";
    case MessageKind::Warning:
        return "Warning";
    case MessageKind::Error:
        return "Error";
    }
    return "Message";
}

} // namespace ui

void ui::Prompts::beep()
{
    QApplication::beep();
}
