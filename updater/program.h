#pragma once

// The Ostrelle program around its main sequence: the application object (a windowed one only
// when a display is there), the prompt service (message boxes, else standard error), the
// hourglass cursor, and the exit code.
//   Ostrelle <price version> <program version> <version date> <edition>
// Exit code 0 for a completed run, 2 for refused arguments, 1 for a run that stopped (its
// reason is shown first).

namespace updater {

int runOstrelle(int argc, char *argv[]);

} // namespace updater
