// Backup and restore of table files: whole files copied from one folder to another, the
// destination changed whole or not at all.

#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/text/strings.h"

namespace fs = std::filesystem;

namespace {

// The folder an alias argument names: its "Ads.ini" entry, else the argument itself.
fs::path folderOf(TDMQDCRoutines &routines, const std::string &alias)
{
    const std::string dir = routines.fGetAliasDirectory(alias);
    const fs::path folder = dir.empty() ? fs::path(alias) : fs::path(dir);
    if (folder.empty() || !os::env().folderExists(folder))
        throw QdcRoutineError("no folder for the tables: \"" + alias + "\"");
    return folder;
}

// The source files to copy: the listed tables (".ADT" optional, case ignored), or every
// ".ADT" file when the list is empty.
std::vector<fs::path> sourceFiles(const fs::path &source, const std::string &list)
{
    os::Env &env = os::env();
    std::vector<fs::path> files;
    if (text::trim(list).empty()) {
        for (const std::string &name : env.listFolder(source, "*.ADT"))
            files.push_back(source / name);
        return files;
    }
    for (const std::string &entry : text::split(list, ',')) {
        std::string name = text::trim(entry);
        if (name.empty())
            continue;
        if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
            throw QdcRoutineError("not a table name: \"" + name + "\"");
        if (!(name.size() > 4 && text::iequals(name.substr(name.size() - 4), ".ADT")))
            name += ".ADT";
        const auto file = env.findNoCase(source, name);
        if (!file || !env.fileExists(*file))
            throw QdcRoutineError("the table " + name + " is not in " + source.string());
        files.push_back(*file);
    }
    return files;
}

// One file of the set: its copy beside the target, and the old target moved aside.
struct Staged
{
    fs::path target;
    fs::path copy;
    fs::path aside; // empty when there was no old target
    bool placed = false;
};

void discard(const std::vector<Staged> &set)
{
    for (const Staged &s : set)
        if (!s.copy.empty())
            os::env().removeFile(s.copy);
}

} // namespace

void TDMQDCRoutines::copyTableSet(const std::string &InSrcAlias, const std::string &InDestAlias,
                                  const std::string &InFileList)
{
    os::Env &env = os::env();
    const fs::path source = folderOf(*this, InSrcAlias);
    const fs::path destination = folderOf(*this, InDestAlias);
    const std::vector<fs::path> files = sourceFiles(source, InFileList);

    // 1. Every copy complete beside its target; a failure leaves the destination as it was.
    std::vector<Staged> set;
    try {
        for (const fs::path &file : files) {
            const std::string name = file.filename().string();
            Staged s;
            s.target = env.findNoCase(destination, name).value_or(destination / name);
            s.copy = env.createUniqueSibling(s.target);
            set.push_back(s);
            env.copyFile(file, s.copy);
        }
    } catch (...) {
        discard(set);
        throw;
    }

    // 2. The copies take the targets' places; should one fail, the old files go back.
    try {
        for (Staged &s : set) {
            if (env.fileExists(s.target)) {
                const fs::path aside = env.createUniqueSibling(s.target);
                try {
                    env.renameFile(s.target, aside);
                } catch (...) {
                    env.removeFile(aside);
                    throw;
                }
                s.aside = aside;
            }
            env.renameFile(s.copy, s.target);
            s.placed = true;
        }
    } catch (...) {
        for (auto it = set.rbegin(); it != set.rend(); ++it) {
            try {
                if (!it->aside.empty())
                    env.renameFile(it->aside, it->target);
                else if (it->placed)
                    env.removeFile(it->target);
            } catch (const os::OsError &) {
                // The file system refuses even this; the old file stays under its aside name.
            }
            env.removeFile(it->copy);
        }
        throw;
    }
    for (const Staged &s : set)
        if (!s.aside.empty())
            env.removeFile(s.aside);
}

void TDMQDCRoutines::pADSBackupTables(const std::string &InSrcAlias, const std::string &InDestAlias,
                                      const std::string &InFileList)
{
    copyTableSet(InSrcAlias, InDestAlias, InFileList);
}

void TDMQDCRoutines::pADSRestoreTables(const std::string &InSrcAlias,
                                       const std::string &InDestAlias,
                                       const std::string &InFileList)
{
    copyTableSet(InSrcAlias, InDestAlias, InFileList);
}
