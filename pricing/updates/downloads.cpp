// The update check, its notices, the downloads and the waiting install (see downloads.h).

#include "pricing/updates/downloads.h"

#include "platform/net/session.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/os/signature.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricing/base/ftp_port.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/updates/update_dialogs.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "shared/qdcroutines.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;
using pricing::updates::VersionFile;

namespace {

// The maker's web server (version file) and download account. The host and user id have no
// value of their own: without them a check or download fails with a logged or shown error.
constexpr os::Setting kWebServerHost{"UpdateWebHost", ""};
constexpr os::Setting kWebServerPort{"UpdateWebPort", "80"};
constexpr os::Setting kDownloadHost{"DownloadHost", ""};
constexpr os::Setting kDownloadUserId{"DownloadUserId", ""};
constexpr os::Setting kDownloadPassword{"DownloadPassword", "8217Hoft"};
// The download gate a version file without "Password" asks for.
constexpr os::Setting kDownloadGate{"DownloadGate", "7"};
// The maker's Ed25519 public key (32 bytes, base64) that signs install files (their name,
// version and hash, os::verifyRelease). None is built in: without it no downloaded install is
// ever started.
constexpr os::Setting kInstallSigningKey{"InstallSigningKey", ""};

// Caps on what the maker's servers may send, far above any real file: the version file is a
// few hundred bytes, a signature a few lines, an install or price archive some hundred MB.
constexpr os::Setting kVersionFileMaxBytes{"VersionFileMaxBytes", "65536"};
constexpr os::Setting kSignatureMaxBytes{"SignatureMaxBytes", "4096"};
constexpr os::Setting kDownloadMaxBytes{"DownloadMaxBytes", "1073741824"};

constexpr const char *kVersionFileName = "CurrentVersion.qdc";
constexpr const char *kDateFileName = "currentversion.txt";
constexpr int kLogCode = 6;

// The rows of a downloaded install; the last two hold the version it was downloaded for,
// which its signature must name.
const char *const kDownloadRows[] = {"DownLoadFile",       "FileSize",        "VPDownLoaded",
                                     "DownLoadType",       "DownLoadTypeInt", "DownLoadProgVersion",
                                     "DownLoadVersionData"};

// Builds the web server URL from the host and port settings plus `path`; a port setting that is
// not a number passes port 0, so with the defaults a path of "/downloads/x" goes to port 80 on an
// empty host, which fails at the request.
std::string webUrl(const std::string &path)
{
    const auto port = text::parseInt32(os::Settings::get(kWebServerPort));
    return net::serverUrl("http", os::Settings::get(kWebServerHost), port.value_or(0)) + path;
}

// Uses the error_code overload so a missing file or a failed removal never throws; every cleanup
// path relies on this so the error already being reported is not replaced by another.
void removeQuietly(const fs::path &path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

// What went wrong with a download of `file`, in the dealer's words and what to do about it;
// the transfer library's text goes to the activity log instead.
std::string plainDownloadReason(const std::exception &error, const std::string &file,
                                const fs::path &folder)
{
    // Order matters: filesystem failures (std::filesystem_error derives from std::system_error,
    // e.g. from the rename of a finished part file) are sorted first, then transfer failures by
    // kind, and anything else falls back to its own text.
    const std::string later = ". Try again later";
    const std::string diskFull = "the disk is full: make room on it and download again";
    if (const auto *system = dynamic_cast<const std::system_error *>(&error)) {
        const int code = system->code().value();
        if (code == ENOSPC || code == EDQUOT || code == EFBIG)
            return diskFull;
        return "the file could not be saved in " + folder.string();
    }
    const auto *failure = dynamic_cast<const net::NetError *>(&error);
    if (!failure)
        return error.what();
    const std::string stoppedSending = "the maker's server stopped sending before " + file +
                                       " was complete; the incomplete download was removed" + later;
    // Every listed kind returns its own sentence; the return after the switch covers a kind value
    // outside these cases.
    switch (failure->kind()) {
    case net::ErrorKind::Connect:
        // 426: the server closed the data connection and aborted the transfer.
        if (failure->replyCode() == 426)
            return stoppedSending;
        return "the maker's download server could not be reached; check the internet "
               "connection" +
               later;
    case net::ErrorKind::Login:
        return "the maker's download server refused the user id and password";
    case net::ErrorKind::Timeout:
        return "the maker's download server did not answer in time" + later;
    case net::ErrorKind::Cancelled:
        return "the download was cancelled";
    case net::ErrorKind::Refused:
        return "the maker's download server does not offer " + file + later;
    case net::ErrorKind::Transfer:
        return stoppedSending;
    case net::ErrorKind::LocalFile:
        return failure->diskFull() ? diskFull : "the file could not be saved in " + folder.string();
    case net::ErrorKind::Unsupported:
    case net::ErrorKind::InvalidName:
    case net::ErrorKind::TooLarge:
        return failure->what(); // names the setting or the file and its size
    }
    return failure->what();
}

} // namespace

namespace pricing {

// The three dialogs are children of the main window and this object is too, so all of them are
// deleted with it; the download dialog's abort only sets the flag that the progress callback below
// reads on its next call.
Downloads::Downloads(Workstation &workstation, QWidget &mainWindow)
    : QObject(&mainWindow), m_workstation(workstation), m_mainWindow(mainWindow)
{
    dlgUpdateNotice = new TdlgUpdateNotice(&m_mainWindow);
    dlgDownLoad = new TdlgDownLoad(&m_mainWindow);
    dlgDownLoad->onAbort = [this] { pSetKillDownLoad(true); };
    dlgInstall = new TdlgInstall(&m_mainWindow);
    MyHttp.setUserAgent("Mozilla/3.0 (compatible; Velto Pricing)");
    MyHttp.addHeader("Accept: text/html, */*");
    MyHttp.addHeader("Cache-Control: no-cache");
    // Both transfers keep the windows painted and stop at the dealer's cancel. An HTTP reply
    // announces its size as it arrives; the FTP size comes from SIZE before the transfer.
    auto work = [this](bool http, std::int64_t done, std::int64_t total) {
        try {
            // Only the HTTP reply may change DownloadSize: it announces its total as it arrives,
            // and fGetInetFileHTTP later compares the saved file with it. With DownloadSize 0 and
            // a reply of 5000000 bytes, DownloadSize becomes 5000000 and the bar's maximum follows
            // once; later calls with the same total skip this.
            if (http && total > 0 && total != DownloadSize) {
                DownloadSize = total;
                dlgDownLoad->pSetDownLoadBarMax(total);
            }
            dlgDownLoad->pUpdateDownLoadBar(done);
            // Letting events run during the transfer is what lets the abort button's handler run
            // at all while the blocking get is in progress.
            QCoreApplication::processEvents();
        } catch (...) {
            // a repaint that fails does not stop the transfer
        }
        // Once KillDownload is set, every following progress call asks the client to cancel.
        return KillDownload ? net::ProgressAction::Cancel : net::ProgressAction::Continue;
    };
    MyHttp.setProgress([work](std::int64_t d, std::int64_t t) { return work(true, d, t); });
    IdFTPDownload.setProgress([work](std::int64_t d, std::int64_t t) { return work(false, d, t); });
}

fs::path Downloads::downloadsFolder() const
{
    // Every download, verification and install check builds its paths from this one folder, so
    // they all agree on where the files are.
    return fs::absolute(os::env().folder(os::Folder::Program)) / "DownLoads";
}

// --- the checks -----------------------------------------------------------------------------

void Downloads::pCheckForUpDatesOnStartUp()
{
    m_workstation.pGatherComputerInformation();
    // IsVista is set before any notice, since it chooses between the version file's two install
    // names.
    state().IsVista = DMQDCRoutines->fIsVista();
    VersionFile file;
    // Any failure in the check returns 0, so nothing is shown; at start-up any msgType above 1 is
    // shown, so a 2 (the green notice) appears here but not after a transmission, which shows only
    // 3 and up.
    const int msgType = pDownLoadAndReadVersionFileAndCompare(file);
    if (msgType > 1)
        pShowUpDateCheckMessage(file, msgType);
    std::string unreadable;
    // The out-string is only filled when the notice date cannot be read; it is logged only when no
    // notice was shown and there is text to log.
    if (pricing::updates::informationShows(file, &unreadable))
        ui::prompts().information(file.infoText);
    else if (!unreadable.empty())
        CL->pWriteLog(state().CurrentUserId,
                      "Information notice date cannot be read: " + unreadable, kLogCode);
}

void Downloads::pCheckForUpdatesOnXmit()
{
    VersionFile file;
    const int msgType = pDownLoadAndReadVersionFileAndCompare(file);
    // A higher threshold than at start-up, so after a transmission only message types above 2 are
    // offered.
    if (msgType > 2)
        pShowUpDateCheckMessage(file, msgType);
}

namespace {

// Fetches the named version file into `target`; the old file stays when the fetch fails,
// also when the server sends more than a version file can be.
void fetchVersionFile(net::HttpClient &http, const std::string &name, const fs::path &target)
{
    // The cap applies before the fetch, so a server sending more than a version file can hold
    // stops the request, and per the comment above the stored copy is left as it was.
    http.setMaxBytes(std::int64_t(os::Settings::limit(kVersionFileMaxBytes)));
    http.get(webUrl("/downloads/version/" + net::urlPathSegment(name)), target);
}

} // namespace

int Downloads::pDownLoadAndReadVersionFileAndCompare(VersionFile &file)
{
    // A per-site name for the remote version file overrides the default; an empty value keeps
    // kDateFileName.
    std::string name = DMQDCRoutines->fGetLocalAliasDirectory("UpdateFileName");
    if (name.empty())
        name = kDateFileName;
    m_workstation.disconnectFtpClients();
    // Whatever the remote name, the copy is always saved under the same local name, replacing the
    // previous one.
    const fs::path target = os::env().folder(os::Folder::Program) / kVersionFileName;
    try {
        fetchVersionFile(MyHttp, name, target);
    } catch (const std::exception &e) {
        CL->pWriteLog(state().CurrentUserId,
                      std::string("HTTP Failed Getting CurrentVersion.txt - Error Msg") + e.what(),
                      kLogCode);
        return 0;
    }
    // The gate setting is passed so a version file without its own password gets one.
    file = pricing::updates::readVersionFile(target, os::Settings::get(kDownloadGate));
    // A server error page or other non-version content clears `file`, so the caller sees an empty
    // VersionFile together with the 0.
    if (!file.notAVersionFile.empty()) {
        CL->pWriteLog(state().CurrentUserId,
                      std::string(kVersionFileName) +
                          " is not a version file: " + file.notAVersionFile,
                      kLogCode);
        file = VersionFile();
        return 0;
    }
    // The decision compares the workstation's current price and program versions with the file; an
    // unreadable date in it means no message at all rather than a guessed one.
    const pricing::updates::Decision decision =
        pricing::updates::decide(state().CurrentPriceVersion, state().CurrentProgramVersion, file);
    if (!decision.unreadable.empty()) {
        CL->pWriteLog(state().CurrentUserId,
                      "Version file date cannot be read: " + decision.unreadable, kLogCode);
        return 0;
    }
    // NewVersionDate is stored only after a readable decision; the waiting-install notice later
    // counts its days past due from it.
    Quote->pUpdateVersionInfo("NewVersionDate", file.effectiveDate);
    return decision.msgType;
}

void Downloads::pGetCurrentDateFromWeb()
{
    m_workstation.disconnectFtpClients();
    const fs::path target = os::env().folder(os::Folder::Program) / kVersionFileName;
    try {
        // Always fetches the default file name, not the per-site one, over the same local copy the
        // update check uses.
        fetchVersionFile(MyHttp, kDateFileName, target);
    } catch (const std::exception &) {
        return; // the day is only a hint: without the server the stored one stays
    }
    // An empty gate is passed since only the current date is read here.
    const VersionFile file = pricing::updates::readVersionFile(target, "");
    if (file.notAVersionFile.empty()) // an error page holds no day of the maker's
        Quote->pUpdateVersionInfo("CurrentDate", file.currentDate);
}

void Downloads::pShowUpDateCheckMessage(const VersionFile &file, int MsgType)
{
    // A waiting, whole install takes precedence: its own install offer is shown instead of a new
    // update notice.
    if (fVeltoPricingDownloaded())
        return;
    const std::string kind = pricing::updates::versionKind(file.versionType);
    // DownloadFileName is a member because fGetInetFileFTP and fDownloadVerified both work from it
    // after this point.
    DownloadFileName = state().IsVista ? file.vistaName : file.windowsName;
    dlgUpdateNotice->pLoadNotice(pricing::updates::noticeLines(MsgType, state().ProgramName, file),
                                 DownloadFileName, file.password);
    // Message type 2 gets the green notice, every other type shown here the yellow one.
    if (MsgType == 2)
        dlgUpdateNotice->pSetGreen();
    else
        dlgUpdateNotice->pSetYellow();
    if (ui::prompts().runModal(*dlgUpdateNotice) != QDialog::Accepted)
        return;
    pToggleDownLoad(true);
    // The short-circuit means the signature is checked only after the install and its .sig both
    // arrived whole; a failed check has already removed both files.
    if (fGetInetFileFTP(DownloadFileName, true) && fDownloadVerified(file)) {
        // These rows mark the install as waiting; FileSize is the size the FTP server announced,
        // which the waiting-install check compares with the file on disk.
        Quote->pUpdateVersionInfo({{"DownLoadFile", DownloadFileName},
                                   {"FileSize", std::to_string(DownloadSize)},
                                   {"VPDownLoaded", "True"},
                                   {"DownLoadType", kind},
                                   {"DownLoadTypeInt", file.versionType},
                                   {"DownLoadProgVersion", file.programVersion},
                                   {"DownLoadVersionData", file.priceVersion}});
        ui::prompts().showMessage("Download Successful");
        pToggleDownLoad(false);
        // Called again now that the rows are written, it goes straight to the install offer for
        // the file just fetched.
        fVeltoPricingDownloaded();
    } else {
        // Clearing every download row leaves no waiting install recorded after a failed or
        // cancelled attempt.
        pClearDownLoadVersionInfo();
        ui::prompts().showMessage("Download Failed or Cancelled");
        pToggleDownLoad(false);
    }
}

// --- downloads ------------------------------------------------------------------------------

bool Downloads::fDownloadVerified(const VersionFile &file)
{
    // With an empty key nothing is checked and the function never returns true. The expected file
    // name, program version and price version are part of what the signature must name, so an
    // install signed for another version fails too.
    const fs::path path = downloadsFolder() / DownloadFileName;
    const fs::path signature = downloadsFolder() / (DownloadFileName + ".sig");
    const std::string key = os::Settings::get(kInstallSigningKey);
    std::string reason;
    if (!key.empty() &&
        os::verifyRelease(path, signature,
                          {DownloadFileName, file.programVersion, file.priceVersion}, key, &reason))
        return true;
    // Both files are removed on every failure so nothing unverified stays in the downloads folder
    // to be offered later.
    removeQuietly(path);
    removeQuietly(signature);
    if (key.empty()) {
        ui::prompts().showMessage("Download failed - an install cannot be checked while the "
                                  "setting InstallSigningKey is empty, so " +
                                  DownloadFileName + " was removed.");
        return false;
    }
    CL->pWriteLog(state().CurrentUserId,
                  "Download failed - " + DownloadFileName + " signature: " + reason, kLogCode);
    ui::prompts().showMessage("Download failed - " + DownloadFileName +
                              " arrived incomplete or altered (its signature does not match) and "
                              "was removed. Try again later.");
    return false;
}

// True only for a regular file whose size equals InSize with no error on the way; expecting
// 1048576 bytes, a file of 1048000 bytes or a missing file gives false.
bool Downloads::fFilesMatch(const fs::path &InFileName, std::int64_t InSize) const
{
    std::error_code error;
    return fs::is_regular_file(InFileName, error) &&
           static_cast<std::int64_t>(fs::file_size(InFileName, error)) == InSize && !error;
}

// The name is checked before the folder is created, so a refused name leaves nothing on disk; the
// throw goes to the caller's catch like any other download failure.
void Downloads::prepareDownload(const std::string &InFile)
{
    if (const auto refused = pricing::updates::refusedFileName(InFile))
        throw net::NetError(net::ErrorKind::InvalidName, *refused);
    DMQDCRoutines->fChkCreateDirectory(downloadsFolder().string());
}

// The log gets the library's text and the dealer the plain reason. The flag is reset so a cancel
// does not also stop the next download at its start.
void Downloads::downloadFailed(const std::exception &error, const std::string &file)
{
    CL->pWriteLog(state().CurrentUserId, std::string("Download failed - ") + error.what(),
                  kLogCode);
    ui::prompts().showMessage("Download failed - " +
                              plainDownloadReason(error, file, downloadsFolder()) + ".");
    pToggleDownLoad(false);
    KillDownload = false;
}

// `size` is 0 when the partial file's size could not be read.
void Downloads::downloadIncomplete(const std::string &file, std::int64_t size,
                                   std::int64_t expected)
{
    CL->pWriteLog(state().CurrentUserId,
                  "Download failed - " + file + ": " + std::to_string(size) + " bytes of " +
                      std::to_string(expected),
                  kLogCode);
    ui::prompts().showMessage("Download failed - the download of " + file +
                              " was incomplete and was removed. Try again later.");
}

// Fetches the install and, when asked, its .sig over one FTP connection, each into a .part file
// renamed only when whole; true only when every file arrived whole.
bool Downloads::fGetInetFileFTP(const std::string &InFile, bool WithSignature)
{
    DownloadSize = 0;
    KillDownload = false;
    const fs::path folder = downloadsFolder();
    std::vector<std::string> names{InFile};
    if (WithSignature)
        names.push_back(InFile + ".sig");
    // Tracks the name being fetched so a failure message names the file that failed, not always
    // the install.
    std::string current = InFile; // the file being fetched
    // Whatever fails, no file of these names is left, whole or in part.
    auto removeAll = [&] {
        for (const std::string &name : names) {
            removeQuietly(folder / name);
            removeQuietly(folder / (name + ".part"));
        }
    };
    try {
        prepareDownload(InFile);
        if (!fFTPConnectForDownload(os::Settings::get(kDownloadHost),
                                    os::Settings::get(kDownloadUserId),
                                    os::Settings::get(kDownloadPassword))) {
            removeAll();
            return false;
        }
        bool whole = true;
        for (const std::string &name : names) {
            current = name;
            // Each file's size comes from the server before its transfer; only the install's size
            // is kept, which is later recorded as FileSize.
            const std::int64_t size = IdFTPDownload.size(name);
            if (name == InFile)
                DownloadSize = size;
            // Each file has its cap: what a server announces beyond it is not fetched, and
            // more than it announced is not kept.
            const auto cap = std::int64_t(
                os::Settings::limit(name == InFile ? kDownloadMaxBytes : kSignatureMaxBytes));
            // With the default install cap of 1073741824, a server announcing 2000000000 bytes
            // throws before anything is transferred, and the catch removes whatever of these names
            // exists.
            if (size > cap)
                throw net::NetError(net::ErrorKind::TooLarge, name + " is " + std::to_string(size) +
                                                                  " bytes, more than " +
                                                                  std::to_string(cap));
            // The announced size is checked above and this cap stops a server that sends more than
            // the cap during the transfer.
            IdFTPDownload.setMaxBytes(cap);
            const fs::path partial = folder / (name + ".part");
            dlgDownLoad->pSetDownLoadBarMax(size);
            IdFTPDownload.get(name, partial);
            dlgDownLoad->DownLoadBar->setValue(0);
            // A short or oversized part file stops the loop, so the .sig is not fetched after an
            // incomplete install.
            if (!fFilesMatch(partial, size)) {
                std::error_code ignored;
                const auto got = fs::file_size(partial, ignored);
                downloadIncomplete(name, ignored ? 0 : std::int64_t(got), size);
                whole = false;
                break;
            }
            // Renaming only after the size matched means a file appears under its final name only
            // when whole.
            fs::rename(partial, folder / name);
        }
        IdFTPDownload.disconnect();
        DownloadConnectStat = false;
        // An incomplete file removes all names, including a .sig or install already renamed, so no
        // half pair is left.
        if (!whole)
            removeAll();
        return whole;
    } catch (const std::exception &e) {
        downloadFailed(e, current);
        removeAll();
        IdFTPDownload.disconnect();
        DownloadConnectStat = false;
        return false;
    }
}

bool Downloads::fGetInetFileHTTP(const std::string &InFile)
{
    // DownloadSize stays 0 unless the reply announces its total through the progress callback; a
    // reply that never does is treated as incomplete below, whatever arrived.
    DownloadSize = 0;
    KillDownload = false;
    const fs::path folder = downloadsFolder();
    const fs::path target = folder / InFile;
    const fs::path partial = folder / (InFile + ".part");
    try {
        prepareDownload(InFile);
        // The HTTP path uses the install cap but fetches no signature.
        MyHttp.setMaxBytes(std::int64_t(os::Settings::limit(kDownloadMaxBytes)));
        MyHttp.get(webUrl("/downloads/" + net::urlPathSegment(InFile)), partial);
        dlgDownLoad->DownLoadBar->setValue(0);
        if (DownloadSize > 0 && fFilesMatch(partial, DownloadSize)) {
            fs::rename(partial, target);
            return true;
        }
        std::error_code ignored;
        const auto got = fs::file_size(partial, ignored);
        downloadIncomplete(InFile, ignored ? 0 : std::int64_t(got), DownloadSize);
    } catch (const std::exception &e) {
        downloadFailed(e, InFile);
    }
    // Reached only on failure; both the partial and any earlier file of that name are removed.
    removeQuietly(partial);
    removeQuietly(target);
    return false;
}

bool Downloads::fFTPConnectForDownload(const std::string &InHost, const std::string &InUser,
                                       const std::string &InPass)
{
    // The wait cursor lasts for the whole connect attempt and is restored when this function
    // returns.
    const pricing::WaitCursor wait;
    state().LastFTPHost = InHost;
    state().LastFTPUser = InUser;
    // Any earlier connection is dropped first, so DownloadConnectStat is true only for the login
    // made here.
    IdFTPDownload.disconnect();
    DownloadConnectStat = false;
    std::string failure;
    try {
        // The port and active or passive mode come from a rule on the dealer's EMailSMTPPortId
        // field; the rule's own failure text is thrown so it reaches the message below.
        const pricing::FtpPort port =
            pricing::ftpPortRule(Quote->Dealer.field("EMailSMTPPortId").asString());
        if (!port.failure.empty())
            throw net::NetError(net::ErrorKind::InvalidName, port.failure);
        net::FtpLogin login;
        login.host = InHost;
        login.port = port.port;
        login.user = InUser;
        login.password = InPass;
        login.mode = port.passive ? net::FtpMode::Passive : net::FtpMode::Active;
        IdFTPDownload.connect(login);
        DownloadConnectStat = true;
    } catch (const std::exception &e) {
        failure = e.what();
    }
    // Every failure, including an empty host or user id, ends in this message with the caught
    // text.
    if (!DownloadConnectStat)
        ui::prompts().showMessage("Unable to Connect to FTP Server: " + failure);
    return DownloadConnectStat;
}

void Downloads::pSetKillDownLoad(bool InVal)
{
    KillDownload = InVal;
}

// The download dialog replaces the main window while a transfer runs, and the main window comes
// back on each way out.
void Downloads::pToggleDownLoad(bool ShowDownLoad)
{
    if (ShowDownLoad) {
        dlgDownLoad->lblStatus->clear();
        dlgDownLoad->lblPercent->clear();
        dlgDownLoad->show();
        m_mainWindow.hide();
    } else {
        m_mainWindow.show();
        dlgDownLoad->hide();
    }
}

// --- the waiting install ----------------------------------------------------------------------

void Downloads::pClearDownLoadVersionInfo()
{
    // Setting every row, including VPDownLoaded, to empty is what makes the waiting-install check
    // find nothing.
    std::vector<std::pair<std::string, std::string>> rows;
    for (const char *row : kDownloadRows)
        rows.emplace_back(row, "");
    Quote->pUpdateVersionInfo(rows);
}

// Returns false when no install is waiting and true when one was found and its notice shown,
// whether it was then installed, declined or refused.
bool Downloads::fVeltoPricingDownloaded()
{
    if (Quote->fGetVersionInfo("VPDownLoaded") != "True")
        return false;
    const std::string file = Quote->fGetVersionInfo("DownLoadFile");
    const std::optional<long long> size = text::parseInteger(Quote->fGetVersionInfo("FileSize"));
    // A positive count is shown as days past the effective date and makes the notice yellow; zero
    // or less shows no past-due lines.
    const long long days = pricing::updates::daysBetween(Quote->fGetVersionInfo("NewVersionDate"),
                                                         Quote->fGetVersionInfo("CurrentDate"));
    const fs::path folder = downloadsFolder();
    const fs::path path = folder / file;
    // A record whose name is refused, whose size cannot be read or whose file is missing or
    // differs in size is cleared, so it is not offered again.
    if (pricing::updates::refusedFileName(file) || !size || !fFilesMatch(path, *size)) {
        pClearDownLoadVersionInfo();
        return false;
    }
    DownloadSize = *size;
    const std::string pastDue =
        "You are currently " + std::to_string(days) + " days past effective date.";
    // In network mode only a notice for the administrator is shown; no install is started from
    // here.
    if (state().NetworkMode) {
        ui::prompts().showMessage("Notice: \r\r" + file + " has been downloaded to the Server.\r" +
                                  file + " can be found at " + folder.string() + "/\r" +
                                  (days > 0 ? pastDue + "\r\r" : std::string()) +
                                  "Please get your Administrator " + "to Install " +
                                  state().ProgramName + " on the Server computer");
        return true;
    }
    std::vector<std::string> lines{"Notice: ", ""};
    if (days > 0)
        lines.insert(lines.end(), {pastDue, "Please Install now!", ""});
    lines.insert(lines.end(),
                 {file + " has been downloaded to your computer.", "Do you want to install it now?",
                  "Clicking Yes will start the Install and close " + state().ProgramName + "."});
    dlgInstall->pLoadNotice(lines);
    if (days > 0)
        dlgInstall->pSetYellow();
    else
        dlgInstall->pSetGreen();
    // Declining keeps the rows, so the same install is offered at the next check.
    if (ui::prompts().runModal(*dlgInstall) != QDialog::Accepted)
        return true;
    const fs::path signature = folder / (file + ".sig");
    const os::SignedRelease release{file, Quote->fGetVersionInfo("DownLoadProgVersion"),
                                    Quote->fGetVersionInfo("DownLoadVersionData")};
    // The file is verified again right before it starts, against the versions recorded at
    // download, since it may have changed on disk in the meantime; a failure removes it and its
    // records.
    if (!os::verifyRelease(path, signature, release, os::Settings::get(kInstallSigningKey))) {
        ui::prompts().showMessage(file + " failed the signature check and was not started.");
        removeQuietly(path);
        removeQuietly(signature);
        pClearDownLoadVersionInfo();
        return true;
    }
    // The main window stays open when the install cannot be started, and closes only after it was.
    if (!os::env().openWithDefaultProgram(path.string())) {
        ui::prompts().showMessage(file + " could not be started.");
        return true;
    }
    m_mainWindow.close();
    return true;
}

// Drops the download connection and its connected flag together, as every other path here does.
void Downloads::disconnectDownload()
{
    IdFTPDownload.disconnect();
    DownloadConnectStat = false;
}

} // namespace pricing
