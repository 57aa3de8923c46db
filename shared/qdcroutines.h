#pragma once

// TDMQDCRoutines: the small helpers both programs share: alias directories, folders and file
// names, numbers in text, splitting and cleaning text, the operating-system version, build
// descriptions, mail, and the registry, printer, backup and file helpers of the back office.
// Messages go through the prompt service.
//
// Map of the sources:
//   textroutines.cpp   string and number helpers (pure)
//   fileroutines.cpp   folders, file sizes, user and computer names, the version test
//   aliases.cpp        alias -> directory through "Ads.ini"
//   dbsettings.cpp     process-wide database client settings, query release, table encryption
//   builddesc.cpp      build and attribute descriptions (tqdcroutines_desc.inc)
//   mail.cpp, mailtext.cpp, mailfiles.cpp   mail (tqdcroutines_mail.inc)
//   registrykeys.cpp, printers.cpp, backup.cpp, datedfolders.cpp, numberednames.cpp,
//   filehelpers.cpp, textformat.cpp, formscaling.cpp   (tqdcroutines_periph.inc)

#include "platform/net/smtp_client.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace db {
class Query;
}

// A routine of TDMQDCRoutines refused its arguments or found no way to do its work (an alias
// without a folder, no free file name, a table name with a path separator); nothing changed.
class QdcRoutineError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TDMQDCRoutines
{
public:
    // --- Aliases ---------------------------------------------------------------------------

    // The directory of an alias: the text before the first ";" of key InAlias in section
    // "Databases" of "Ads.ini", looked for in the program folder, else in the system folder.
    // Leaves the working directory in the folder where the file was looked for last.
    // Returns empty when the entry is missing, is "Error" or holds no ";". When "Ads.ini" is in
    // neither folder, shows "Your Configuration Files are Corrupt!" and then
    // "Reload Client Setup!" and returns empty. Raises os errors when the working directory
    // cannot be changed.
    std::string fGetLocalAliasDirectory(const std::string &InAlias);
    // The same lookup with "not found" as a distinct result: callers that work on or delete
    // files in the alias's directory use this one, so an unknown alias never turns them
    // towards the working directory.
    std::optional<std::string> fFindLocalAliasDirectory(const std::string &InAlias);
    // Whether "Ads.ini" is in the program folder or the system folder (no message, the working
    // directory stays).
    bool fAdsIniExists() const;

    // The same entry read from "Ads.ini" in the system folder only, without moving the working
    // directory and without messages.
    std::string fGetAliasDirectory(const std::string &InAlias);
    // The same entry read from "Ads.ini" in `folder` only, without moving the working directory
    // and without messages; empty also when the folder holds no "Ads.ini".
    static std::string fReadAliasDirectory(const std::filesystem::path &folder,
                                           const std::string &InAlias);

    // --- Database client settings (process-wide) ---------------------------------------------
    //
    // The table layer always compares keys exactly and keeps no cursor cache, so these
    // settings are kept as the state both programs set and read, not as switches of the
    // table layer.
    struct DbClientSettings
    {
        std::string dateFormat = "MM/dd/ccyy";
        bool local = false;
        bool remote = true;
        bool exact = false;
        int cachedCursors = 25;
    };
    const DbClientSettings &dbSettings() const { return m_db; }

    void pSetAdsSettingsToL() { m_db.local = true, m_db.remote = false; }
    void pSetAdsSettingsToR() { m_db.local = false, m_db.remote = true; }
    void pSetAdsSettingsToRL() { m_db.local = true, m_db.remote = true; }
    void pSetAdsSettingsNumCachedCursors(int InValue) { m_db.cachedCursors = InValue; }
    // Exact string comparison in seeks, ranges and filters.
    void pSetACEBugFix() { m_db.exact = true; }
    // Releases a query after bulk SQL: its result is dropped, so no statement keeps the
    // tables it named; the cursor cache is 0 during the release and 25 after.
    void pResetThisQuery(db::Query &InQuery);
    // Encrypts the table file InTableName of folder InDirectory with the table password. The
    // file is replaced, so no dataset (of any process) may have it open. A table that is
    // missing or under another password shows the error's text in an error box and returns
    // false; the file is then as it was.
    bool pEncryptTable(const std::filesystem::path &InDirectory, const std::string &InTableName);

    // --- Folders and files ------------------------------------------------------------------

    // True when the folder exists or could be created (one level: its parent must exist).
    bool fChkCreateDirectory(const std::string &InDirName);

    // The path with a trailing folder separator ("/"), unchanged when empty or when it already
    // ends with "/" or "\".
    std::string fNeedBackSlash(const std::string &strSource) const;

    // Splits a path at its last separator ("/" or "\"): OutDirectory is everything up to and
    // including it, OutFileName the rest, never shortened. A path ending in separators splits
    // before its last folder name ("/data/sets/" gives "/data/" and "sets/").
    void pSeperateDirFromFile(const std::string &InValue, std::string &OutDirectory,
                              std::string &OutFileName) const;

    // Size in bytes of the first file matching InFileName (its last component may hold "*" and
    // "?"); 0 when nothing matches or the match is a folder.
    int64_t fGetFileSize(const std::string &InFileName) const;

    // --- Numbers in text (read in the C locale, whatever the system's format settings) -------

    // True when S is a 32-bit integer: leading blanks, a sign, decimal digits or hexadecimal
    // written "$1F" or "0x1F"; nothing else may follow. "99999999" is an integer.
    bool fIsInteger(const std::string &S) const;
    // fIsInteger and the value within -32768..32767.
    bool fIsShortInteger(const std::string &S) const;
    // True when S, trimmed of blanks, is a finite decimal number ("-1.5", "2e3", ".5") other
    // than 999999.9, the value that stands for text that is not a number.
    bool fIsFloatingPoint(const std::string &S) const;

    // --- Text ---------------------------------------------------------------------------------

    // 1-based position of the first ch in S at or after fromPos; 0 when none or when fromPos
    // lies outside S.
    int fIScan(char ch, const std::string &S, int fromPos) const;
    // Appends the fields of S between separators to SubStrings (not cleared first). Empty
    // fields are kept, a trailing separator adds no empty field; nothing when SubStrings is
    // null or S is empty.
    void pSplitString(const std::string &S, char Separator,
                      std::vector<std::string> *SubStrings) const;
    // InString without any InChar.
    std::string pRemoveChar(const std::string &InString, char InChar) const;

    // --- Operating system ---------------------------------------------------------------------

    // The system's version as name_major_minor_build (for example "VISTA_6_1_7601") and the
    // flag that fIsVista reads; see winVersionName for the naming.
    std::string GetWinVersion();
    // The flag as the last GetWinVersion left it; false before the first call.
    bool fIsVista() const { return m_isVista; }
    // The platform family name ("Windows 3x", "Windows 95", "Windows NT", or empty) followed by
    // _major_minor_build.
    std::string GetOSVersion() const;
    // The user name of the process in upper case. Raises the os layer's error when it cannot be
    // read.
    std::string fGetUserName() const;
    // The computer name (at most 256 characters); empty when it cannot be read.
    std::string fGetComputerName() const;

    // What the operating system reports of its version.
    enum class Platform { Win3x, Win9x, WinNT, Other, QueryFailed };
    struct VersionReport
    {
        Platform platform = Platform::QueryFailed;
        int major = 0;
        int minor = 0;
        int build = 0;
        std::string servicePack;
    };
    // The name of a reported version by the naming table ("95", "98SE", "98", "ME", "NT",
    // "2000", "XP", "VISTA", "Unknown", "UNKNOWN") and whether it counts as Vista or later.
    static std::string winVersionName(const VersionReport &report, bool &isVista);

#include "shared/tqdcroutines_desc.inc"

#include "shared/tqdcroutines_mail.inc"

#include "shared/tqdcroutines_periph.inc"

    TDMQDCRoutines();
    ~TDMQDCRoutines();
    TDMQDCRoutines(const TDMQDCRoutines &) = delete;
    TDMQDCRoutines &operator=(const TDMQDCRoutines &) = delete;

private:
    // The SMTP client, made on first use.
    net::SmtpClient &smtp();
    // The sender by SwapFrom and the type's own sender rules.
    std::string chooseSender(const std::string &InType, int SwapFrom) const;
    void readMailSettings();
    bool addressed(const net::MailMessage &message) const;
    bool sendMessage(net::MailMessage &message);
    bool sendWhole(net::MailMessage &message, bool ShowMsg, const std::function<bool()> &address,
                   const std::function<bool()> &attach);
    void mailLog(const std::string &IType, const std::string &IDesc);
    std::string datedFolder(const std::string &alias, double date, bool logFailure);
    std::string nextNumberedName(const std::string &alias, const std::string &InFileName,
                                 const std::string &extension, char leading);
    void copyTableSet(const std::string &InSrcAlias, const std::string &InDestAlias,
                      const std::string &InFileList);

    bool m_isVista = false;
    DbClientSettings m_db;

    std::unique_ptr<net::SmtpClient> m_smtp;
    MailServerInUse m_mailServer;
    std::string m_mailSender;
    std::string m_statementSender;
    std::string m_extraBcc;

    WOTrackSettings m_woTrack;
    bool m_showNonStock = true;
    OEWVersion m_oew;
    std::string m_custCOD;
};

// The module instance, created by the program main second (after the connections).
extern TDMQDCRoutines *DMQDCRoutines;
