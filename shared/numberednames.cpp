// Numbered file names: the first free name of a numbered series in an alias's folder.

#include "shared/qdcroutines.h"

#include "platform/os/env.h"

std::string TDMQDCRoutines::nextNumberedName(const std::string &alias,
                                             const std::string &InFileName,
                                             const std::string &extension, char leading)
{
    // A separator would let the name leave the alias's folder, so it is refused.
    if (InFileName.find_first_of("/\\") != std::string::npos)
        throw QdcRoutineError("not a file name: \"" + InFileName + "\"");
    const auto dir = fFindLocalAliasDirectory(alias);
    if (!dir || dir->empty())
        throw QdcRoutineError("the alias " + alias + " names no folder");
    // The lookup leaves the working directory where a relative folder is relative to.
    const std::filesystem::path folder = os::env().workingDirectory() / *dir;
    // Numbers 1 to 99 are tried in order; the first without a file of that extension, in any case,
    // is returned without the extension. With "ORD" and leading '0': "ORD01" … "ORD09", then
    // "ORD10".
    for (int n = 1; n <= 99; ++n) {
        const std::string candidate =
            InFileName + (n < 10 ? std::string(1, leading) : std::string()) + std::to_string(n);
        if (!os::env().findNoCase(folder, candidate + extension))
            return candidate;
    }
    throw QdcRoutineError("every name from " + InFileName + "01 to " + InFileName + "99" +
                          extension + " is taken in " + folder.string());
}

std::string TDMQDCRoutines::fGetNextCutRiteFileName(const std::string &InFileName,
                                                    const std::string &InPartType)
{
    // Part type "ML" puts 'M' before numbers below 10: "ORDM1", then "ORD10"; text files share the
    // CutRite folder.
    return nextNumberedName("CutRite", InFileName, ".csv", InPartType == "ML" ? 'M' : '0');
}

std::string TDMQDCRoutines::fGetNextScanMgrFileName(const std::string &InFileName)
{
    return nextNumberedName("ScanMgr", InFileName, ".sm", '0');
}

std::string TDMQDCRoutines::fGetNextTextFileName(const std::string &InFileName)
{
    return nextNumberedName("CutRite", InFileName, ".txt", '0');
}
