#pragma once

// The application object of Pricing: every event reaches the windows through notify(), so an
// error that leaves any event handler (activation, close, keys, timers) is caught there, shown
// through the handler guard, and the event loop goes on. Before a box or dialog waits for the
// dealer, the reads that read scopes keep end (no other workstation's write waits on a box).

#include <QApplication>

namespace pricing {

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    ~Application() override;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace pricing
