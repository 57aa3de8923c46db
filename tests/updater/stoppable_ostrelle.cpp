// Ostrelle that stops at one of its checkpoints (updater/checkpoints.h), for the tests that
// kill an upgrade midway. With OSTRELLE_STOP_AT naming a checkpoint, reaching it writes the
// name and a line end to standard output and then waits for a line on standard input, which
// the test never sends: it kills the program instead. Without it the program is Ostrelle.

#include "updater/checkpoints.h"
#include "updater/program.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    if (const char *stopAt = std::getenv("OSTRELLE_STOP_AT")) {
        updater::setCheckpointHook([point = std::string(stopAt)](std::string_view name) {
            if (name != point)
                return;
            std::cout << name << std::endl;
            std::string line;
            std::getline(std::cin, line);
            // The test let go of the pipe instead of killing: end as abruptly.
            std::_Exit(3);
        });
    }
    return updater::runOstrelle(argc, argv);
}
