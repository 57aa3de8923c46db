// The update check on the demo installation against real servers on loopback: the maker's web
// server (netpeer's HTTP) with the version file and the download account (netpeer's FTP) with
// install files signed at run time. Every prompt is scripted; the windows are driven with
// real clicks and keys.

#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/os/signals.h"
#include "pricing/updates/downloads.h"
#include "pricing/updates/update_dialogs.h"
#include "quotes/quote.h"
#include "tests/fixtures/main_form_fixture.h"
#include "tests/fixtures/other_account.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/signing_key.h"
#include "tests/net/peer.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

#include <sys/resource.h>

#include <fstream>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The desktop opener, recorded instead of run.
class OpenerEnv : public os::Env
{
public:
    // Records each path or URL instead of opening it and returns opens. A test can check what
    // would have been started, and can make the start fail by setting opens to false.
    bool openWithDefaultProgram(const std::string &pathOrUrl) override
    {
        opened.push_back(pathOrUrl);
        return opens;
    }
    std::vector<std::string> opened;
    bool opens = true;
};

// Members are built in declaration order, so env exists before scoped is built from it. As the
// first base of UpdateCheckTest, the holder is built before fixtures::MainFormTest and destroyed
// after it.
struct EnvHolder
{
    OpenerEnv env;
    os::ScopedEnv scoped{env};
};

using fixtures::SigningKey;

// Default content for the web server: price version AD, program version 1.0, a price-change type
// (VersionType 1), the password the notice asks for, and both install names. On this system the
// VistaName entry is the one fetched, as the first test expects.
const std::string kVersionFile = "[CurrentVersion]\n"
                                 "VersionData=AD\n"
                                 "ProgramVersion=1.0\n"
                                 "EffectiveDate=12/01/2026\n"
                                 "CurrentDate=12/16/2026\n"
                                 "VersionType=1\n"
                                 "Password=Tulip\n"
                                 "[DownLoad]\n"
                                 "WindowsName=VPOld.exe\n"
                                 "VistaName=VPSetup.run\n";

class UpdateCheckTest : public EnvHolder, public fixtures::MainFormTest
{
protected:
    // Reloads os::Settings once the test is done, in the same way writeSettings reloads them after
    // each write of the settings file.
    ~UpdateCheckTest() override { os::Settings::reload(); }

    // Builds the installation, starts the web server on the version file and the download
    // server with the signed install file, and points the settings at both.
    void startServers(const std::string &versionFile, const QStringList &ftpFaults = {},
                      const QStringList &webFaults = {})
    {
        // The installation has to exist first, because writeSettings writes its file into the
        // installation's root.
        m_install.build();
        m_web.write("currentversion.txt", versionFile);
        // The HTTP peer serves the web scratch directory. Any webFaults are appended to its
        // arguments, for example a forced reply status for one file.
        m_http = std::make_unique<nettest::Peer>("http", "127.0.0.1",
                                                 QStringList{"--root", m_web.qpath()} + webFaults);
        // The installer and its signature are published before the FTP peer starts. startFtp
        // writes the settings only after both peers exist, because the settings carry both ports.
        publish("VPSetup.run", m_installer);
        startFtp(ftpFaults);
    }

    void startFtp(const QStringList &faults)
    {
        // Assigning a new peer destroys the previous one. The settings are rewritten every time
        // because the new peer's port goes into UploadPort.
        m_ftp = std::make_unique<nettest::Peer>(
            "ftp", "127.0.0.1",
            QStringList{"--root", m_ftpRoot.qpath(), "--user", "vpdl:8217Hoft"} + faults);
        writeSettings();
    }

    // An install file and its signature on the download server, signed for the version file's
    // 1.0 and AD.
    void publish(const std::string &name, const std::string &content)
    {
        m_ftpRoot.write(name, content);
        // The signature covers the file name, program version and price version as well as the
        // content. The tests below show that a signature differing in any one of these is refused.
        m_ftpRoot.write(name + ".sig", m_key.signRelease(name, "1.0", "AD", content));
    }

    void writeSettings()
    {
        // Opened with truncation, so each write replaces the whole settings file rather than
        // adding to it.
        std::ofstream out(m_install.layout().root / "Pricing.settings.ini", std::ios::trunc);
        out << "[Settings]\n";
        // Defaults point both hosts at loopback with the peers' live ports, and give the public
        // half of the test key as the install signing key.
        std::map<std::string, std::string> values = {
            {"UpdateWebHost", "127.0.0.1"},
            {"UpdateWebPort", std::to_string(m_http->port())},
            {"DownloadHost", "127.0.0.1"},
            {"DownloadUserId", "vpdl"},
            {"UploadPort", std::to_string(m_ftp->port())},
            {"InstallSigningKey", m_key.publicBase64()}};
        // Entries in m_settings replace or add to the defaults. An empty value is written as
        // "key=" rather than dropped, which is how the tests blank DownloadHost or
        // InstallSigningKey.
        for (const auto &[key, value] : m_settings)
            values[key] = value;
        for (const auto &[key, value] : values)
            out << key << "=" << value << "\n";
        // Closing flushes the file before the reload reads it.
        out.close();
        os::Settings::reload();
    }

    // The dealer accepts the disclaimer, which starts the checks.
    void startWorking()
    {
        start();
        doubleClickDisclaimer();
    }

    // Reads the stored version-info value for one category. The failure tests expect "" for rows
    // that were never written or that were cleared.
    std::string row(const std::string &category) { return Quote->fGetVersionInfo(category); }

    fs::path downloads() const { return m_install.layout().downloads(); }
    // Lists file names in the downloads directory, sorted so that comparisons do not depend on
    // directory order. A missing directory gives an empty list.
    std::vector<std::string> downloaded() const
    {
        std::vector<std::string> names;
        if (fs::exists(downloads()))
            for (const auto &e : fs::directory_iterator(downloads()))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The notice as a dealer answers it: types the password, then clicks YES when it is
    // enabled (or NO). Records what the notice showed.
    struct Shown
    {
        std::vector<std::string> lines;
        QString label;
        QColor colour;
        bool yesAfterTyping = false;
    };
    // The lambda holds shown by reference, so shown must outlive the dialog run. It records the
    // notice's lines, label and colour, and checks that YES starts disabled. It then types the
    // password and clicks YES only when yes is set and the typing enabled it, otherwise NO. It
    // returns the dialog's result.
    auto answerNotice(Shown &shown, QString password, bool yes = true)
    {
        return [&shown, password, yes](QDialog &d) {
            auto &n = static_cast<TdlgUpdateNotice &>(d);
            shown.lines.clear();
            for (int i = 0; i < n.lstNotice->count(); ++i)
                shown.lines.push_back(n.lstNotice->item(i)->text().toStdString());
            shown.label = n.lblDownload->text();
            shown.colour = n.lstNotice->palette().color(QPalette::Base);
            EXPECT_FALSE(n.btnYes->isEnabled());
            QTest::keyClicks(n.txtPass, password);
            shown.yesAfterTyping = n.btnYes->isEnabled();
            QTest::mouseClick(yes && shown.yesAfterTyping ? n.btnYes : n.btnNo, Qt::LeftButton);
            return n.result();
        };
    }
    // Works like answerNotice for the install dialog, without a password. colour and lines are
    // optional, and a null pointer skips that record.
    static auto answerInstall(bool yes, QColor *colour = nullptr,
                              std::vector<std::string> *lines = nullptr)
    {
        return [yes, colour, lines](QDialog &d) {
            auto &n = static_cast<TdlgInstall &>(d);
            if (colour)
                *colour = n.lstNotice->palette().color(QPalette::Base);
            if (lines)
                for (int i = 0; i < n.lstNotice->count(); ++i)
                    lines->push_back(n.lstNotice->item(i)->text().toStdString());
            QTest::mouseClick(yes ? n.btnYes : n.btnNo, Qt::LeftButton);
            return n.result();
        };
    }

    // 70000 'i' characters plus "end" make 70003 bytes, the size that the rows, caps and messages
    // below expect.
    const std::string m_installer = std::string(70000, 'i') + "end";
    SigningKey m_key;
    nettest::Scratch m_web;
    nettest::Scratch m_ftpRoot;
    std::unique_ptr<nettest::Peer> m_http;
    std::unique_ptr<nettest::Peer> m_ftp;
    // Overrides applied by the next writeSettings. They stay as set until a test replaces or
    // clears them, so every later write repeats them.
    std::map<std::string, std::string> m_settings;
};

TEST_F(UpdateCheckTest, ANewVersionInEffectIsDownloadedSignedAndStartedAfterTheDisclaimer)
{
    startServers(kVersionFile);
    Shown shown;
    QColor installColour;
    std::vector<std::string> installLines;
    m_prompts.expectDialog("dlgUpdateNotice", answerNotice(shown, "tULIP"))
        .expectMessage(ui::MessageKind::Plain, "Download Successful")
        .expectDialog("dlgInstall", answerInstall(true, &installColour, &installLines));
    // With a umask of 022, new files would be readable by others by default. The later check that
    // each download is closed to others is therefore meaningful only with closeNewFiles in effect.
    // The mask is restored right after the run.
    const mode_t mask = ::umask(022);
    os::env().closeNewFiles(); // as the program does at start
    // Accepting the disclaimer runs the check. The scripted prompts answer the notice with the
    // password in another letter case, acknowledge "Download Successful", record the install
    // dialog and accept it.
    startWorking();
    ::umask(mask);
    m_prompts.verify();
    // What was downloaded is the dealer's alone.
    fs::permissions(downloads(), fs::perms(0755));
    for (const std::string &name : downloaded())
        fixtures::expectClosedToOthers(downloads() / name);

    // The notice counts 15 days because the version file's current day falls fifteen days after
    // its effective day.
    EXPECT_EQ(shown.lines,
              (std::vector<std::string>{"Your version of Velto Pricing is out of Date. ",
                                        "There is a new version available for download.",
                                        "It is (1.0AD) and went into effect on 12/01/2026.",
                                        "This new version is a Price Change",
                                        "You are currently 15 days past effective date."}));
    EXPECT_EQ(shown.label, "Download VPSetup.run?"); // this system takes the Vista name
    EXPECT_TRUE(shown.yesAfterTyping);
    EXPECT_EQ(shown.colour, QColor(kNoticeYellow));
    EXPECT_EQ(installColour, QColor(kNoticeYellow));
    EXPECT_EQ(installLines,
              (std::vector<std::string>{
                  "Notice: ", "", "You are currently 15 days past effective date.",
                  "Please Install now!", "", "VPSetup.run has been downloaded to your computer.",
                  "Do you want to install it now?",
                  "Clicking Yes will start the Install and close Velto Pricing."}));

    // The file and its signature arrived whole, and the rows remember them.
    EXPECT_EQ(downloaded(), (std::vector<std::string>{"VPSetup.run", "VPSetup.run.sig"}));
    EXPECT_EQ(fs::file_size(downloads() / "VPSetup.run"), m_installer.size());
    EXPECT_EQ(row("DownLoadFile"), "VPSetup.run");
    // The stored size is 70003, the installer's 70000 filler bytes plus "end".
    EXPECT_EQ(row("FileSize"), "70003");
    EXPECT_EQ(row("VPDownLoaded"), "True");
    EXPECT_EQ(row("DownLoadType"), "Price Change");
    EXPECT_EQ(row("DownLoadTypeInt"), "1");
    EXPECT_EQ(row("DownLoadProgVersion"), "1.0");
    EXPECT_EQ(row("DownLoadVersionData"), "AD");
    EXPECT_EQ(row("NewVersionDate"), "12/01/2026");
    EXPECT_EQ(row("CurrentDate"), "12/16/2026");
    // Started through the desktop's opener, after which the program closes.
    EXPECT_EQ(env.opened, (std::vector<std::string>{(downloads() / "VPSetup.run").string()}));
    EXPECT_FALSE(MainForm->isVisible());

    // The web server was asked as a browser asks, twice: the day, then the check.
    EXPECT_EQ(m_http->events("GET"),
              (std::vector<std::string>{"GET /downloads/version/currentversion.txt",
                                        "GET /downloads/version/currentversion.txt"}));
    // The list is checked for emptiness before agents[0] is read.
    const auto agents = m_http->events("HEADER User-Agent");
    ASSERT_FALSE(agents.empty());
    EXPECT_EQ(agents[0], "HEADER User-Agent Mozilla/3.0 (compatible; Velto Pricing)");
    EXPECT_EQ(m_http->events("HEADER Cache-Control")[0], "HEADER Cache-Control no-cache");
    EXPECT_EQ(m_http->events("HEADER Accept")[0], "HEADER Accept text/html, */*");
    EXPECT_EQ(m_ftp->events("LOGIN"), (std::vector<std::string>{"LOGIN vpdl"}));
}

TEST_F(UpdateCheckTest, TheGateOpensOnlyOnThePublishedPasswordAndNoDownloadsNothing)
{
    startServers(kVersionFile);
    Shown wrong, declined;
    // A password other than the published one leaves YES disabled, so answerNotice clicks NO. The
    // correct password typed in any letter case enables YES, as this and the other tests show.
    m_prompts.expectDialog("dlgUpdateNotice", answerNotice(wrong, "Tulips"));
    startWorking();
    m_prompts.verify();
    EXPECT_FALSE(wrong.yesAfterTyping);

    m_prompts.expectDialog("dlgUpdateNotice", answerNotice(declined, "tulip", false));
    // Runs the check again without restarting. Here the dealer declines after YES was enabled, so
    // no file, no row and no FTP connection may follow.
    MainForm->downloads()->pCheckForUpDatesOnStartUp();
    m_prompts.verify();
    EXPECT_TRUE(declined.yesAfterTyping);
    EXPECT_TRUE(downloaded().empty());
    EXPECT_EQ(row("VPDownLoaded"), "");
    EXPECT_TRUE(m_ftp->events("CONNECT").empty());
}

TEST_F(UpdateCheckTest, ANoticeNotYetInEffectShowsAtStartUpOnlyAndGreen)
{
    std::string notYet = kVersionFile;
    // 24 is the length of the EffectiveDate line being replaced, so its whole value is swapped for
    // a day after the file's current day.
    notYet.replace(notYet.find("EffectiveDate=12/01/2026"), 24, "EffectiveDate=01/15/2027");
    startServers(notYet);
    Shown shown;
    // An empty password leaves YES disabled, so the notice is closed with NO.
    m_prompts.expectDialog("dlgUpdateNotice", answerNotice(shown, "", false));
    startWorking();
    m_prompts.verify();
    EXPECT_EQ(shown.lines,
              (std::vector<std::string>{"There is new version of Velto Pricing ( 1.0AD ) ",
                                        "This new version is a/an Price Change",
                                        "Effective 01/15/2027 and is available for download"}));
    EXPECT_EQ(shown.colour, QColor(kNoticeGreen));
    EXPECT_EQ(row("NewVersionDate"), "01/15/2027");

    // After a purchase order only a version in effect is announced.
    MainForm->downloads()->pCheckForUpdatesOnXmit();
    m_prompts.verify();
    // Serving the in-effect file again makes the same check announce the version, now in the
    // in-effect colour.
    m_web.write("currentversion.txt", kVersionFile);
    m_prompts.expectDialog("dlgUpdateNotice", answerNotice(shown, "", false));
    MainForm->downloads()->pCheckForUpdatesOnXmit();
    m_prompts.verify();
    EXPECT_EQ(shown.colour, QColor(kNoticeYellow));
}

TEST_F(UpdateCheckTest, FailedDownloadsLeaveNoFileAndNoRows)
{
    struct Case
    {
        const char *name;
        QStringList ftpFaults;
        std::map<std::string, std::string> settings;
        bool signature;        // the ".sig" is published
        const char *failure;   // the message before "Download Failed or Cancelled", "" none
        std::int64_t size;     // DownloadSize after the attempt: its own SIZE, else 0
        bool altered = false;  // the file served differs from the one signed, at the same size
        bool sigAtCap = false; // SignatureMaxBytes is the signature's own size
    };
    const Case cases[] = {
        {"refused login",
         {},
         {{"DownloadPassword", "wrong"}},
         true,
         "Unable to Connect to FTP Server: ",
         0},
        {"no download host",
         {},
         {{"DownloadHost", ""}},
         true,
         "Unable to Connect to FTP Server: ",
         0},
        {"a port that is no port",
         {},
         {{"UploadPort", "70000"}},
         true,
         "Unable to Connect to FTP Server: the FTP port 70000",
         0},
        // The client finds the transfer short of the announced size.
        {"a SIZE the file does not have",
         {"--size-delta", "3"},
         {},
         true,
         "Download failed - the maker's server stopped sending before VPSetup.run was "
         "complete; the incomplete download was removed. Try again later.",
         70006},
        {"a short transfer",
         {"--drop-after", "20000"},
         {},
         true,
         "Download failed - the maker's server stopped sending before VPSetup.run was "
         "complete; the incomplete download was removed. Try again later.",
         70003},
        {"no signature published",
         {},
         {},
         false,
         "Download failed - the maker's download server does not offer VPSetup.run.sig. Try "
         "again later.",
         70003},
        // A file that arrives at its size but not as signed is never "Download Successful".
        {"a file other than the one signed",
         {},
         {},
         true,
         "Download failed - VPSetup.run arrived incomplete or altered (its signature does not "
         "match) and was removed. Try again later.",
         70003,
         true},
        // The caps: what the server announces beyond one is not fetched.
        {"an install beyond its cap",
         {},
         {{"DownloadMaxBytes", "70002"}},
         true,
         "Download failed - VPSetup.run is 70003 bytes, more than 70002",
         70003},
        {"a signature beyond its cap",
         {},
         {{"SignatureMaxBytes", "100"}},
         true,
         "Download failed - VPSetup.run.sig is ",
         70003},
        // At its cap a file is fetched: the install here, then its signature too.
        {"an install at its cap, its signature beyond its own",
         {},
         {{"DownloadMaxBytes", "70003"}, {"SignatureMaxBytes", "100"}},
         true,
         "Download failed - VPSetup.run.sig is ",
         70003},
        {"both at their caps, the file other than the one signed",
         {},
         {{"DownloadMaxBytes", "70003"}},
         true,
         "Download failed - VPSetup.run arrived incomplete or altered (its signature does not "
         "match) and was removed. Try again later.",
         70003,
         true,
         true},
    };
    startServers(kVersionFile);
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case republishes the untouched installer and, unless it removes the signature, a
        // fresh .sig, so an earlier case's altered file or missing signature does not carry over.
        m_ftpRoot.write("VPSetup.run", m_installer);
        if (!c.signature)
            fs::remove(m_ftpRoot.path("VPSetup.run.sig"));
        else
            publish("VPSetup.run", m_installer);
        if (c.altered)
            m_ftpRoot.write("VPSetup.run", std::string(m_installer.size(), 'x'));
        // Replaces the overrides wholesale, so the previous case's caps, host or password do not
        // leak into this case.
        m_settings = c.settings;
        // Sets the signature cap to exactly the size of the .sig just published, so that file sits
        // at its cap, not over it.
        if (c.sigAtCap)
            m_settings["SignatureMaxBytes"] =
                std::to_string(fs::file_size(m_ftpRoot.path("VPSetup.run.sig")));
        // Restarts the FTP peer with this case's faults and rewrites the settings, which the check
        // then reads.
        startFtp(c.ftpFaults);
        Shown shown;
        m_prompts.expectDialog("dlgUpdateNotice", answerNotice(shown, "TULIP"));
        if (*c.failure)
            m_prompts.expectMessage(ui::MessageKind::Plain, c.failure);
        // Every failure ends with this message, after the case's specific message when there is
        // one.
        m_prompts.expectMessage(ui::MessageKind::Plain, "Download Failed or Cancelled");
        MainForm->downloads()->pCheckForUpDatesOnStartUp();
        m_prompts.verify();
        EXPECT_TRUE(downloaded().empty());
        EXPECT_EQ(row("VPDownLoaded"), "");
        EXPECT_EQ(row("DownLoadFile"), "");
        // The size is what the server announced: 70006 when --size-delta adds 3 to the real 70003,
        // and 0 when no connection was made. Port 70000 is beyond the largest TCP port, 65535.
        EXPECT_EQ(MainForm->downloads()->downloadSize(), c.size);
        EXPECT_TRUE(MainForm->isVisible());
        // The progress window must be hidden again once the attempt has failed.
        EXPECT_FALSE(fixtures::child<TdlgDownLoad>(*MainForm, "dlgDownLoad")->isVisible());
    }
}

// A download that meets a full disk (here the process's file-size limit, which the program
// turns into a failed write as a full disk's) says so in plain words, keeps no part of the
// file and leaves the technical text to the activity log.
TEST_F(UpdateCheckTest, ADownloadOnAFullDiskSaysTheDiskIsFull)
{
    startServers(kVersionFile);
    start();
    // Going over RLIMIT_FSIZE sends SIGXFSZ, whose default action ends the process. That call is
    // needed for the write to fail instead, as the logged "File too large" (EFBIG's text) shows.
    os::ignoreFileSizeLimitSignal();
    rlimit saved{};
    // The saved limit is restored right after the check, so the rest of the test and the teardown
    // can write freely.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    Shown shown;
    m_prompts.expectDialog("dlgUpdateNotice", answerNotice(shown, "TULIP"))
        .expectMessage(ui::MessageKind::Plain,
                       "Download failed - the disk is full: make room on it and download again.")
        .expectMessage(ui::MessageKind::Plain, "Download Failed or Cancelled");
    rlimit limited = saved;
    limited.rlim_cur = 40000; // the install file has 70003 bytes; the store's files stay below
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    MainForm->downloads()->pCheckForUpDatesOnStartUp();
    // Restored before verify, so a failed expectation cannot leave the limit in place.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    m_prompts.verify();
    EXPECT_TRUE(downloaded().empty());
    EXPECT_EQ(row("VPDownLoaded"), "");
    // The dealer's message is plain. The write error text and the system's reason go only to this
    // user's activity log.
    const std::string activity = log(m_services.state.CurrentUserId);
    EXPECT_NE(activity.find("Download failed - cannot write "), std::string::npos) << activity;
    EXPECT_NE(activity.find("File too large"), std::string::npos) << activity;
}

TEST_F(UpdateCheckTest, ARefusedNameIsNeverFetchedAndACancelStopsTheTransfer)
{
    std::string badName = kVersionFile;
    // 21 is the length of "VistaName=VPSetup.run". The served name gains a parent-directory step,
    // which the check must refuse before connecting.
    badName.replace(badName.find("VistaName=VPSetup.run"), 21, "VistaName=../VPSetup.run");
    startServers(badName);
    start();
    Shown shown;
    m_prompts.expectDialog("dlgUpdateNotice", answerNotice(shown, "TULIP"))
        .expectMessage(ui::MessageKind::Plain, "Download failed - the file name ../VPSetup.run")
        .expectMessage(ui::MessageKind::Plain, "Download Failed or Cancelled");
    MainForm->downloads()->pCheckForUpDatesOnStartUp();
    m_prompts.verify();
    EXPECT_TRUE(m_ftp->events("CONNECT").empty());

    // A transfer that goes quiet is stopped by the dealer's Cancel on the progress window.
    m_web.write("currentversion.txt", kVersionFile);
    // The peer stops sending after 8000 bytes, so progress shows but the transfer never finishes
    // on its own.
    startFtp({"--stall-after", "8000"});
    QTimer cancel;
    QString statusWhenCancelled;
    // A zero-interval timer fires on each pass of the event loop while the check runs. It clicks
    // Abort once the progress window is visible and has moved, and does so only once because
    // statusWhenCancelled is then set.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        TdlgDownLoad *d = fixtures::child<TdlgDownLoad>(*MainForm, "dlgDownLoad");
        if (d->isVisible() && d->DownLoadBar->value() > 0 && statusWhenCancelled.isEmpty()) {
            statusWhenCancelled = d->lblStatus->text();
            QTest::mouseClick(d->btnAbort, Qt::LeftButton);
        }
    });
    cancel.start(0);
    m_prompts.expectDialog("dlgUpdateNotice", answerNotice(shown, "TULIP"))
        .expectMessage(ui::MessageKind::Plain, "Download failed - ")
        .expectMessage(ui::MessageKind::Plain, "Download Failed or Cancelled");
    MainForm->downloads()->pCheckForUpDatesOnStartUp();
    m_prompts.verify();
    // The total is 70003 bytes, shown as 0.07 MB.
    EXPECT_TRUE(statusWhenCancelled.endsWith(" MB of 0.07 MB downloaded"))
        << statusWhenCancelled.toStdString();
    EXPECT_TRUE(downloaded().empty());
    // The cancel must not stay recorded after the failed check.
    EXPECT_FALSE(MainForm->downloads()->downloadKilled());
}

TEST_F(UpdateCheckTest, TheWebServersRefusalsAreLoggedShowNothingAndKeepTheOldFile)
{
    // The first web peer answers 404 for the version file, for both the day's fetch and the check
    // at start.
    startServers(kVersionFile, {}, {"--reply", "currentversion.txt=404"});
    const fs::path kept = m_install.layout().root / "CurrentVersion.qdc";
    const std::string old = "[CurrentVersion]\nVersionData=AA\n";
    std::ofstream(kept) << old;
    startWorking(); // the day's fetch fails quietly, the check logs
    // A reply status is a peer argument, so each status needs a new peer. writeSettings then
    // points the settings at the new port.
    for (const char *status : {"500", "302"}) {
        m_http =
            std::make_unique<nettest::Peer>("http", "127.0.0.1",
                                            QStringList{"--root", m_web.qpath(), "--reply",
                                                        QString("currentversion.txt=") + status});
        writeSettings();
        MainForm->downloads()->pCheckForUpDatesOnStartUp();
        EXPECT_FALSE(m_http->events("GET").empty()) << status;
    }
    m_prompts.verify();
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    // Three entries: one from the check at start under the 404, plus one each for 500 and 302. The
    // day's fetch adds none.
    EXPECT_EQ(logCount(state().CurrentUserId, "HTTP Failed Getting CurrentVersion.txt"), 3);
    EXPECT_EQ(row("NewVersionDate"), "");
    EXPECT_EQ(row("CurrentDate"), "");
}

// A reply that is not a version file (an error or login page served with status 200, a file
// without the newest price version) or is larger than one can be is logged and announces
// nothing: no notice, no stored dates.
TEST_F(UpdateCheckTest, AVersionFileThatIsNotOneAnnouncesNothing)
{
    // The log builds up across cases, so logs counts every entry of that text so far. The last
    // case logs the same text as the one before it, hence 2. That last reply is the version file,
    // ";" and 65536 minus its size in filler, which makes 65537 bytes.
    const struct
    {
        const char *name;
        std::string content;
        const char *logged;
        int logs = 1; // entries of that text in the log by then
    } cases[] = {
        {"a login page", "<html><body><form>Please log in</form></body></html>\n",
         "CurrentVersion.qdc is not a version file: no [CurrentVersion] section"},
        {"no newest price version",
         "[CurrentVersion]\nProgramVersion=9.9\n"
         "EffectiveDate=12/01/2026\nCurrentDate=12/16/2026\n",
         "CurrentVersion.qdc is not a version file: no VersionData"},
        {"beyond the cap", kVersionFile + ";" + std::string(65536, 'x') + "\n",
         "HTTP Failed Getting CurrentVersion.txt - Error Msg"},
        {"one byte beyond the cap",
         kVersionFile + ";" + std::string(65536 - kVersionFile.size(), 'x'),
         "HTTP Failed Getting CurrentVersion.txt - Error Msg", 2},
    };
    startServers(kVersionFile);
    start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_web.write("currentversion.txt", c.content);
        // Both the day's fetch and the check read the bad reply, and neither may store a date.
        MainForm->downloads()->pGetCurrentDateFromWeb();
        MainForm->downloads()->pCheckForUpDatesOnStartUp();
        m_prompts.verify(); // nothing shown
        EXPECT_EQ(logCount(state().CurrentUserId, c.logged), c.logs);
        EXPECT_EQ(row("NewVersionDate"), "");
        EXPECT_EQ(row("CurrentDate"), "");
        // A reply that is not a version file never leads to the download server.
        EXPECT_TRUE(m_ftp->events("CONNECT").empty());
    }
}

// An install file left in "DownLoads" by an earlier check, with its rows.
class WaitingInstallTest : public UpdateCheckTest
{
protected:
    // Leaves the install file, optionally its signature for that exact content, and the rows a
    // finished download writes. fileSize is stored as the given text, which lets a test store a
    // size that is not a whole number.
    void leaveDownload(const std::string &content, const std::string &fileSize,
                       const std::string &newVersionDate, const std::string &currentDate,
                       bool signedFile = true)
    {
        fs::create_directories(downloads());
        std::ofstream(downloads() / "VPSetup.run", std::ios::binary) << content;
        if (signedFile)
            std::ofstream(downloads() / "VPSetup.run.sig", std::ios::binary)
                << m_key.signRelease("VPSetup.run", "1.0", "AD", content);
        Quote->pUpdateVersionInfo({{"DownLoadFile", "VPSetup.run"},
                                   {"FileSize", fileSize},
                                   {"VPDownLoaded", "True"},
                                   {"DownLoadType", "Price Change"},
                                   {"DownLoadTypeInt", "1"},
                                   {"DownLoadProgVersion", "1.0"},
                                   {"DownLoadVersionData", "AD"},
                                   {"NewVersionDate", newVersionDate},
                                   {"CurrentDate", currentDate}});
    }

    // Checks the seven download rows. The two date rows are not among them and are left as they
    // are.
    void expectRowsCleared()
    {
        for (const char *r : {"DownLoadFile", "FileSize", "VPDownLoaded", "DownLoadType",
                              "DownLoadTypeInt", "DownLoadProgVersion", "DownLoadVersionData"})
            EXPECT_EQ(row(r), "") << r;
    }
};

TEST_F(WaitingInstallTest, AWaitingFileIsOfferedInsteadOfTheNoticeWhenItIsWhole)
{
    struct Case
    {
        const char *name;
        std::string fileSize;
        bool offered; // else the rows are cleared and the version notice follows
    };
    // "setup" has 5 bytes, so only "5" matches. "5.0" is refused even though it has the same
    // value.
    const Case cases[] = {
        {"the recorded size", "5", true},
        {"another size", "6", false},
        {"a size that is no whole number", "5.0", false},
        {"no size", "", false},
    };
    startServers(kVersionFile);
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The check stores the effective day 12/01 first: no days past it on 12/01.
        leaveDownload("setup", c.fileSize, "12/01/2026", "12/01/2026");
        QColor colour;
        std::vector<std::string> lines;
        Shown shown;
        if (c.offered)
            m_prompts.expectDialog("dlgInstall", answerInstall(false, &colour, &lines));
        else
            m_prompts.expectDialog("dlgUpdateNotice", answerNotice(shown, "", false));
        MainForm->downloads()->pCheckForUpDatesOnStartUp();
        m_prompts.verify();
        if (c.offered) {
            EXPECT_EQ(colour, QColor(kNoticeGreen)); // no days past the effective date
            // Five lines, fewer than the eight of the first test's install dialog, where days had
            // passed.
            EXPECT_EQ(lines.size(), 5u);
            EXPECT_EQ(row("VPDownLoaded"), "True") << "the rows stay until it is installed";
        } else {
            expectRowsCleared();
        }
    }
    // Every offer here was answered NO, so nothing was started.
    EXPECT_TRUE(env.opened.empty());
}

TEST_F(WaitingInstallTest, OnlyACorrectlySignedFileIsStarted)
{
    startServers(kVersionFile);
    start();
    // Signed by another key: refused, deleted, and offered again by the next check.
    SigningKey other;
    leaveDownload("setup", "5", "12/01/2026", "12/16/2026", false);
    std::ofstream(downloads() / "VPSetup.run.sig", std::ios::binary)
        << other.signRelease("VPSetup.run", "1.0", "AD", "setup");
    m_prompts.expectDialog("dlgInstall", answerInstall(true))
        .expectMessage(ui::MessageKind::Plain,
                       "VPSetup.run failed the signature check and was not started.");
    // The call is expected to return true even though the start is refused.
    EXPECT_TRUE(MainForm->downloads()->fVeltoPricingDownloaded());
    m_prompts.verify();
    EXPECT_TRUE(env.opened.empty());
    EXPECT_TRUE(downloaded().empty());
    expectRowsCleared();

    // A file changed after signing fails the same way; so does any file without a key set.
    leaveDownload("setup", "5", "12/01/2026", "12/16/2026");
    // Same five bytes with one letter changed, so the size still matches and only the signature
    // fails.
    std::ofstream(downloads() / "VPSetup.run", std::ios::binary) << "setuP";
    m_prompts.expectDialog("dlgInstall", answerInstall(true))
        .expectMessage(ui::MessageKind::Plain, "failed the signature check");
    MainForm->downloads()->fVeltoPricingDownloaded();
    // An empty InstallSigningKey leaves no key to check against, so even a correctly signed file
    // is refused.
    m_settings = {{"InstallSigningKey", ""}};
    writeSettings();
    leaveDownload("setup", "5", "12/01/2026", "12/16/2026");
    m_prompts.expectDialog("dlgInstall", answerInstall(true))
        .expectMessage(ui::MessageKind::Plain, "failed the signature check");
    MainForm->downloads()->fVeltoPricingDownloaded();
    m_prompts.verify();
    EXPECT_TRUE(env.opened.empty());

    // A good signature whose opener cannot start: said so, and the program stays.
    m_settings.clear();
    writeSettings();
    env.opens = false;
    leaveDownload("setup", "5", "12/01/2026", "12/16/2026");
    m_prompts.expectDialog("dlgInstall", answerInstall(true))
        .expectMessage(ui::MessageKind::Plain, "VPSetup.run could not be started.");
    MainForm->downloads()->fVeltoPricingDownloaded();
    m_prompts.verify();
    // The opener was asked once and reported failure, so the program stays visible.
    EXPECT_EQ(env.opened.size(), 1u);
    EXPECT_TRUE(MainForm->isVisible());
}

// The signature binds the install to its name, its version and its content: an older signed
// install served under the new name, a signature for another version, a download whose rows
// lack the version, and signatures that are not ones are refused, deleted and not started.
TEST_F(WaitingInstallTest, ASignatureForAnotherFileOrVersionIsRefused)
{
    startServers(kVersionFile);
    start();
    const std::string kSetup = "setup";
    const struct
    {
        const char *name;
        std::string sig;
        std::string rowProgramVersion, rowPriceVersion;
        bool started;
    } cases[] = {
        {"an older install under the new name", m_key.signRelease("VPOld.exe", "1.0", "AD", kSetup),
         "1.0", "AD", false},
        {"another program version", m_key.signRelease("VPSetup.run", "0.9", "AD", kSetup), "1.0",
         "AD", false},
        {"another price version", m_key.signRelease("VPSetup.run", "1.0", "AC", kSetup), "1.0",
         "AD", false},
        {"rows without the version", m_key.signRelease("VPSetup.run", "1.0", "AD", kSetup), "", "",
         false},
        {"a bare signature of the file", m_key.sign(kSetup), "1.0", "AD", false},
        {"a fifth line signed with the four",
         m_key.signStatement(SigningKey::statement("VPSetup.run", "1.0", "AD", kSetup) +
                             "Comment=also for 0.9\n"),
         "1.0", "AD", false},
        {"a signature file beyond a statement",
         m_key.signRelease("VPSetup.run", "1.0", "AD", kSetup) + std::string(4096, '\n'), "1.0",
         "AD", false},
        // Last, as the program closes once the install starts.
        {"signed for this release", m_key.signRelease("VPSetup.run", "1.0", "AD", kSetup), "1.0",
         "AD", true},
    };
    // Each refused case deletes the file and clears the rows, so every pass lays them down again.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        env.opened.clear();
        // The file is left unsigned and then given the case's signature. The rows' program and
        // price versions are then overwritten with the case's values.
        leaveDownload(kSetup, "5", "12/01/2026", "12/16/2026", false);
        std::ofstream(downloads() / "VPSetup.run.sig", std::ios::binary) << c.sig;
        Quote->pUpdateVersionInfo({{"DownLoadProgVersion", c.rowProgramVersion},
                                   {"DownLoadVersionData", c.rowPriceVersion}});
        m_prompts.expectDialog("dlgInstall", answerInstall(true));
        if (!c.started)
            m_prompts.expectMessage(ui::MessageKind::Plain,
                                    "VPSetup.run failed the signature check and was not started.");
        EXPECT_TRUE(MainForm->downloads()->fVeltoPricingDownloaded());
        m_prompts.verify();
        EXPECT_EQ(env.opened.size(), c.started ? 1u : 0u);
        if (!c.started) {
            EXPECT_TRUE(downloaded().empty());
            expectRowsCleared();
        }
    }
}

TEST_F(WaitingInstallTest, InNetworkModeTheAdministratorIsAskedAtEveryCheck)
{
    // Network mode is set before start, so the check reports to the administrator instead of
    // offering the install.
    setVersionRow("NetWork", "True");
    startServers(kVersionFile);
    start();
    leaveDownload("setup", "5", "12/01/2026", "12/16/2026");
    // The notice breaks lines with \r and gives the directory path with a trailing slash.
    const std::string notice = "Notice: \r\rVPSetup.run has been downloaded to the Server.\r"
                               "VPSetup.run can be found at " +
                               downloads().string() +
                               "/\rYou are currently 15 days past effective date.\r\r"
                               "Please get your Administrator to Install Velto Pricing on the "
                               "Server computer";
    // The same notice shows at both checks: nothing records that the administrator was told, and
    // the rows stay.
    for (int check = 0; check < 2; ++check) {
        m_prompts.expectMessage(ui::MessageKind::Plain, notice);
        MainForm->downloads()->pCheckForUpDatesOnStartUp();
        m_prompts.verify();
    }
    EXPECT_EQ(row("VPDownLoaded"), "True");
    EXPECT_TRUE(env.opened.empty());
}

TEST_F(UpdateCheckTest, TheInformationNoticeShowsOnItsDaysAsPlainText)
{
    const std::string info = "[CurrentVersion]\nVersionData=AC\nProgramVersion=1.0\n"
                             "CurrentDate=12/16/2026\n[Information]\n"
                             "InfoStartDate=12/16/2026\nInfoEndDate=01/05/2027\n"
                             "InfoText=Closed <b>Dec 24</b>\n";
    startServers(info);
    // InfoText is shown in an Information message with its markup left as text, on a day within
    // the information dates.
    m_prompts.expectMessage(ui::MessageKind::Information, "Closed <b>Dec 24</b>");
    startWorking();
    m_prompts.verify();
    // An unreadable end day hides it, with a line in the log.
    std::string unreadable = info;
    // 10 is the length of the end day being replaced, so the whole value becomes a form the check
    // cannot read.
    unreadable.replace(unreadable.find("01/05/2027"), 10, "2027-01-05");
    m_web.write("currentversion.txt", unreadable);
    MainForm->downloads()->pCheckForUpDatesOnStartUp();
    m_prompts.verify();
    EXPECT_NE(log(state().CurrentUserId).find("InfoEndDate 2027-01-05"), std::string::npos);
}

TEST_F(UpdateCheckTest, TheAliasListNamesTheCheckedFileButNotTheDaysFile)
{
    startServers(kVersionFile);
    m_web.write("dealer42.txt", "[CurrentVersion]\nVersionData=AC\nProgramVersion=1.0\n");
    {
        // Appending keeps the rest of the file and adds the alias naming dealer42.txt.
        std::ofstream ads(m_install.layout().adsIni(), std::ios::app);
        ads << "UpdateFileName=dealer42.txt;\n";
    }
    startWorking();
    m_prompts.verify(); // dealer42.txt is up to date: nothing shown
    // The day's fetch still reads currentversion.txt, while the check reads the aliased file.
    EXPECT_EQ(m_http->events("GET"),
              (std::vector<std::string>{"GET /downloads/version/currentversion.txt",
                                        "GET /downloads/version/dealer42.txt"}));
}

} // namespace
