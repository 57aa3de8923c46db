// Files and time: the private temporary folder, whole-file copies and deletes, the seconds of
// the day.

#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/text/dates.h"

namespace fs = std::filesystem;

namespace {

// The file a name stands for, found in its folder without regard to case as the tables are;
// the name itself when no entry matches.
fs::path resolve(const std::string &name)
{
    os::Env &env = os::env();
    const fs::path path(name);
    const fs::path dir = path.has_parent_path() ? path.parent_path() : env.workingDirectory();
    return env.findNoCase(dir, path.filename().string()).value_or(path);
}

} // namespace

std::string TDMQDCRoutines::fGetWin32TempDirectory()
{
    return os::env().folder(os::Folder::PrivateTemp).string();
}

void TDMQDCRoutines::pDeleteIndyTempFiles()
{
    os::Env &env = os::env();
    const fs::path dir = env.folder(os::Folder::PrivateTemp);
    for (const std::string &name : env.listFolder(dir, "Ind*.tmp"))
        if (env.fileExists(dir / name))
            env.removeFile(dir / name);
}

void TDMQDCRoutines::pFileCopy(const std::string &SourceFile, const std::string &TargFile)
{
    os::Env &env = os::env();
    const fs::path source = resolve(SourceFile);
    const fs::path target = resolve(TargFile);
    if (!env.fileExists(source))
        throw os::OsError("cannot read " + source.string(), source);
    std::error_code ec;
    if (fs::equivalent(source, target, ec))
        return;
    const fs::path copy = env.createUniqueSibling(target);
    try {
        env.copyFile(source, copy);
        env.renameFile(copy, target);
    } catch (...) {
        env.removeFile(copy);
        throw;
    }
}

void TDMQDCRoutines::pDeleteFile(const std::string &InFileName)
{
    os::Env &env = os::env();
    const fs::path file = resolve(InFileName);
    if (env.fileExists(file))
        env.removeFile(file);
}

int TDMQDCRoutines::fGetNumSecondsForTheDay()
{
    const text::Time t = text::decodeTime(os::env().nowLocal());
    return (t.hour * 60 + t.minute) * 60 + t.second;
}
