// Ostrelle: the window-less updater that an installation runs once after putting a new price
// or program version in place (updater/program.h).

#include "platform/os/signals.h"
#include "updater/program.h"

int main(int argc, char *argv[])
{
    os::ignoreFileSizeLimitSignal();
    return updater::runOstrelle(argc, argv);
}
