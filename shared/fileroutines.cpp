// The folder, file and operating-system helpers of TDMQDCRoutines, all through the os seam.

#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/text/strings.h"

TDMQDCRoutines *DMQDCRoutines = nullptr;

bool TDMQDCRoutines::fChkCreateDirectory(const std::string &InDirName)
{
    os::Env &env = os::env();
    return env.folderExists(InDirName) || env.createFolder(InDirName);
}

int64_t TDMQDCRoutines::fGetFileSize(const std::string &InFileName) const
{
    std::string directory;
    std::string pattern;
    // An empty file part means there is nothing to size, so the result is 0.
    pSeperateDirFromFile(InFileName, directory, pattern);
    if (pattern.empty())
        return 0;
    os::Env &env = os::env();
    const os::fs::path folder =
        directory.empty() ? env.workingDirectory() : os::fs::path(directory);
    // Only the first listed match counts, and a folder gives 0. So 0 also stands for "missing" and
    // "unreadable".
    const std::vector<std::string> matches = env.listFolder(folder, pattern, true);
    if (matches.empty())
        return 0;
    const os::fs::path first = folder / matches.front();
    if (env.folderExists(first))
        return 0;
    const std::optional<std::uint64_t> size = env.fileSize(first);
    return size ? static_cast<int64_t>(*size) : 0;
}

std::string TDMQDCRoutines::GetWinVersion()
{
    const os::OsVersion reported = os::env().osVersion();
    VersionReport report;
    // An empty system name marks the query as failed. major, minor and build then keep
    // VersionReport's defaults.
    report.platform = reported.system.empty() ? Platform::QueryFailed : Platform::Other;
    if (report.platform != Platform::QueryFailed) {
        report.major = reported.major;
        report.minor = reported.minor;
        report.build = reported.build;
    }
    const std::string name = winVersionName(report, m_isVista);
    // The family name followed by the three numbers, each after "_", for example name +
    // "_6_1_7601".
    return name + "_" + std::to_string(report.major) + "_" + std::to_string(report.minor) + "_" +
           std::to_string(report.build);
}

std::string TDMQDCRoutines::GetOSVersion() const
{
    // No Windows family is ever reported here, and any other platform has an empty family
    // name.
    const os::OsVersion reported = os::env().osVersion();
    return "_" + std::to_string(reported.major) + "_" + std::to_string(reported.minor) + "_" +
           std::to_string(reported.build);
}

std::string TDMQDCRoutines::fGetUserName() const
{
    const std::string name = os::env().userName();
    // An empty name raises instead of being returned.
    if (name.empty())
        throw os::OsError("The user name of the process cannot be read", {});
    return text::toUpper(name);
}

std::string TDMQDCRoutines::fGetComputerName() const
{
    // The computer name is cut to at most 256 characters.
    return text::left(os::env().computerName(), 256);
}
