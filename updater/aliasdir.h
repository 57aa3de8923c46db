#pragma once

#include <string>

namespace updater {

// The directory of an alias: the value of its entry in section "Databases" of "ADS.Ini" in
// the program's own folder, up to its first ";". A relative directory is taken from the
// folder of "ADS.Ini". Empty when the file or the entry is missing, the value is "Error" or
// holds no ";". No other folder is searched.
std::string fGetAliasDataDir(const std::string &alias);

} // namespace updater
