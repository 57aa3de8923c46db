/*
 * Holds one process-wide hook in a function-local static; checkpoint calls it with the point's
 * name when one is set, and otherwise does nothing.
 */
#include "updater/checkpoints.h"

namespace updater {
namespace {

std::function<void(std::string_view)> &hook()
{
    static std::function<void(std::string_view)> h;
    return h;
}

} // namespace

void setCheckpointHook(std::function<void(std::string_view)> h)
{
    hook() = std::move(h);
}

void checkpoint(std::string_view name)
{
    if (hook())
        hook()(name);
}

} // namespace updater
