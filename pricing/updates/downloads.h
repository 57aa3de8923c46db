#pragma once

// The update check: the maker's version file fetched by HTTP and compared with the installed
// versions, the notices it leads to, the download of install files and price archives from the
// maker's download account, and the install file that waits to be started. It sees the main
// window only as the workstation and the widget it hides while a file downloads.

#include "platform/net/ftp_client.h"
#include "platform/net/http_client.h"
#include "pricing/base/workstation.h"
#include "pricing/updates/update_check.h"

#include <QObject>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

class QWidget;
class TdlgDownLoad;
class TdlgInstall;
class TdlgUpdateNotice;

namespace pricing {

class Downloads : public QObject
{
public:
    // Makes the update check's windows, over `mainWindow`, and sets up its HTTP and FTP
    // clients. `workstation` and `mainWindow` must outlive the downloads.
    Downloads(Workstation &workstation, QWidget &mainWindow);

    // After the disclaimer and logon: the maker's version file read and, for a newer version,
    // its notice; then the information notice of the day.
    void pCheckForUpDatesOnStartUp();
    // After a purchase order was sent: only a version already in effect is announced.
    void pCheckForUpdatesOnXmit();
    // The maker's today stored as the version row "CurrentDate".
    void pGetCurrentDateFromWeb();
    // Fetches and reads the version file into `file`; returns the message type (0 when it
    // could not be fetched or decided, else 1 to 3).
    int pDownLoadAndReadVersionFileAndCompare(updates::VersionFile &file);
    void pShowUpDateCheckMessage(const updates::VersionFile &file, int MsgType);
    // Downloads one file of the download account into "DownLoads" (with its ".sig" when
    // WithSignature); true when every file arrived whole.
    bool fGetInetFileFTP(const std::string &InFile, bool WithSignature = false);
    // The same from the maker's web server, the size from the reply's content length.
    bool fGetInetFileHTTP(const std::string &InFile);
    bool fFTPConnectForDownload(const std::string &InHost, const std::string &InUser,
                                const std::string &InPass);
    bool fFilesMatch(const std::filesystem::path &InFileName, std::int64_t InSize) const;
    // A downloaded install file waiting: offers it (or asks for the administrator) and returns
    // true; false when none waits.
    bool fVeltoPricingDownloaded();
    void pClearDownLoadVersionInfo();
    // Shows the download window in place of the main window, or the reverse.
    void pToggleDownLoad(bool ShowDownLoad);
    void pSetKillDownLoad(bool InVal);
    // The download folder, "DownLoads" in the program folder.
    std::filesystem::path downloadsFolder() const;
    // The download client lets go of its server.
    void disconnectDownload();
    // The size the download server gave for the last file asked; 0 when it gave none.
    std::int64_t downloadSize() const { return DownloadSize; }
    // Whether the dealer's cancel of a download still stands.
    bool downloadKilled() const { return KillDownload; }

private:
    TdlgUpdateNotice *dlgUpdateNotice = nullptr;
    TdlgDownLoad *dlgDownLoad = nullptr;
    TdlgInstall *dlgInstall = nullptr;
    net::HttpClient MyHttp;
    net::FtpClient IdFTPDownload;
    bool DownloadConnectStat = false; // a login to the download server has succeeded
    std::int64_t DownloadSize = 0;    // the size the download server gave for the file
    bool KillDownload = false;        // the dealer cancelled the running download
    std::string DownloadFileName;

    // Refuses a file name a download may not take and makes the download folder.
    void prepareDownload(const std::string &InFile);
    // A download of `file` that raised: says why in plain words (the technical text to the
    // activity log) and gives the main window back.
    void downloadFailed(const std::exception &error, const std::string &file);
    // A file that arrived with another size than the server gave: said so and logged.
    void downloadIncomplete(const std::string &file, std::int64_t size, std::int64_t expected);
    // Whether the downloaded install's signature names it, the version file's versions and its
    // content; a file that fails is removed with its signature, and the dealer told why.
    bool fDownloadVerified(const updates::VersionFile &file);

    MainState &state() const { return m_workstation.services().state; }

    Workstation &m_workstation;
    QWidget &m_mainWindow;
};

} // namespace pricing
