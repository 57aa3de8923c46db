// The files of a mail: attaching and deleting the files of a folder that match a pattern.

#include "shared/qdcroutines.h"

#include "platform/os/env.h"

namespace {

// The regular files directly in `dir` whose names match `pattern` (case ignored); nothing for
// an empty or missing folder or a pattern that could reach another folder.
std::optional<std::vector<std::filesystem::path>> matchingFiles(const std::string &dir,
                                                                const std::string &pattern)
{
    os::Env &env = os::env();
    if (dir.empty() || pattern.empty() || pattern.find_first_of("/\\") != std::string::npos ||
        !env.folderExists(dir))
        return std::nullopt;
    std::vector<std::filesystem::path> files;
    for (const std::string &name : env.listFolder(dir, pattern))
        if (const std::filesystem::path p = std::filesystem::path(dir) / name; env.fileExists(p))
            files.push_back(p);
    return files;
}

} // namespace

bool TDMQDCRoutines::fSetupEMailFiles(const std::string &InDirectory, const std::string &InFileSpec)
{
    const auto files = matchingFiles(InDirectory, InFileSpec);
    if (!files)
        return false;
    wsMsg.attachments.insert(wsMsg.attachments.end(), files->begin(), files->end());
    return !files->empty();
}

bool TDMQDCRoutines::fDeleteSendEMailFilesX(const std::string &InDirectory,
                                            const std::string &InFileSpec)
{
    const auto files = matchingFiles(InDirectory, InFileSpec);
    if (!files)
        return false;
    for (const auto &file : *files)
        os::env().removeFile(file);
    const auto left = matchingFiles(InDirectory, InFileSpec);
    return left && left->empty();
}

bool TDMQDCRoutines::fDeleteEmailFiles(const std::string &InDirectory)
{
    bool all = true;
    for (const char *pattern : {"*.PDF", "*.XLS", "*.JPG", "*.HTM", "*.HTML", "*.CSV"})
        all = fDeleteSendEMailFilesX(InDirectory, pattern) && all;
    return all;
}
