// Dated folders: a year folder and below it a month folder ("2024/03_Mar") under an alias's
// folder.

#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "platform/ui/prompts.h"
#include "shared/proglog.h"

namespace fs = std::filesystem;

namespace {

// The year and month folder names of a date: "2024" and "03_Mar".
std::pair<std::string, std::string> datedNames(double date)
{
    return {text::formatDateTime("yyyy", date), text::formatDateTime("mm_mmm", date)};
}

// The alias's folder, absolute (a relative one is relative to "Ads.ini", where the lookup
// leaves the working directory); empty when the alias names none.
fs::path aliasFolder(TDMQDCRoutines &routines, const std::string &alias)
{
    const auto dir = routines.fFindLocalAliasDirectory(alias);
    if (!dir || dir->empty())
        return fs::path();
    return os::env().workingDirectory() / *dir;
}

} // namespace

std::string TDMQDCRoutines::datedFolder(const std::string &alias, double date, bool logFailure)
{
    const fs::path base = aliasFolder(*this, alias);
    if (base.empty())
        return std::string();
    const auto [year, month] = datedNames(date);
    fs::path reached = base;
    for (const std::string &part : {year, month}) {
        const fs::path next = reached / part;
        if (fChkCreateDirectory(next.string())) {
            reached = next;
            continue;
        }
        ui::prompts().showMessage("Unable to write file to directory: \r" + next.string() +
                                  "\r\rWriting to : " + reached.string());
        if (logFailure)
            DMProgLog->pWriteLog("OE-IErr", "Error Inv. PDF to --> " + next.string());
    }
    return reached.string();
}

std::string TDMQDCRoutines::fGetInvoiceDirectory(double InInvDate)
{
    return datedFolder("AccountCopies", InInvDate, true);
}

std::string TDMQDCRoutines::fGetImportDirectory(double InDate)
{
    return datedFolder("QDCEmail", InDate, false);
}

std::string TDMQDCRoutines::fPutCursonOnInvoiceDirectory(double InInvDate)
{
    const fs::path base = aliasFolder(*this, "AccountCopies");
    if (base.empty())
        return std::string();
    const auto [year, month] = datedNames(InInvDate);
    const fs::path folder = base / year / month;
    return os::env().folderExists(folder) ? folder.string() : std::string();
}
