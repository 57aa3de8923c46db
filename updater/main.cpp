// Ostrelle: the window-less updater that an installation runs once after putting a new price
// or program version in place (updater/program.h).

#include "updater/program.h"

int main(int argc, char *argv[])
{
    return updater::runOstrelle(argc, argv);
}
