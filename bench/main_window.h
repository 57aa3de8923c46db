#pragma once

// The main window of Pricing on the installation the process's folders point at, started as
// the program main does, for benchmarks that measure the window itself. Every box the window
// would raise, and an end of the program, are reported to the failure handler: a run that asks
// is not measured. `adjust` changes the window's services before it starts. The modules are
// destroyed with the object.

#include "platform/ui/scripted_prompts.h"
#include "pricing/app.h"
#include "pricing/base/main_services.h"
#include "pricing/window/main_form.h"

#include <QCoreApplication>

#include <functional>
#include <string>

namespace bench {

// The window as its parts see it: through the role each of them is handed.
inline pricing::ChangeNotices &windowNotices()
{
    return *MainForm;
}
inline pricing::Notebook &windowNotebook()
{
    return *MainForm;
}
inline pricing::Workstation &windowWorkstation()
{
    return *MainForm;
}

class MainWindow
{
public:
    explicit MainWindow(std::function<void(const std::string &)> fail,
                        const std::function<void(pricing::MainServices &)> &adjust = {})
        : m_scoped(m_prompts)
    {
        m_prompts.setFailureHandler(
            [fail](const std::string &m) { fail("unexpected prompt: " + m); });
        m_services.startPauseMs = 0;
        m_services.commandLine = [] { return std::string(); };
        m_services.terminate = [fail] { fail("the program would end"); };
        m_services.logonTerminate = m_services.terminate;
        if (adjust)
            adjust(m_services);
        pricing::createModules(m_services);
        MainForm->show();
        while (m_services.state.FirstActivation && !m_services.state.StartUpFailed)
            QCoreApplication::processEvents();
    }
    ~MainWindow()
    {
        pricing::destroyModules();
        m_prompts.verify();
    }
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    // The boxes a measured action raises are expected here.
    ui::ScriptedPrompts &prompts() { return m_prompts; }
    pricing::MainServices &services() { return m_services; }

private:
    ui::ScriptedPrompts m_prompts;
    ui::ScopedPrompts m_scoped;
    pricing::MainServices m_services;
};

} // namespace bench
