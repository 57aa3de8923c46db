#include "quotes/activitylog.h"

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "quotes/userid.h"
#include "shared/qdcroutines.h"

#include <stdexcept>

TCL *CL = nullptr;

namespace {

constexpr std::string_view kDateFormat = "mm/dd/yyyy";
constexpr std::string_view kTimeFormat = "hh:nn:ss";

// An empty id is the user not yet logged on (a program closed at the logon): its entries go
// to "C__Log.qdc". Anything else must be a user id before a path is built from it.
void checkUserId(const std::string &id)
{
    if (!id.empty() && !quotes::isUserId(id))
        throw std::invalid_argument("Not a user id: \"" + id + "\"");
}

} // namespace

TCL::TCL()
{
    FormCreate();
}

void TCL::FormCreate()
{
    m_baseDir = os::env().workingDirectory();
}

std::string TCL::fGetHeadingType(int InType)
{
    switch (InType) {
    case 0:
        return "           TEST    ";
    case 1:
        return "           ADD     ";
    case 2:
        return "           COPY    ";
    case 3:
        return "           DELETE  ";
    case 4:
        return "po viewed          ";
    case 5:
        return "po printed         ";
    case 6:
        return "           TRANSMIT";
    case 7:
        return "2020 import        ";
    case 9:
        return "           EXPORT  ";
    case 10:
        return "           IMPORT  ";
    case 11:
        return "backup             ";
    case 12:
        return "restore            ";
    case 13:
        return "open               ";
    case 14:
        return "closed             ";
    case 15:
        return "version            ";
    default:
        return {};
    }
}

std::filesystem::path TCL::logDirectory() const
{
    return m_baseDir / "LogFiles";
}

std::filesystem::path TCL::logFileName(const std::string &DealerId) const
{
    checkUserId(DealerId);
    return logDirectory() / ("C_" + DealerId + "_Log.qdc");
}

std::filesystem::path TCL::tempFileName(const std::string &DealerId) const
{
    checkUserId(DealerId);
    return logDirectory() / ("C_" + DealerId + "_Temp_Log.qdc");
}

std::filesystem::path TCL::lockFileName(const std::string &DealerId) const
{
    checkUserId(DealerId);
    return logDirectory() / ("C_" + DealerId + "_Log.lck");
}

void TCL::pWriteLog(const std::string &DealerId, const std::string &InMessage, int InType)
{
    checkUserId(DealerId);
    const double now = os::env().nowLocal();
    std::string entry = text::formatDateTime(kDateFormat, now) + "\t" +
                        text::formatDateTime(kTimeFormat, now) + "\t" + fGetHeadingType(InType) +
                        "\t" + InMessage + "\n";
    if (InType == 13)
        entry += "\n";

    TDMQDCRoutines routines;
    if (!routines.fChkCreateDirectory(logDirectory().string()))
        throw os::OsError("The log folder cannot be created", logDirectory());
    // Workstations may share the folder: a link in its place, or at a name in it, is refused.
    os::env().requireRealFolder(logDirectory());

    // Held by the kernel, so a writer that dies mid-entry never blocks the next one.
    const auto lock = os::env().lockFile(lockFileName(DealerId), m_lockWait);
    if (!lock)
        throw os::OsError("The activity log is in use by another workstation",
                          lockFileName(DealerId));
    pCopyLogNameToTempName(DealerId, entry);
    pCopyTempNameToLogName(DealerId);
}

void TCL::pCopyLogNameToTempName(const std::string &DealerId, const std::string &entry)
{
    const std::filesystem::path log = logFileName(DealerId);
    // A log that exists but cannot be read must not be replaced by the new entry alone.
    std::optional<std::string> old = os::env().readRegularFile(log);
    os::env().writeFileAtomic(tempFileName(DealerId), entry + old.value_or(std::string()));
}

void TCL::pCopyTempNameToLogName(const std::string &DealerId)
{
    os::env().renameFile(tempFileName(DealerId), logFileName(DealerId));
}
