/*
 * Resolves an alias to its data folder through the program folder's alias entry, normalized, or
 * empty when none is read.
 */
#include "updater/aliasdir.h"

#include "platform/os/env.h"
#include "shared/qdcroutines.h"

namespace updater {

std::string fGetAliasDataDir(const std::string &alias)
{
    const std::filesystem::path program = os::env().folder(os::Folder::Program);
    std::filesystem::path dir = TDMQDCRoutines::fReadAliasDirectory(program, alias);
    if (dir.empty())
        return {};
    // A relative entry such as "Data" becomes the program folder's "Data".
    if (dir.is_relative())
        dir = program / dir;
    return dir.lexically_normal().string();
}

} // namespace updater
