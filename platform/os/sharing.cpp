// Env's sharing: the modes, group and owner of what the programs make, and the closing of an
// existing installation's folders.

#include "platform/os/env.h"

#include "platform/os/settings.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace os {

namespace {

std::string reason()
{
    return std::strerror(errno);
}

bool isMember(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(std::size_t(count > 0 ? count : 0));
    if (count > 0 && ::getgroups(count, groups.data()) < 0)
        return false;
    for (gid_t g : groups)
        if (g == group)
            return true;
    return false;
}

std::string ownerName(uid_t uid)
{
    if (const passwd *pw = ::getpwuid(uid))
        return pw->pw_name;
    return std::to_string(uid);
}

// The mode an entry of this kind should have.
unsigned wanted(const Sharing &s, const struct stat &st)
{
    return S_ISDIR(st.st_mode) ? s.folderMode : s.fileMode;
}

bool settled(const Sharing &s, const struct stat &st)
{
    return (st.st_mode & 07777) == wanted(s, st) && (!s.group || st.st_gid == *s.group);
}

// Calls `visit(parent, name, path, st)` with each entry of the tree `dir` (itself first) that is
// a file or a folder, named by its folder's open handle `parent` and its `name` there, never
// following a link: each folder is opened below the folder it was listed in without following a
// link, so a folder swapped for a link while the tree is walked (by another account that can
// write the installation) never leads the walk outside it. The names of a folder are read
// before its own mode is changed.
template <class Visit> void walkAt(int parent, const char *name, const fs::path &path, Visit &visit)
{
    struct stat st
    {
    };
    if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        throw OsError("cannot examine " + path.string() + ": " + reason(), path);
    if (!S_ISDIR(st.st_mode)) {
        if (S_ISREG(st.st_mode))
            visit(parent, name, path, st);
        return;
    }
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR) // swapped for a link or a file since examined
            return;
        throw OsError("cannot list " + path.string() + ": " + reason(), path);
    }
    DIR *folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        throw OsError("cannot list " + path.string() + ": " + reason(), path);
    }
    std::vector<std::string> children;
    errno = 0;
    while (const dirent *e = ::readdir(folder))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            children.emplace_back(e->d_name);
    const int listError = errno;
    try {
        if (listError != 0)
            throw OsError("cannot list " + path.string() + ": " + std::strerror(listError), path);
        visit(parent, name, path, st);
        for (const std::string &child : children)
            walkAt(::dirfd(folder), child.c_str(), path / child, visit);
    } catch (...) {
        ::closedir(folder);
        throw;
    }
    ::closedir(folder);
}

template <class Visit> void walk(const fs::path &dir, Visit &&visit)
{
    walkAt(AT_FDCWD, dir.c_str(), dir, visit);
}

// Whether a change by name failed because the name is a link now (it was swapped for one since
// it was examined): the link is left alone, as every link of the tree is.
bool isLinkNow(int error)
{
    return error == ELOOP || error == EOPNOTSUPP;
}

} // namespace

Sharing Env::sharing()
{
    Sharing s;
    const std::string name = Settings::get(kSharedGroup);
    if (name.empty())
        return s;
    const group *g = ::getgrnam(name.c_str());
    if (!g)
        throw OsError("The group \"" + name + "\" that the setting \"" +
                          std::string(kSharedGroup.key) + "\" names does not exist.",
                      Settings::file());
    if (::geteuid() != 0 && !isMember(g->gr_gid))
        throw OsError("This account (" + userName() + ") is not a member of the group \"" + name +
                          "\" that the setting \"" + std::string(kSharedGroup.key) + "\" names.",
                      Settings::file());
    s.fileMode = 0660;
    s.folderMode = 02770;
    s.group = unsigned(g->gr_gid);
    s.groupName = name;
    return s;
}

void Env::closeNewFiles()
{
    ::umask(077);
}

void Env::settle(int fd, const fs::path &path, const fs::path &like, bool folder)
{
    const Sharing s = sharing();
    struct stat now
    {
    }, model{};
    if (::fstat(fd, &now) != 0)
        throw OsError("cannot examine " + path.string() + ": " + reason(), path);
    uid_t uid = uid_t(-1);
    gid_t gid = s.group ? gid_t(*s.group) : gid_t(-1);
    if (::geteuid() == 0 && ::lstat(like.c_str(), &model) == 0) {
        uid = model.st_uid;
        if (!s.group)
            gid = model.st_gid;
    }
    if (uid == now.st_uid)
        uid = uid_t(-1);
    if (gid == now.st_gid)
        gid = gid_t(-1);
    // The owner first: a change of owner clears the set-group bit.
    if ((uid != uid_t(-1) || gid != gid_t(-1)) && ::fchown(fd, uid, gid) != 0)
        throw OsError("cannot give " + path.string() + " its owner and group: " + reason(), path);
    const unsigned mode = folder ? s.folderMode : s.fileMode;
    if ((now.st_mode & 07777) != mode || uid != uid_t(-1) || gid != gid_t(-1))
        if (::fchmod(fd, mode) != 0)
            throw OsError("cannot set the mode of " + path.string() + ": " + reason(), path);
}

void Env::closeTree(const fs::path &dir)
{
    const Sharing s = sharing();
    walk(dir, [&s](int parent, const char *name, const fs::path &path, const struct stat &st) {
        if (settled(s, st))
            return;
        if (s.group && st.st_gid != *s.group &&
            ::fchownat(parent, name, uid_t(-1), *s.group, AT_SYMLINK_NOFOLLOW) != 0)
            throw OsError("cannot give " + path.string() + " the group " + s.groupName + ": " +
                              reason(),
                          path);
        if (::fchmodat(parent, name, wanted(s, st), AT_SYMLINK_NOFOLLOW) != 0 && !isLinkNow(errno))
            throw OsError("cannot set the mode of " + path.string() + ": " + reason(), path);
    });
}

std::optional<std::string> Env::foreignOwnerIn(const fs::path &dir)
{
    if (::geteuid() == 0)
        return std::nullopt;
    std::optional<std::string> owner;
    walk(dir, [&owner](int, const char *, const fs::path &, const struct stat &st) {
        if (!owner && st.st_uid != ::geteuid())
            owner = ownerName(st.st_uid);
    });
    return owner;
}

} // namespace os
