/*
 * Sets SIGXFSZ to SIG_IGN for the whole process, so writes past the limit return errors.
 */
#include "platform/os/signals.h"

#include <csignal>

namespace os {

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace os
