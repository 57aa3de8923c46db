#include "quotes/activitylog.h"

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "quotes/userid.h"
#include "shared/qdcroutines.h"

#include <stdexcept>
#include <thread>

TCL *CL = nullptr;

namespace {

constexpr std::string_view kDateFormat = "mm/dd/yyyy";
constexpr std::string_view kTimeFormat = "hh:nn:ss";

// Exclusive ownership of a user's log among every process that shares the folder. The lock
// file is created exclusively; it holds the owner's computer name and the time it was taken,
// so that a lock left behind by a writer that died can be recognised by its age and broken.
class LogLock
{
public:
    LogLock(std::filesystem::path path, std::chrono::milliseconds wait,
            std::chrono::seconds staleAge)
        : m_path(std::move(path))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!tryCreate()) {
            const bool timedOut = std::chrono::steady_clock::now() >= deadline;
            const Holder holder = holderOf(staleAge);
            // A lock without its owner line is one whose writer died between creating it and
            // writing the line; given the whole wait to appear, the line is not coming.
            if (holder == Holder::Dead || (holder == Holder::Unknown && timedOut)) {
                os::env().removeFile(m_path);
                continue;
            }
            if (timedOut)
                throw os::OsError("The activity log is in use by another workstation", m_path);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~LogLock() { os::env().removeFile(m_path); }
    LogLock(const LogLock &) = delete;
    LogLock &operator=(const LogLock &) = delete;

private:
    bool tryCreate()
    {
        const auto since =
            std::chrono::duration_cast<std::chrono::seconds>(os::env().now().time_since_epoch());
        const std::string owner =
            os::env().computerName() + "\t" + std::to_string(since.count()) + "\n";
        return os::env().createExclusive(m_path, owner);
    }

    enum class Holder { Live, Dead, Unknown };

    Holder holderOf(std::chrono::seconds staleAge)
    {
        const std::optional<std::string> content = os::env().readFile(m_path);
        if (!content)
            return Holder::Live; // released meanwhile: the next attempt may take it
        const auto tab = content->find('\t');
        if (tab == std::string::npos)
            return Holder::Unknown;
        const std::optional<long long> taken =
            text::parseInteger(text::trim(content->substr(tab + 1)));
        if (!taken)
            return Holder::Dead; // no live writer leaves it so
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(os::env().now().time_since_epoch());
        return now.count() - *taken > staleAge.count() ? Holder::Dead : Holder::Live;
    }

    std::filesystem::path m_path;
};

void checkUserId(const std::string &id)
{
    if (!quotes::isUserId(id))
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

    LogLock lock(lockFileName(DealerId), m_lockWait, m_staleAge);
    pCopyLogNameToTempName(DealerId, entry);
    pCopyTempNameToLogName(DealerId);
}

void TCL::pCopyLogNameToTempName(const std::string &DealerId, const std::string &entry)
{
    const std::filesystem::path log = logFileName(DealerId);
    std::optional<std::string> old = os::env().readFile(log);
    // A log that exists but cannot be read must not be replaced by the new entry alone.
    if (!old && os::env().fileExists(log))
        throw os::OsError("The activity log cannot be read", log);
    os::env().writeFileAtomic(tempFileName(DealerId), entry + old.value_or(std::string()));
}

void TCL::pCopyTempNameToLogName(const std::string &DealerId)
{
    os::env().renameFile(tempFileName(DealerId), logFileName(DealerId));
}
