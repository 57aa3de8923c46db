// Helper process for the single-instance test.
//   single_instance_helper primary    takes the lock, prints "primary", prints "raised" each
//                                     time a later copy asks; runs until killed
//   single_instance_helper secondary  expects the lock taken, asks the first copy to raise
//                                     and exits 0 when it answered
// Exit codes: 2 = the lock was not in the expected state, 3 = no answer.
// The runtime folder comes from XDG_RUNTIME_DIR.

#include "platform/os/single_instance.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool primary = argc > 1 && std::strcmp(argv[1], "primary") == 0;
    os::SingleInstance instance("QdcSingleInstanceTest");
    if (instance.tryAcquire() != primary) {
        std::puts(primary ? "busy" : "not-busy");
        return 2;
    }
    if (!primary) {
        if (!instance.activateRunning())
            return 3;
        std::puts("activated");
        return 0;
    }
    instance.setActivationHandler([] {
        std::puts("raised");
        std::fflush(stdout);
    });
    std::puts("primary");
    std::fflush(stdout);
    return app.exec();
}
